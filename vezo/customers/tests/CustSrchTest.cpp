// The main program's customer search: the search cases, the pick into PickedCode, report 87,
// and the search beside a calling form that holds another table on slot 1.
#include "shared/forms/tests/CustSrchCases.h"
#include "shared/reports/Printing.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/customers/CustSrch.h"
#include "vezo/customers/Forms.h"

namespace {

// Each case sets up the session first, then gives onModal the play for the search form. The play
// runs inside OpenForm, which returns once the form has closed. What the user sees is therefore
// checked in the play, and what the caller gets, PickedCode and the table slots, after OpenForm.
class CustSrchTest : public fixture::Folder {
  protected:
    void SetUp() override {
        Folder::SetUp();
        vezo::RegisterCustomersForms(s());
        // The user name ends the report's file name, so report 87 is read below as report87AB.fil.
        s().UserName = "AB";
        Table("customer", custsrch::Customers());
    }
    // The cast is to a reference, so a printer that is not a recording one throws std::bad_cast
    // here instead of giving a null pointer.
    print::RecordingPrinter& Printer(int i) {
        return dynamic_cast<print::RecordingPrinter&>(s().Printers.At(i));
    }
};

TEST_F(CustSrchTest, SearchCasesAndAPickIntoPickedCode) {
    s().CustSrchList = {"0001 line one", "0002 line two"};
    s().CustSrchCount = 2;
    // A code left from an earlier pick, so that finding it empty in the play shows that opening
    // the form cleared it.
    s().PickedCode = "0007";
    d.onModal<vezo::CustSrch>("CustSrch", [&](vezo::CustSrch& f) {
        EXPECT_EQ(s().PickedCode, "");  // emptied on opening
        EXPECT_EQ(f.List1.ListCount(), 2);
        EXPECT_FALSE(f.List2.Visible());
        EXPECT_EQ(f.Check1.Value(), forms::vbChecked);
        custsrch::PlayCases(d, f);
        d.select(f.List2, 1);
        EXPECT_FALSE(f.Loaded());
    });
    ASSERT_TRUE(s().OpenForm("CustSrch"));
    EXPECT_EQ(s().PickedCode, "0002");
    for (auto* t : s().core.DbHandle) EXPECT_EQ(t, nullptr);  // its own table is closed

    // A pick in the browse list; Esc leaves PickedCode empty.
    d.onModal<vezo::CustSrch>("CustSrch", [&](vezo::CustSrch& f) { d.select(f.List1, 0); });
    s().OpenForm("CustSrch");
    EXPECT_EQ(s().PickedCode, "0001");
    // PickedCode still holds "0001" here, so an empty result shows that the earlier pick does not
    // survive an Esc.
    d.onModal<vezo::CustSrch>("CustSrch", [&](vezo::CustSrch&) { d.press(forms::vbKeyEscape); });
    s().OpenForm("CustSrch");
    EXPECT_EQ(s().PickedCode, "");
}

// Up and Down only move through a list; Enter picks the line reached.
TEST_F(CustSrchTest, DownMovesThroughTheListAndEnterPicks) {
    s().CustSrchList = {"0001 line one", "0002 line two", "0003 line three"};
    s().CustSrchCount = 3;
    d.onModal<vezo::CustSrch>("CustSrch", [&](vezo::CustSrch& f) {
        d.focus(f.List1);
        // Three Downs end on the last of the three lines, index 2, and Up goes back to index 1,
        // the line of 0002.
        for (int i = 0; i < 3; ++i) d.press(forms::vbKeyDown);
        d.press(forms::vbKeyUp);
        ASSERT_TRUE(f.Loaded());
        EXPECT_EQ(f.List1.ListIndex(), 1);
        d.press(forms::vbKeyReturn);
        EXPECT_FALSE(f.Loaded());
    });
    ASSERT_TRUE(s().OpenForm("CustSrch"));
    EXPECT_EQ(s().PickedCode, "0002");
    // The found list alike, after a click on another line that picks it.
    d.onModal<vezo::CustSrch>("CustSrch", [&](vezo::CustSrch& f) {
        d.click(f.Command2);
        d.focus(f.List2);
        d.press(forms::vbKeyDown);
        d.press(forms::vbKeyDown);
        ASSERT_TRUE(f.Loaded());
        d.press(forms::vbKeyReturn);
    });
    s().OpenForm("CustSrch");
    EXPECT_EQ(s().PickedCode, "0002");
}

TEST_F(CustSrchTest, FoundListPrintsAsReport87) {
    // The play for Printing must be set before the click, as the click on Command3 returns only
    // after that form has closed. ColReport is 1 while it is open and 0 again afterwards.
    auto print = [&](vezo::CustSrch& f) {
        d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) {
            EXPECT_EQ(s().Rep.ColReport, 1);
            d.click(p.Command1);
        });
        d.click(f.Command3);
        EXPECT_EQ(s().Rep.ColReport, 0);
    };
    const std::string header =
        " 8123  269\r\n Search Results\r\n  \r\n Records found containing .. ";
    d.onModal<vezo::CustSrch>("CustSrch", [&](vezo::CustSrch& f) {
        // Before any search: the four header lines alone.
        d.type(f.Text1, "Hill");
        print(f);
        EXPECT_EQ(Get("report87AB.fil"), header + "Hill\r\n");
        d.click(f.Command2);
        print(f);
        d.press(forms::vbKeyEscape);
    });
    s().core.ReportNo = 0;
    s().OpenForm("CustSrch");
    // The second print replaces the file, so the header stands in it once. The found lines follow
    // in the list's order, here recs[1] before recs[0], each behind "# 1".
    const auto recs = custsrch::Customers();
    EXPECT_EQ(Get("report87AB.fil"),
              header + "Hill\r\n# 1" + shared::CustSrchLine(recs[1], true, true, true) + "\r\n# 1" +
                  shared::CustSrchLine(recs[0], true, true, true) + "\r\n");
    EXPECT_EQ(s().core.ReportNo, 0);  // the calling form's date checks are not changed
    ASSERT_EQ(Printer(0).JobsEnded(), 2);
    EXPECT_NE(Printer(0).PageText(1, 2).find("Cole Cafe"), std::string::npos);
}

