// The customers' hand-held product lists on a small fixture: the save over freed records, the
// product added for every customer, the lists built from recent sales and the round's report
// lines; the list screen through the test driver.
#include <gtest/gtest.h>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "vezo/core/Slots.h"
#include "vezo/core/tests/Fixture.h"
#include "vezo/core/tests/SecondPc.h"
#include "vezo/handheld/EdCprod.h"
#include "vezo/handheld/Forms.h"
#include "vezo/handheld/HhLists.h"

using fixture::Rec;

namespace {

std::string Cust(const std::string& code, const std::string& name, const std::string& round) {
    // Only the round at 31 is filled, the one the round report selects by.
    return Rec(444, {{2, code}, {6, name}, {31, round}, {363, "      0.00"}});
}
std::string Prod(const std::string& code, const std::string& group, const std::string& desc,
                 const std::string& flags = "1", const std::string& disc = "0") {
    // The flags digit is a sum of bits: 1 and 3 contain the inventory bit, 2 does not, so WHITE
    // LOAF is no inventory product. A "1" at 54 marks a discontinued product.
    return Rec(85, {{2, code}, {6, group}, {10, desc}, {53, flags}, {54, disc}});
}
// An hhorder record as ReadRecord gives it.
std::string H(const std::string& cust, const std::string& prod, const std::string& group) {
    return Rec(14, {{2, cust}, {6, prod}, {11, group}});
}
// A line of the screen's lists: code, description of 25, group.
std::string L(const std::string& code, const std::string& desc, const std::string& group) {
    // The description may have at most 25 characters: a longer one would make the unsigned
    // subtraction wrap round and the string constructor throw. "MILK 1L" has 7, so 18 blanks
    // follow it.
    return code + " " + desc + std::string(25 - desc.size(), ' ') + " " + group;
}
std::string Sale(const std::string& cust, const std::string& week, const std::string& prod,
                 const std::string& truck = " 1") {
    // The truck is a field of its own, so two sales can agree in customer, week and product and
    // still be two records.
    return Rec(68, {{2, cust}, {6, week}, {14, prod}, {18, "  1"}, {47, truck}});
}

class HhListsTest : public fixture::Folder {
  protected:
    // Only customers and products are written here, and nothing is opened. Each test first writes
    // the hhorder records it needs, then calls Open.
    void SetUp() override {
        Folder::SetUp();
        Table("customer", {Cust("0001", "A. BROWN", " 1"), Cust("0002", "CORNER DELI", " 1"),
                           Cust("0003", "HILLTOP CAFE", " 2")});
        Table("product", {Prod("0012", "0001", "MILK 1L"), Prod("0034", "0003", "WHITE LOAF", "2"),
                          Prod("0050", "0001", "CREAM 300ML", "3"),
                          Prod("0077", "0002", "OLD JUICE", "1", "1")});
    }
    // The flag also opens the sales table, which only the automatic creation reads. Tests call
    // Close before they read hhorder back.
    void Open(bool sales = false) { vezo::OpenHhTables(core(), sales); }
    void Close() { vezo::CloseTables(s()); }
    // hhorder in record order.
    std::vector<std::string> ByRecord() { return RecordsByNumber("hhorder", "CODE"); }
};

TEST_F(HhListsTest, ShownListInProductOrderWithoutLostProducts) {
    // The records are stored out of product order, and 0099 has no product record. The list must
    // come back as 0012, 0050, with 0099 dropped rather than shown blank.
    Table("hhorder", {H("0001", "0050", "0001"), H("0001", "0099", "0001"),
                      H("0001", "0012", "0001"), H("0002", "0034", "0003")});
    Open();
    EXPECT_EQ(
        vezo::GetHHprods(core(), "0001"),
        (std::vector<std::string>{L("0012", "MILK 1L", "0001"), L("0050", "CREAM 300ML", "0001")}));
    // A customer without records gets an empty list, not an error.
    EXPECT_TRUE(vezo::GetHHprods(core(), "0003").empty());
    Close();
}

TEST_F(HhListsTest, SaveFreesTheCustomersRecordsAndWritesOverFreedOnesFirst) {
    const std::string milk = L("0012", "MILK 1L", "0001");
    const std::string loaf = L("0034", "WHITE LOAF", "0003");
    const std::string cream = L("0050", "CREAM 300ML", "0001");
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> want;  // record order
    } cases[] = {
        {"shorter list: the surplus stays freed",
         {loaf},
         {H("0001", "0034", "0003"), H("0000", "0000", "0003"), H("0002", "0012", "0001"),
          H("0000", "0000", "0009")}},
        {"longer list: every freed record, then appended",
         {cream, milk, loaf, milk},
         {H("0001", "0050", "0001"), H("0001", "0012", "0001"), H("0002", "0012", "0001"),
          H("0001", "0034", "0003"), H("0001", "0012", "0001")}},
        {"empty list frees all",
         {},
         {H("0000", "0000", "0001"), H("0000", "0000", "0003"), H("0002", "0012", "0001"),
          H("0000", "0000", "0009")}},
    };
    for (const Case& k : cases) {
        // Written anew for each case, as the case before has changed the records.
        Table("hhorder", {H("0001", "0012", "0001"), H("0001", "0034", "0003"),
                          H("0002", "0012", "0001"), H("0000", "0000", "0009")});
        Open();
        // With four lines, cream and milk take records 1 and 2, loaf takes the free record 4 and
        // the second milk is appended as record 5. Milk is stored twice: the save does not look
        // for duplicates, the screen refuses them earlier.
        EXPECT_TRUE(vezo::SaveHHprods(core(), "0001", k.lines)) << k.what;
        Close();
        EXPECT_EQ(ByRecord(), k.want) << k.what;
    }
}

