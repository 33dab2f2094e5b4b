// Report 6 through the form: the Type 1 counts of one round, round by round and of rounds
// together (names three to a line, the litre threshold of a customer on two rounds), and the
// Type 2 deliveries of one customer date by date with their dockets, printed from the menu.
#include "platform/print/Recording.h"
#include "shared/reports/Printing.h"
#include "vezo/core/Reports.h"
#include "vezo/reports/Csales.h"
#include "vezo/reports/tests/SalesListsFixture.h"

namespace {

using namespace sales_lists;

// Code, blank, 25 for the name and two blanks: 32 characters. The trailing blanks stay even after
// the last name on a line, so expected lines must keep them.
std::string Name(const std::string& code, const std::string& name) {
    return code + " " + shared::PadRight(name, 25) + "  ";
}

class CsalesTest : public Folder {
  protected:
    // The report number and the user's initials make up the file name report6AB.fil that the tests
    // remove and look for. Milk holds 1 litre a unit, so its quantities can be read as litres
    // against the threshold.
    void SetUp() override {
        Folder::SetUp();
        core().ReportNo = 6;
        // E SERVICE ONLY buys nothing but a product of 0.00 litres and appears in none of the Type
        // 1 lists or counts. A CAFE's Wednesday service line likewise adds nothing there.
        Table("customer", {Cust("0001", "A CAFE", " 3"), Cust("0002", "B SHOP", " 4"),
                           Cust("0003", "C DELI", " 3"), Cust("0004", "D CONTRACT", " 3", "9"),
                           Cust("0005", "E SERVICE ONLY", " 3")});
        Table("product", {Prod("0001", "0010", "MILK", "1.00", "0", "1"),
                          Prod("0002", "0020", "SERVICE", "0.00", "0", "0")});
        const std::string wk = "20240909";  // Monday
        Table("invprod",
              {// A CAFE: 12 litres on Monday in round 3 and 10 in round 4.
               Line("0001", wk, "0001", " 3", {{1, 12}}), Line("0001", wk, "0001", " 4", {{1, 10}}),
               Line("0001", wk, "0002", " 3", {{3, 2}}), Line("0002", wk, "0001", " 4", {{2, 5}}),
               Line("0003", wk, "0001", " 3", {{1, 2}, {3, 3}}),
               Line("0004", wk, "0001", " 3", {{1, 30}}, "9"),
               Line("0005", wk, "0002", " 3", {{1, 1}}),
               // The week after the dates.
               Line("0002", "20240916", "0001", " 3", {{1, 40}})});
        // Monday has a docket for each of A CAFE's two rounds. Its Wednesday delivery has none,
        // which gives the blank docket column in the Type 2 report.
        Table("docketno", {Rec(25, {{2, "0001"}, {6, "20240909"}, {14, " 3"}, {16, "D1001"}}),
                           Rec(25, {{2, "0001"}, {6, "20240909"}, {14, " 4"}, {16, "D1002"}})});
        s().cfg.Config3.SetDocketNoEntry("1");
    }
    std::vector<std::string> Produce(const std::function<void(vezo::Csales&)>& choose) {
        // The old file goes first, so a run that writes nothing cannot pass on the lines of the
        // run before.
        std::filesystem::remove(dir() + "report6AB.fil");
        // The script is registered before the form is opened because OpenForm runs it while the
        // form is up. The caller's choices come after the dates and before Command1 writes the
        // report; Command3 then closes the form.
        d.onModal<vezo::Csales>("Csales", [&](vezo::Csales& f) {
            d.type(f.Text1[0], "09-09-2024");
            d.type(f.Text1[1], "15-09-2024");
            choose(f);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("Csales"));
        return Lines(6);
    }
};

TEST_F(CsalesTest, Type1CountsOfOneRoundRoundByRoundAndRoundsTogether) {
    const std::string three =
        " " + Name("0001", "A CAFE") + Name("0003", "C DELI") + Name("0004", "D CONTRACT");
    // heading is compared with the third line of the report and body with everything from the
    // fifth line on; the other lines are the same in each case.
    struct Case {
        const char* name;
        const char *from, *to;
        bool detail;  // round by round
        const char* threshold;
        std::string heading;
        std::vector<std::string> body;
    };
    // Round by round, A CAFE counts in both rounds and the grand total is 3 + 2 = 5; together it
    // counts once, giving 4 customers and still 3 on Monday. Over 20 litres on Monday there is
    // then D CONTRACT with 30 and A CAFE with 12 + 10 = 22. A range from 5 down to 2 matches no
    // round and leaves just a total of 0.
    const std::vector<Case> cases = {
        {"round 3",
         "3",
         "",
         false,
         "20",
         "  Round  3",
         {three, " ", "# 5  Total of Customers for Round  3= 3", "# 5  Mon : 3  Wed : 1",
          "# 5Quantity over 20 litres.", "# 5  Mon : 1"}},
        // A CAFE's 12 and 10 litres are over 20 only with both rounds together.
        {"rounds 3 and 4 round by round",
         "3",
         "4",
         true,
         "20",
         "  Round  3  to  Round  4",
         {"# 5*** Round  3 ***", three, " ", "# 5  Total of Customers for Round  3= 3",
          "# 5  Mon : 3  Wed : 1", "# 5Quantity over 20 litres.", "# 5  Mon : 1",
          "# 5*** Round  4 ***", " " + Name("0001", "A CAFE") + Name("0002", "B SHOP"),
          "# 5  Total of Customers for Round  4= 2", "# 5  Mon : 1  Tue : 1",
          "# 5Quantity over 20 litres.", "# 5", "# 5  Total of Customers  = 5"}},
        {"rounds 3 and 4 together",
         "3",
         "4",
         false,
         "20",
         "  Round  3  to  Round  4",
         {" " + Name("0001", "A CAFE") + Name("0002", "B SHOP") + Name("0003", "C DELI"),
          " " + Name("0004", "D CONTRACT"), "# 5  Total of Customers   =  4",
          "# 5  Mon : 3  Tue : 1  Wed : 1", "# 5Quantity over 20 litres.", "# 5  Mon : 2"}},
        {"from round 5 to 2 round by round",
         "5",
         "2",
         true,
         "",
         "  Round  5  to  Round  2",
         {"# 5  Total of Customers  = 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ls = Produce([&](vezo::Csales& f) {
            d.click(f.Option2[0]);
            d.type(f.Text1[2], c.from);
            d.type(f.Text1[4], c.to);
            d.type(f.Text1[3], c.threshold);
            // Clearing the box is what asks for round by round; left as the form sets it, the
            // rounds are merged.
            if (c.detail) d.check(f.Check4, 0);
        });
        // The fixed lines and the iterator at begin() + 4 need at least four lines, so a short
        // report must stop the test here.
        ASSERT_GE(ls.size(), 4u);
        EXPECT_EQ(ls[0], " 8 90  230 3230 6430");
        EXPECT_EQ(ls[1], " Sales to Customers 09-09-2024  to  15-09-2024");
        EXPECT_EQ(ls[2], c.heading);
        EXPECT_EQ(ls[3], "  Customer");
        EXPECT_EQ(std::vector<std::string>(ls.begin() + 4, ls.end()), c.body);
    }
    // Contract customers and names left out.
    Produce([&](vezo::Csales& f) {
        d.click(f.Option2[0]);
        d.type(f.Text1[2], "3");
        d.check(f.Check3[1], 0);
        d.check(f.Check1, 0);
    });
    // With D CONTRACT gone, A CAFE and C DELI remain: two on Monday, C DELI alone on Wednesday.
    // The blank line that follows the names is still written, and without a threshold there is no
    // block for large quantities.
    EXPECT_EQ(Body(6), (std::vector<std::string>{" ", "# 5  Total of Customers for Round  3= 2",
                                                 "# 5  Mon : 2  Wed : 1"}));
}

// One customer's deliveries date by date, its rounds' dockets; from the menu and printed.
TEST_F(CsalesTest, Type2DeliveriesDateByDateWithDockets) {
    const auto detail = [](const std::string& date, const std::string& truck,
                           const std::string& docket, const std::string& qty,
                           const std::string& prod, const std::string& desc) {
        // The docket is padded to 10 so that a delivery without one keeps its quantity and product
        // in place.
        return " " + date + " " + truck + " " + shared::PadRight(docket, 10) + "      " + qty +
               "    " + prod + " " + shared::PadRight(desc, 25) + " 11";
    };
    // Command2 on the report form opens the print dialog from inside the other script, so this one
    // has to be registered beforehand.
    d.onModal<shared::Printing>("Printing", [&](shared::Printing& p) { d.click(p.Command1); });
    d.onModal<vezo::Csales>("Csales", [&](vezo::Csales& f) {
        EXPECT_EQ(core().ReportNo, 6);
        d.type(f.Text1[0], "09-09-2024");
        d.type(f.Text1[1], "11-09-2024");
        d.type(f.Text1[5], "1");
        // F2 looks up the code typed as "1" and finds customer 0001; the name box then holds the
        // name padded to 25.
        d.press(forms::vbKeyF2);
        EXPECT_EQ(f.Text1[6].Text(), shared::PadRight("A CAFE", 25));
        d.click(f.Option1[1]);
        d.click(f.Command2);
        d.click(f.Command3);
    });
    vezo::Reports menu(s());
    menu.Show();
    d.click(menu.Command1[5]);
    // The date is printed on the first line of a day and left as ten blanks on the next. The
    // service product, ignored by the Type 1 counts, is listed here.
    const std::vector<std::string> want = {
        " 9 75  210 13 2 1615 32 3 3930 70 2",
        " Sales to Customer 09-09-2024  to  11-09-2024",
        "# 5  " + shared::PadRight("A CAFE", 25),
        "  Date      Rd   Docket No     Qty    Product" + std::string(24, ' ') + "ST",
        detail("09-09-2024", " 3", "D1001", " 12", "0001", "MILK"),
        detail(std::string(10, ' '), " 4", "D1002", " 10", "0001", "MILK"),
        detail("11-09-2024", " 3", "", "  2", "0002", "SERVICE")};
    EXPECT_EQ(Lines(6), want);
    auto& printer = dynamic_cast<print::RecordingPrinter&>(s().Printers.At(0));
    ASSERT_EQ(printer.JobsEnded(), 1);
    EXPECT_NE(printer.PageText(1, 1).find("D1002"), std::string::npos) << printer.PageText(1, 1);

    // Round 4 alone; the customer checks.
    Produce([&](vezo::Csales& f) {
        d.type(f.Text1[2], "4");
        d.type(f.Text1[5], "0001");
    });
    // Round 4 is the second line of its day in the full report, yet here it carries the date,
    // being the first one printed.
    EXPECT_EQ(Body(6),
              std::vector<std::string>{detail("09-09-2024", " 4", "D1002", " 10", "0001", "MILK")});
    // The two messages differ in one capital letter: an empty code gives "No customer!" and an
    // unknown code "No Customer!".
    for (const auto& [code, msg] : {std::pair{"", "No customer!"}, {"0099", "No Customer!"}}) {
        std::filesystem::remove(dir() + "report6AB.fil");
        d.onModal<vezo::Csales>("Csales", [&](vezo::Csales& f) {
            d.type(f.Text1[0], "09-09-2024");
            if (*code) d.type(f.Text1[5], code);
            // The reply must be queued before the click that brings up the message.
            d.answer(forms::vbOK, msg);
            d.click(f.Command1);
            d.click(f.Command3);
        });
        EXPECT_TRUE(s().OpenForm("Csales"));
        EXPECT_FALSE(Exists("report6AB.fil")) << msg;
    }
}

}  // namespace
