// Report 109 of the missing product form on a small folder: sales of the three weeks before by
// every truck, a quantity on the date, the round filter in both modes, the preliminary orders,
// the product list, F2, and a close asked during a run.
#include "pellmar/core/tests/Fixture.h"
#include "pellmar/reports/MissProd.h"
#include "shared/text/TextHelpers.h"

using namespace forms;
using fixture::Rec;

namespace {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace pl = shared::schema::prelim;
namespace pr = shared::schema::product;

// A customer with its round on Thursday (day 4 of a week from Monday).
std::string Cust(const char* code, const char* name, const char* thursday) {
    return Rec(cu::kWidth, {{2, code}, {6, name}, {cu::ROUNDNO(4).col, thursday}});
}
// The week is its Monday and the quantity goes into day 4, so week 20240902 with 3 means 3
// delivered on Thursday 5 September.
std::string Sale(const char* cust, const char* week, const char* prod, const char* truck,
                 int thursday) {
    return Rec(ip::kWidth, {{ip::CUSTCODE.col, cust},
                            {ip::DATE.col, week},
                            {ip::PRODCODE.col, prod},
                            {ip::TRUCK.col, truck},
                            {ip::QTY(4).col, shared::PadLeft(std::to_string(thursday), 3)}});
}
// Unlike a sale, an order is dated by the delivery day itself and carries its own round, which may
// differ from the customer's.
std::string Order(const char* cust, const char* date, const char* round, const char* prod,
                  int qty) {
    return Rec(pl::kWidth, {{pl::CUSTCODE.col, cust},
                            {pl::DATE.col, date},
                            {pl::ROUND.col, round},
                            {pl::PRODCODE.col, prod},
                            {pl::PRELIMQTY.col, shared::PadLeft(std::to_string(qty), 3)}});
}
// Builds an expected customer line, oldest week first. The last column is fixed at 0 because a
// customer with a quantity on the date is not listed.
std::string Body(const char* code, const char* name, int q1, int q2, int q3) {
    std::string l = std::string(" ") + code + " " + shared::PadRight(name, 25);
    for (int v : {q1, q2, q3, 0}) l += shared::PadLeft(std::to_string(v), 7);
    return l + "\r\n";
}

const std::string kLayout = " 9 70  2 4  725 33 6 40 6 47 6 54 6\r\n";
const std::string kHeading2 = " Code Name                      3Weeks 2Weeks 1Week  ThisWk\r\n";

// The expected figures of all the tests are sums over the records made here, so a changed quantity
// must be carried into the Body calls.
class MissProdTest : public fixture::Folder {
  protected:
    void SetUp() override {
        fixture::Folder::SetUp();
        // The user name ends the report's file name, hence "report109AB.fil" below.
        s().UserName = "AB";
        core().WeekRec.WeekDay1 = "2";  // the week runs from Monday
        Table("customer", {Cust("0001", "A. BROWN", " 1"), Cust("0002", "B. SMITH", " 2"),
                           Cust("0003", "C. DAVIS", " 1"), Cust("0004", "D. JONES", " 1")});
        // The discontinued OLD MILK must stay out of the product list, which leaves two entries
        // with CREAM at index 1.
        Table("product",
              {Rec(pr::kWidth, {{2, "0001"}, {10, "MILK 1L"}, {pr::DISCONTIN.col, "0"}}),
               Rec(pr::kWidth, {{2, "0002"}, {10, "OLD MILK"}, {pr::DISCONTIN.col, "1"}}),
               Rec(pr::kWidth, {{2, "0003"}, {10, "CREAM"}, {pr::DISCONTIN.col, "0"}})});
        // Thursday 12 September 2024 and the three Thursdays before.
        Table(
            "invprod",
            {Sale("0001", "20240826", "0001", " 1", 5), Sale("0001", "20240902", "0003", " 1", 9),
             Sale("0002", "20240902", "0001", " 1", 3), Sale("0002", "20240902", "0001", " 3", 4),
             Sale("0003", "20240902", "0001", " 1", 2), Sale("0003", "20240909", "0001", " 1", 1)});
        // A. BROWN has an order on each of two rounds for the same day, so the round filter can be
        // seen to act on orders as well as on customers. C. DAVIS's order on the 12th keeps that
        // customer off the report.
        Table(
            "prelim",
            {Order("0001", "20240905", " 1", "0001", 2), Order("0001", "20240905", " 2", "0003", 3),
             Order("0002", "20240829", " 2", "0001", 4), Order("0003", "20240905", " 1", "0001", 1),
             Order("0003", "20240912", " 1", "0003", 1)});
    }
    template <class Play>
    void Run(Play play) {
        // The handler has to be registered before Show, which does not return until the form is
        // closed; play therefore runs while the form is open.
        d.onModal<pellmar::MissProd>("MissProd", [&](pellmar::MissProd& f) {
            play(f);
            if (f.Loaded()) d.click(f.Command3);
        });
        pellmar::MissProd form(s());
        form.Show(vbModal);
        // An answer left over means that a message box the test expected never came up.
        EXPECT_EQ(rt_.pendingAnswers(), 0u);
    }
    std::string Report(const char* round, bool prelim) {
        Run([&](pellmar::MissProd& f) {
            d.type(f.Text1[0], "12092024");
            d.press(vbKeyReturn);
            d.type(f.Text1[1], round);
            d.press(vbKeyReturn);
            if (prelim) d.click(f.Option2[1]);
            d.click(f.Command1);
            EXPECT_TRUE(f.Command2.hasFocus());
            EXPECT_FALSE(f.ProcessMsg.Visible());
        });
        return Get("report109AB.fil");
    }
};

// A. BROWN's 5 in the week of 26 August falls two weeks back, and B. SMITH's 3 and 4 on trucks 1
// and 3 add up to 7. C. DAVIS is left out for the 1 sold on the 12th, D. JONES for having no
// sales.
TEST_F(MissProdTest, SalesOfTheThreeWeeksBeforeByEveryTruckAndNoneOnTheDate) {
    EXPECT_EQ(Report("", false),
              kLayout +
                  " Customers Not Delivered 0001  MILK 1L                   on 12-09-2024. \r\n" +
                  std::string(32, ' ') + "\r\n" + kHeading2 + Body("0001", "A. BROWN", 0, 5, 0) +
                  Body("0002", "B. SMITH", 0, 0, 7));
    // Round 1 on Thursday: B. SMITH (round 2) is not examined.
    EXPECT_EQ(Report("1", false).substr(kLayout.size()).find("0002"), std::string::npos);
}

TEST_F(MissProdTest, PreliminaryOrdersOfEveryProductAndTheRoundFilter) {
    const std::string head = kLayout + " Customers with NO ORDER on 12-09-2024. \r\n" +
                             "# 5Orders for ALL products in previous weeks\r\n" + kHeading2;
    // Round 0 takes all rounds: A. BROWN's 2 of milk and 3 of cream make 5. With round 1 only the
    // 2 remains.
    EXPECT_EQ(Report("0", true),
              head + Body("0001", "A. BROWN", 0, 0, 5) + Body("0002", "B. SMITH", 0, 4, 0));
    // Round 1: only its customers, and only the orders of round 1.
    EXPECT_EQ(Report("1", true), head + Body("0001", "A. BROWN", 0, 0, 2));
}

TEST_F(MissProdTest, TheProductListF2AndTheRefusal) {
    Run([&](pellmar::MissProd& f) {
        EXPECT_EQ(f.Combo1.ListCount(), 2);
        EXPECT_EQ(f.Combo1.List(1), "0003  " + shared::PadRight("CREAM", 25));
        EXPECT_EQ(f.Combo1.ListIndex(), 0);
        EXPECT_EQ(s().FormActive, 1);
        // The answer is queued first because F2 raises the box at once; without a date no report
        // may be written.
        d.answer(vbOK, "Need Date!");
        d.press(vbKeyF2);
        EXPECT_FALSE(Exists("report109AB.fil"));
        d.select(f.Combo1, 1);
        d.type(f.Text1[0], "12092024");
        // F2 is pressed with no Return after the date, so it must also format the date before
        // running the report.
        d.press(vbKeyF2);
        EXPECT_EQ(f.Text1[0].Text(), "12-09-2024");
        EXPECT_TRUE(f.Command2.hasFocus());
    });
    EXPECT_EQ(s().FormActive, 0);
    // Cream: A. BROWN's 9 of the week before.
    EXPECT_NE(Get("report109AB.fil").find(Body("0001", "A. BROWN", 0, 0, 9)), std::string::npos);
}

TEST_F(MissProdTest, ACloseDuringARunStopsItBeforeTheNextCustomer) {
    Run([&](pellmar::MissProd& f) {
        d.type(f.Text1[0], "12092024");
        // Set before the click, since Command1 returns only when the run is over. The close is
        // asked at the second DoEvents and the form must stay loaded until the run has unwound;
        // Run then closes it with Command3.
        d.atDoEvents(2, [&] {
            d.close(f);
            EXPECT_TRUE(f.Loaded());
            EXPECT_EQ(s().Busy, -1);
        });
        d.click(f.Command1);
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(s().Busy, 0);
    });
    const std::string report = Get("report109AB.fil");
    EXPECT_NE(report.find("0001"), std::string::npos);
    // No round is typed, so a full run would have listed B. SMITH, as the first test shows; the
    // absence proves that the run stopped early.
    EXPECT_EQ(report.find("0002"), std::string::npos);
}

}  // namespace