TEST_F(HhListsTest, ProductForAllAddedOnlyWhereMissing) {
    Table("hhorder", {H("0002", "0034", "0003"), H("0000", "0000", "0001")});
    Open();
    // The seek leaves the product's record in RecStr, which the next line passes on. It has to
    // succeed first, as the new records take their product code and group 0003 from there.
    ASSERT_EQ(shared::SeekRecord(core(), "0034", vezo::kHhProdSlot), 0);
    EXPECT_TRUE(vezo::AddProdForAll(core(), core().RecStr));
    Close();
    // Customer 0002 already has the loaf and is skipped. Customers 0001 and 0003 get appended
    // records, and the freed record 2 stays free: unlike the save, this way of adding does not
    // reuse records.
    EXPECT_EQ(ByRecord(),
              (std::vector<std::string>{H("0002", "0034", "0003"), H("0000", "0000", "0001"),
                                        H("0001", "0034", "0003"), H("0003", "0034", "0003")}));
}

TEST_F(HhListsTest, AutoCreateTakesInventoryProductsOfTheWeeksLookedAt) {
    const std::string wk = "20240906";
    // Weeks count back from 6 September, that week included. Five weeks reach 9 August, so the
    // sale of 2 August is out; fourteen reach 7 June, so the sale of 31 May is out. Products 0034
    // (not inventory) and 0077 (discontinued) are sold but not listed. Sales of 0012 on two trucks
    // and in two weeks must give one record.
    Table("invprod", {Sale("0001", wk, "0012"), Sale("0001", wk, "0012", " 2"),
                      Sale("0001", "20240830", "0012"), Sale("0001", "20240830", "0050"),
                      Sale("0001", wk, "0034"), Sale("0001", wk, "0077"),
                      Sale("0002", "20240809", "0050"), Sale("0002", "20240802", "0012"),
                      Sale("0003", "20240607", "0012"), Sale("0003", "20240531", "0050")});
    struct Case {
        const char* what;
        int weeks;
        std::vector<std::string> want;  // tag CODE order
    } cases[] = {
        {"5 weeks",
         5,
         {H("0001", "0012", "0001"), H("0001", "0050", "0001"), H("0002", "0050", "0001")}},
        {"14 weeks",
         14,
         {H("0001", "0012", "0001"), H("0001", "0050", "0001"), H("0002", "0012", "0001"),
          H("0002", "0050", "0001"), H("0003", "0012", "0001")}},
    };
    for (const Case& k : cases) {
        // The old list of customer 0003 has to disappear: the lists are built afresh, not added
        // to, and the freed record goes as well.
        Table("hhorder", {H("0003", "0034", "0003"), H("0000", "0000", "0001")});
        Open(true);
        EXPECT_TRUE(vezo::AutoCreateLists(core(), wk, k.weeks)) << k.what;
        Close();
        EXPECT_EQ(Records("hhorder", "CODE"), k.want) << k.what;
    }
}

TEST_F(HhListsTest, NoSalesLeaveTheListsEmpty) {
    Table("invprod");
    Table("hhorder", {H("0001", "0012", "0001")});
    Open(true);
    EXPECT_TRUE(vezo::AutoCreateLists(core(), "20240906", 5));
    Close();
    // The file ends with no records at all, not with freed ones, so the old lists go even when no
    // sale replaces them.
    EXPECT_TRUE(ByRecord().empty());
}

