// Report 96 of the driver report form on a small folder: the days of the period counted by the
// driver recorded for each, unspecified and unknown drivers, each customer's own percentage or
// the one typed, contract lines at their cents per litre, a stop asked in the middle of a round,
// the refusals, and the form without a driver table.
#include <initializer_list>
#include <tuple>

#include "pellmar/core/tests/Fixture.h"
#include "pellmar/reports/DrivRep.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
namespace dr = shared::schema::driver;
namespace ip = shared::schema::invprod;
namespace pp = shared::schema::prdprice;
namespace pr = shared::schema::product;

// A sales line with (day, quantity, driver character) for some days.
std::string Line(const std::string& cust, const std::string& week, const std::string& prod,
                 const std::string& truck, std::initializer_list<std::tuple<int, int, char>> days,
                 const std::string& invoiceCo = "1", const std::string& over = "") {
    // One record covers a customer's week for one product on one truck, and the truck is the round
    // the report groups by. The defaults give an ordinary line; the contract lines in SetUp pass
    // their own company and price override.
    std::string r = Rec(ip::kWidth, {{ip::CUSTCODE.col, cust},
                                     {ip::DATE.col, week},
                                     {ip::PRODCODE.col, prod},
                                     {ip::PRICESCHED.col, "1"},
                                     {ip::TAXONSCHED.col, "1"},
                                     {ip::INVOICE_CO.col, invoiceCo},
                                     {ip::TRUCK.col, truck},
                                     {ip::PRICEOVER.col, over}});
    for (const auto& [d, q, drv] : days) {
        shared::PutField(r, ip::QTY(d), shared::PadLeft(std::to_string(q), 3));
        // The driver is stored as a single character, 32 above his number: "!" is 33 and so driver
        // 1, "'" is 39 and so driver 7. A blank, 32, comes to 0, no driver.
        shared::PutField(r, ip::DRIVER(d), std::string(1, drv));
    }
    return r;
}

// Cost and schedule 1 price together fix the margin: product 0001 costs 1.00 and sells at 2.00, so
// each unit adds 1.00. The tax is zero, which keeps it out of the expected sums.
std::string Price(const std::string& prod, const std::string& cost, const std::string& sched1) {
    return Rec(pp::kWidth, {{pp::CODE.col, prod},
                            {pp::FROMDATE.col, "20240101"},
                            {pp::TAXPCT.col, " 0.00"},
                            {pp::COSTPRICE.col, shared::PadLeft(cost, 8)},
                            {pp::PRICE(1).col, shared::PadLeft(sched1, 8)}});
}

std::string Body(const std::string& name, const char* sales, const char* margin,
                 const char* amount) {
    return " " + shared::PadRight(name, 25) + "   " + shared::PadLeft(sales, 9) +
           shared::PadLeft(margin, 10) + shared::PadLeft(amount, 10) + "\r\n";
}

// Holds the period and the round range of the most common run. Tests with other rounds replace "1
// to 2" in a copy.
const std::string kHeadings =
    " Driver Report  10-09-2024 to 17-09-2024\r\n#05 Round 1 to 2\r\n"
    " Driver                      Total      Margin    Drv Am't\r\n";
const std::string kLayout = " 9 84  225 30 9 40 9 50 9\r\n";

class DriverReportTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        s().UserName = "AB";
        core().WeekRec.WeekDay1 = "2";  // the week runs from Monday
        Table("customer", {Rec(cu::kWidth, {{2, "0001"}, {6, "A. BROWN"}}),
                           Rec(cu::kWidth, {{2, "0002"}, {6, "C. DAVIS"}}),
                           Rec(cu::kWidth, {{2, "0003"}, {6, "CITY HOSPITAL"}})});
        Table("product", {Rec(pr::kWidth, {{2, "0001"}, {37, "1.00"}}),
                          Rec(pr::kWidth, {{2, "0002"}, {37, "2.00"}}),
                          Rec(pr::kWidth, {{2, "0003"}, {37, "1.00"}}),
                          Rec(pr::kWidth, {{2, "0004"}, {37, "1.00"}})});
        // Product 0004 sells at its cost and so brings no margin. Products 0002 and 0003 have no
        // price record, and their contract sales count as margin in full.
        Table("prdprice", {Price("0001", "1.0000", "2.0000"), Price("0004", "1.5000", "1.5000")});
        // Week of 9 September (Monday) and the next; the period runs from Tuesday the 10th to
        // Tuesday the 17th. Driver characters: "!" 1, '"' 2, "#" 3, "'" 7, blank none.
        Table("invprod",
              {Line("0001", "20240902", "0001", " 1", {{3, 9, '!'}}),
               Line("0001", "20240909", "0001", " 1",
                    {{1, 5, '!'}, {2, 2, '!'}, {3, 1, ' '}, {4, 3, '\''}}),
               Line("0001", "20240916", "0001", " 1", {{1, 4, '"'}, {2, 1, '!'}, {3, 9, '!'}}),
               Line("0001", "20240909", "0001", " 2", {{2, 1, '!'}}),
               Line("0002", "20240909", "0001", " 1", {{2, 10, '!'}}),
               Line("0003", "20240909", "0004", " 1", {{2, 3, '#'}}),
               Line("0003", "20240909", "0002", " 1", {{2, 10, '"'}}, "9", "*12150"),
               Line("0003", "20240909", "0003", " 1", {{3, 5, '"'}}, "9", "*121  ")});
        // C. DAVIS (0002) is left out here on purpose of the percentage tests: his sales count
        // only when a percentage is typed on the form.
        Table("creditor", {Rec(cr::kWidth, {{2, "0001"}, {cr::DRIVERPCT.col, "10"}}),
                           Rec(cr::kWidth, {{2, "0003"}, {cr::DRIVERPCT.col, "20"}})});
        // There is no driver 07, so the day recorded for him has to come out under "Unknown
        // Driver".
        Table("driver", {Rec(dr::kWidth, {{2, "01"}, {4, "BOB SMITH"}, {127, "1"}}),
                         Rec(dr::kWidth, {{2, "02"}, {4, "JANE CITIZEN"}, {127, "1"}}),
                         Rec(dr::kWidth, {{2, "03"}, {4, "TOM RELIEF"}, {127, "0"}})});
    }
    template <class Play>
    void Run(Play play) {
        // Registered before the modal Show, which returns only once the form is closed. A play
        // that leaves the form open has it closed here.
        d.onModal<pellmar::DrivRep>("DrivRep", [&](pellmar::DrivRep& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        pellmar::DrivRep form(s());
        form.Show(vbModal);
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    // Fills the boxes in their order on the form, with Enter after each. An empty percentage means
    // that each customer's own is used.
    void Enter(pellmar::DrivRep& f, const char* first, const char* last, const char* pct = "") {
        d.type(f.Text1[0], first);
        d.press(vbKeyReturn);
        d.type(f.Text1[1], last);
        d.press(vbKeyReturn);
        d.type(f.Text1[2], "10092024");
        d.press(vbKeyReturn);
        d.type(f.Text1[3], "17092024");
        d.press(vbKeyReturn);
        d.type(f.Text1[4], pct);
        d.press(vbKeyReturn);
    }
};

// BOB SMITH has 2 units on the 10th and 1 on the 17th in round 1: 3 x 2.00 = 6.00, margin 3.00,
// and 10% of that is 0.30. JANE CITIZEN has 4 x 2.00 = 8.00 plus contract sales of 2.50 and 0.60,
// together 11.10. Her margin is 4.00 + 3.10 = 7.10, and her amount 10% of 4.00 plus 20% of 3.10,
// or 1.02. TOM RELIEF, whose amount is 0, gets no line.
TEST_F(DriverReportTest, EachRoundByTheDriverOfEachDayWithTheCustomersOwnPercentage) {
    Run([&](pellmar::DrivRep& f) {
        EXPECT_EQ(f.Text1[0].Text(), "1");
        EXPECT_EQ(f.Text1[1].Text(), "1");
        // The form counts as active while it is open; the check after Run sees that closing it
        // sets this back.
        EXPECT_EQ(s().FormActive, 1);
        Enter(f, "1", "2");
        EXPECT_EQ(f.Text1[2].Text(), "10-09-2024");
        EXPECT_TRUE(f.Command1.hasFocus());
        d.click(f.Command1);
        EXPECT_TRUE(f.Command2.hasFocus());
        EXPECT_FALSE(f.Label5.Visible());
        EXPECT_EQ(s().Busy, 0);
    });
    EXPECT_EQ(s().FormActive, 0);
    // C. DAVIS has no driver percentage; TOM RELIEF (3) sold at cost, so his amount is 0; the
    // days before the 10th and after the 17th are left out; the hospital's contract lines count
    // 10 x 2 l at 12.50 c and 5 x 1 l at 12 c for JANE CITIZEN.
    EXPECT_EQ(Get("report96AB.fil"), kLayout + kHeadings + "#05  \r\n#05Round  1\r\n" +
                                         Body("Unspecified Driver", "2.00", "1.00", "0.10") +
                                         Body("BOB SMITH", "6.00", "3.00", "0.30") +
                                         Body("JANE CITIZEN", "11.10", "7.10", "1.02") +
                                         Body("Unknown Driver", "6.00", "3.00", "0.30") +
                                         "#05  \r\n#05Round  2\r\n" +
                                         Body("BOB SMITH", "2.00", "1.00", "0.10"));
    EXPECT_TRUE(Exists("report96AB.idx"));
}

// The typed 50 replaces the customers' own percentages and brings in C. DAVIS, who has none. BOB
// SMITH gains his 10 units: 13 x 2.00 = 26.00, margin 13.00, amount 6.50. TOM RELIEF is still
// missing, since half of no margin is nothing.
TEST_F(DriverReportTest, ThePercentageTypedTakesInEveryCustomer) {
    Run([&](pellmar::DrivRep& f) {
        Enter(f, "1", "1", "50");
        d.click(f.Command1);
    });
    std::string headings = kHeadings;
    headings.replace(headings.find("1 to 2"), 6, "1 to 1");
    EXPECT_EQ(Get("report96AB.fil"), kLayout + headings + "#05  \r\n#05Round  1\r\n" +
                                         Body("Unspecified Driver", "2.00", "1.00", "0.50") +
                                         Body("BOB SMITH", "26.00", "13.00", "6.50") +
                                         Body("JANE CITIZEN", "11.10", "7.10", "3.55") +
                                         Body("Unknown Driver", "6.00", "3.00", "1.50"));
}

TEST_F(DriverReportTest, NoRoundsOrNoDateWriteNoLines) {
    Run([&](pellmar::DrivRep& f) {
        d.answer(vbOK, "Need Date!");
        d.click(f.Command1);
        EXPECT_FALSE(Exists("report96AB.fil"));
        // First round 2 and last round 1 make an empty range. That is not refused: the report is
        // written with its headings and no round.
        Enter(f, "2", "1");
        d.click(f.Command1);
    });
    std::string headings = kHeadings;
    headings.replace(headings.find("1 to 2"), 6, "2 to 1");
    EXPECT_EQ(Get("report96AB.fil"), kLayout + headings);
}

TEST_F(DriverReportTest, AStopDuringARoundWritesThatRoundsLinesAndTheWindowStaysMeanwhile) {
    Run([&](pellmar::DrivRep& f) {
        Enter(f, "1", "2");
        // Both actions are set up before the click on Command1, because they have to run inside
        // the report's own DoEvents calls.
        d.atDoEvents(1, [&] {
            // Closing the window in the middle of the report must not unload the form, whose code
            // is still running. The label shows the round and the customer being added up.
            d.close(f);
            EXPECT_TRUE(f.Loaded());
            EXPECT_TRUE(f.Label5.Visible());
            EXPECT_EQ(f.Label5.Caption(), "R  1 " + shared::PadRight("A. BROWN", 25));
        });
        // While the report runs, Command3 asks for a stop instead of closing the form, which is
        // why the form is still loaded after the click on Command1.
        d.atDoEvents(2, [&] { d.click(f.Command3); });
        d.click(f.Command1);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(s().Busy, 0);
    });
    // Only A. BROWN was added up: BOB SMITH without the hospital's sales, and no round 2.
    EXPECT_EQ(Get("report96AB.fil"), kLayout + kHeadings + "#05  \r\n#05Round  1\r\n" +
                                         Body("Unspecified Driver", "2.00", "1.00", "0.10") +
                                         Body("BOB SMITH", "6.00", "3.00", "0.30") +
                                         Body("JANE CITIZEN", "8.00", "4.00", "0.40") +
                                         Body("Unknown Driver", "6.00", "3.00", "0.30"));
}

TEST_F(DriverReportTest, WithoutADriverTableTheFormSaysSoAndCloses) {
    Remove("driver.dbf");
    // Queued before Show and without a script for the form: it gives this message while opening
    // and closes by itself.
    d.answer(vbOK, "No Driver.dbf file");
    pellmar::DrivRep form(s());
    form.Show(vbModal);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(s().FormActive, 0);
    EXPECT_EQ(rt_.pendingAnswers(), 0u);
}

}  // namespace