TEST_F(CustSrchTest, PrintedTextCannotBreakTheReportLines) {
    std::string rec = custsrch::Customer("0009", "A\r\nEndDoc", "#_ TO x@y _#", "", "", "", "", "");
    Table("customer", {rec});
    d.onModal<vezo::CustSrch>("CustSrch", [&](vezo::CustSrch& f) {
        d.click(f.Command2);
        ASSERT_EQ(f.List2.ListCount(), 1);
        d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command2); });
        d.click(f.Command3);
        d.press(forms::vbKeyEscape);
    });
    s().OpenForm("CustSrch");
    const std::string file = Get("report87AB.fil");
    const std::string body = file.substr(file.find("# 1"));
    EXPECT_EQ(body.find("\r\n"), body.size() - 2) << body;
    EXPECT_EQ(body.find("#_"), std::string::npos);
    // Carriage return and line feed each become one space, so the text keeps its length: "# 1",
    // "0009", a space, "A", two spaces and "EndDoc" make the 17 characters compared.
    EXPECT_EQ(body.substr(0, 17), "# 10009 A  EndDoc");
}

TEST_F(CustSrchTest, LeavesTheCallingFormsTableOnSlotOneAlone) {
    // The caller stands on its second record, 0002. If the search took slot 1 or moved its table,
    // the handle, the record number or the text read back would differ.
    Table("prdprice", {fixture::Rec(98, {{2, "0001"}, {6, "20240101"}}),
                       fixture::Rec(98, {{2, "0002"}, {6, "20240101"}})});
    shared::OpenTable(core(), "prdprice", 1, "CODE", 1);
    ASSERT_EQ(shared::SeekRecord(core(), "0002", 1), 0);
    xb::Table* prices = core().DbHandle[1];
    const long at = xb::d4recNoLow(prices);
    d.onModal<vezo::CustSrch>("CustSrch", [&](vezo::CustSrch& f) {
        d.click(f.Command2);
        EXPECT_EQ(f.List2.ListCount(), 3);  // the customers, from a slot of its own
        d.click(f.Command1);
    });
    s().OpenForm("CustSrch");
    EXPECT_EQ(core().DbHandle[1], prices);
    EXPECT_EQ(xb::d4recNoLow(prices), at);
    EXPECT_EQ(shared::ReadRecord(core(), 1).substr(1, 4), "0002");
    for (int i = 2; i < shared::kSlots; ++i) EXPECT_EQ(core().DbHandle[i], nullptr) << i;
}

}  // namespace