TEST_F(HhListsTest, RoundReportListsDayOneCustomersOnePerPage) {
    // Product 0099 does not exist and has group 0000. Customer 0003 is on round 2 and the last
    // record is freed, so neither may be printed.
    Table("hhorder",
          {H("0002", "0012", "0001"), H("0001", "0034", "0003"), H("0001", "0012", "0001"),
           H("0001", "0099", "0000"), H("0003", "0012", "0001"), H("0000", "0000", "0001")});
    Open();
    core().Files.open(1, dir() + "rep.txt", os::OpenFor::Output);
    // The report goes to file number 1, so that file has to be open before the call. The result 2
    // matches the two customers printed, and 0 would mean there was nothing to print.
    EXPECT_EQ(vezo::WriteCustProdList(core(), " 1"), 2);
    // Closed before the text is read back, so that everything written is in the file.
    core().Files.close(1);
    Close();
    // 36 blanks bring the product under the second "Code" heading.
    const std::string b(36, ' ');
    // Products follow their group, so the missing product of group 0000 comes first, as a line
    // with blank code and description; the screen's list would drop it. "OnePerPage" stands
    // between two customers and not after the last.
    EXPECT_EQ(Get("rep.txt"),
              " 9 74  2 4  725 37 4 4225\r\n"
              " Customer Product List \r\n"
              "\r\n"
              " Code Customer                      Code Product                 \r\n"
              " 0001 A. BROWN                 \r\n" +
                  b + "     " + std::string(25, ' ') + "\r\n" + b +
                  "0012 MILK 1L                  \r\n" + b +
                  "0034 WHITE LOAF               \r\n"
                  "OnePerPage\r\n"
                  " 0002 CORNER DELI              \r\n" +
                  b + "0012 MILK 1L                  \r\n");
}

class EdCprodTest : public HhListsTest {
  protected:
    void SetUp() override {
        HhListsTest::SetUp();
        // The forms must be registered before OpenForm can find "EdCprod" by name, and the
        // configuration is set before it is handed to the session.
        vezo::RegisterHandheldForms(s());
        s().UserName = "AB";
        cfg.Config1.SetCodeSearchFirst("1");
        s().cfg = cfg;
        Table("hhorder", {H("0001", "0012", "0001"), H("0002", "0034", "0003")});
    }
    // Shows the screen and plays on it; the screen is left with "E&xit".
    void Play(const std::function<void(vezo::EdCprod&)>& play) {
        // The screen is modal, so OpenForm returns only once it is closed; the handler that plays
        // on it has to be in place beforehand. A return inside play ends only the played steps,
        // and the click on Command3 still leaves the screen.
        d.onModal<vezo::EdCprod>("EdCprod", [&](vezo::EdCprod& f) {
            play(f);
            d.click(f.Command3);
        });
        ASSERT_TRUE(s().OpenForm("EdCprod"));
    }
    static std::vector<std::string> Items(forms::ListBox& l) {
        std::vector<std::string> out;
        for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
        return out;
    }
};

TEST_F(EdCprodTest, EditedListSaved) {
    Play([&](vezo::EdCprod& f) {
        // The product box: every product not discontinued, the first one chosen.
        EXPECT_EQ(f.Combo2.ListCount(), 3);
        EXPECT_EQ(f.Combo2.Text(), L("0012", "MILK 1L", "0001"));
        // The typed "1" is padded to 0001 when the focus leaves the box, and that is also when
        // name and list are loaded.
        d.type(f.Text1, "1");
        d.focus(f.Combo2);
        EXPECT_EQ(f.Text1.Text(), "0001");
        EXPECT_EQ(f.Text2.Text(), "A. BROWN                 ");
        EXPECT_EQ(Items(f.List1), (std::vector<std::string>{L("0012", "MILK 1L", "0001")}));
        // An answer is set up before the click that raises its message, as the click does not
        // return until the message is answered.
        d.answer(forms::vbOK, "Product is already in the list!");
        d.click(f.Command4);
        // The box moved on to the loaf; Enter adds it and moves on to the cream.
        d.type(f.Combo2, "\r");
        EXPECT_EQ(f.Combo2.Text(), L("0050", "CREAM 300ML", "0001"));
        // Nothing is selected in the list after an add, so the remove button has no line to work
        // on and only gives a message.
        d.answer(forms::vbOK, "No Product has been selected!");
        d.click(f.Command2);
        d.select(f.List1, 0);
        d.click(f.Command2);
        d.answer(forms::vbOK, "Products updated!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Records("hhorder", "CODE"),
              (std::vector<std::string>{H("0001", "0034", "0003"), H("0002", "0034", "0003")}));
}

TEST_F(EdCprodTest, KeySaveLoadsAnotherCustomerTypedAndRefusesAnUnknownOne) {
    Play([&](vezo::EdCprod& f) {
        d.type(f.Text1, "1");
        d.focus(f.Combo2);
        d.focus(f.Text1);
        // The focus is still in the code box when F2 is pressed, so the list in memory is 0001's
        // while the box already names another customer. Saving now would store one customer's
        // products under the other's code.
        d.type(f.Text1, "2");
        d.press(forms::vbKeyF2);  // loads 0002, saves nothing
        EXPECT_EQ(Items(f.List1), (std::vector<std::string>{L("0034", "WHITE LOAF", "0003")}));
        d.focus(f.Combo2);
        d.focus(f.Text1);
        d.type(f.Text1, "9");
        // Leaving the box with an unknown code only empties name and list. The message comes with
        // F2, and nothing is stored.
        d.focus(f.Combo2);
        EXPECT_EQ(f.Text2.Text(), "");
        EXPECT_TRUE(f.List1.ListCount() == 0);
        d.answer(forms::vbOK, "Customer Not Found!");
        d.press(forms::vbKeyF2);
    });
    EXPECT_EQ(Records("hhorder", "CODE"),
              (std::vector<std::string>{H("0001", "0012", "0001"), H("0002", "0034", "0003")}));
}

// A list changed and the code box left naming another customer: its list is loaded over the
// changes only when the user says so. No (Enter) puts the list's own customer back, the changes
// kept and saved for it; Yes loads the other customer's list. Its own code left again keeps the
// changes unasked.
TEST_F(EdCprodTest, AChangedListIsNotDroppedUnsaidByLeavingTheCodeBox) {
    const std::string drop = shared::DropTypedText("customer 0001", "customer 0002");
    // 0 is no button value; it stands for pressing Enter, which takes the default button and must
    // act like No.
    for (int answer : {0, int{forms::vbNo}, int{forms::vbYes}}) {
        SCOPED_TRACE(answer);
        // The table is written again for each answer, because the runs with No save the loaf to
        // it.
        Table("hhorder", {H("0001", "0012", "0001"), H("0002", "0034", "0003")});
        Play([&](vezo::EdCprod& f) {
            d.type(f.Text1, "1");
            d.focus(f.Combo2);
            d.select(f.Combo2, 1);  // the loaf
            d.click(f.Command4);
            ASSERT_EQ(f.List1.ListCount(), 2);
            d.focus(f.Text1);
            d.focus(f.Combo2);
            EXPECT_EQ(f.List1.ListCount(), 2);
            d.focus(f.Text1);
            d.type(f.Text1, "2");
            if (answer == 0)
                d.answerEnter(drop);
            else
                d.answer(answer, drop);
            d.focus(f.Combo2);
            if (answer == forms::vbYes) {
                EXPECT_EQ(Items(f.List1),
                          (std::vector<std::string>{L("0034", "WHITE LOAF", "0003")}));
                // Yes drops the added loaf, so there is nothing to save and the table must end as
                // it began.
                return;
            }
            EXPECT_EQ(f.Text1.Text(), "0001");
            EXPECT_EQ(f.Text2.Text(), "A. BROWN                 ");
            EXPECT_EQ(f.List1.ListCount(), 2);
            d.answer(forms::vbOK, "Products updated!");
            d.click(f.Command1);
        });
        std::vector<std::string> want = {H("0001", "0012", "0001"), H("0002", "0034", "0003")};
        // The loaf's record is inserted second to keep CODE order: 0001/0012, 0001/0034,
        // 0002/0034.
        if (answer != forms::vbYes) want.insert(want.begin() + 1, H("0001", "0034", "0003"));
        EXPECT_EQ(Records("hhorder", "CODE"), want);
    }
}

TEST_F(EdCprodTest, NameSearchPicksTheCustomer) {
    Play([&](vezo::EdCprod& f) {
        d.type(f.Text2, "CORNER");
        // Typing part of the name is enough: the code is filled in, the list loaded and the focus
        // moved on to the product box.
        EXPECT_EQ(f.Text1.Text(), "0002");
        EXPECT_EQ(f.ActiveControl(), &f.Combo2);
        EXPECT_EQ(Items(f.List1), (std::vector<std::string>{L("0034", "WHITE LOAF", "0003")}));
    });
}

TEST_F(EdCprodTest, ProductForAllCustomersAndTheRoundsLists) {
    Play([&](vezo::EdCprod& f) {
        d.select(f.Combo2, 1);  // the loaf
        d.answer(forms::vbOK, "Product added for ALL customers!");
        // This button writes to the table at once. Customers 0001 and 0003 get the loaf without
        // the save button being used; 0002 has it already.
        d.click(f.Command5);
        d.answer(forms::vbOK, "Must Specify Round!");
        d.click(f.Command6);
        // No customer is on round 9, so there is nothing to print and this message appears instead
        // of the print screen.
        d.type(f.Text3, "9");
        d.answer(forms::vbOK, "The Order must be saved before they can be printed!");
        d.click(f.Command6);
        d.type(f.Text3, "1");
        d.onModal("Printing", [&](forms::Form& p) {
            // ColReport is 1 only while the print screen is open and has to be back at 0
            // afterwards.
            EXPECT_EQ(s().Rep.ColReport, 1);
            d.close(p);
        });
        d.click(f.Command6);
        EXPECT_EQ(f.Text3.Text(), " 1");
        EXPECT_EQ(s().Rep.ColReport, 0);
    });
    EXPECT_EQ(Records("hhorder", "CODE"),
              (std::vector<std::string>{H("0001", "0012", "0001"), H("0001", "0034", "0003"),
                                        H("0002", "0034", "0003"), H("0003", "0034", "0003")}));
}

TEST_F(EdCprodTest, AutoCreateAsksFirst) {
    // The weeks are counted back from this date, so it must be set before AutoCreate runs; the
    // sale on 30 August lies one week earlier.
    core().WeekRec.WeekStartDate = "20240906";
    Table("invprod", {Sale("0003", "20240830", "0050")});
    d.answer(forms::vbNo, "About to generate Customer Products.\rProceed?");
    vezo::AutoCreate(s());
    // After No both old records are still there. After Yes they are replaced by the single sale's
    // product.
    EXPECT_EQ(Records("hhorder", "CODE").size(), 2u);
    d.answer(forms::vbYes, "About to generate Customer Products.\rProceed?");
    d.answer(forms::vbOK, "Customer Products for Handheld have been added.");
    vezo::AutoCreate(s());
    EXPECT_EQ(Records("hhorder", "CODE"), (std::vector<std::string>{H("0003", "0050", "0001")}));
}

// Two PCs: this PC shows customer 0001's list and adds the cream, the other PC adds the loaf
// for every customer, then this PC saves: nothing is written, the user is told and the list
// shows what is stored; adding the cream again then saves both.
TEST_F(EdCprodTest, AListChangedOnAnotherPcMeanwhileIsNotWrittenOver) {
    Play([&](vezo::EdCprod& f) {
        d.type(f.Text1, "1");
        d.focus(f.Combo2);
        d.select(f.Combo2, 2);
        d.click(f.Command4);
        // The second PC starts once this screen has loaded its list and changed it, so its write
        // falls between load and save.
        fixture::SecondPc pc2(s(), vezo::RegisterHandheldForms);
        pc2.Run<vezo::EdCprod>("EdCprod", [&](vezo::EdCprod& g) {
            pc2.d.select(g.Combo2, 1);
            pc2.d.answer(forms::vbOK, "Product added for ALL customers!");
            pc2.d.click(g.Command5);
            pc2.d.click(g.Command3);
        });
        // Taken after the other PC's change, so the comparison below shows that the refused save
        // wrote nothing.
        const auto afterOther = Records("hhorder", "CODE");
        d.answer(forms::vbOK, shared::ChangedMeanwhileText("the product list of customer 0001"));
        d.click(f.Command1);
        EXPECT_EQ(Records("hhorder", "CODE"), afterOther);
        // The list is loaded again from the table: the other PC's loaf is in it and the unsaved
        // cream is gone, so the cream has to be added once more.
        EXPECT_EQ(Items(f.List1), (std::vector<std::string>{L("0012", "MILK 1L", "0001"),
                                                            L("0034", "WHITE LOAF", "0003")}));
        d.select(f.Combo2, 2);
        d.click(f.Command4);
        d.answer(forms::vbOK, "Products updated!");
        d.click(f.Command1);
    });
    EXPECT_EQ(Records("hhorder", "CODE"),
              (std::vector<std::string>{H("0001", "0012", "0001"), H("0001", "0034", "0003"),
                                        H("0001", "0050", "0001"), H("0002", "0034", "0003"),
                                        H("0003", "0034", "0003")}));
}

}  // namespace
