// The reconciliation block on fixture tables: every week up to the last with sales with the
// allocations to it, the unallocated part of a payment on its own date, a cash-daily account's
// days with every allocation of the day, credits at the credit date's price, and the monthly
// accounts whose payments are not matched.
#include <gtest/gtest.h>

#include "vezo/accounts/tests/TransFixture.h"

namespace {

using namespace transfix;
using shared::FormatMoney;

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

class ReconcilTest : public TransFolder {
  protected:
    void SetUp() override {
        TransFolder::SetUp();
        // MILK goes up to 2.50 on 10 September.
        Table("prdprice",
              {Rec(98, {{2, "0001"}, {6, "20240101"}, {14, " 0.00"}, {27, "  2.0000"}}),
               Rec(98, {{2, "0001"}, {6, "20240910"}, {14, " 0.00"}, {27, "  2.5000"}})});
    }
    const std::string bf = Blanks(12) + " Brought Forward " + Blanks(37) + FormatMoney(0, 11);
};

// Weeks 1 and 4 of the period with sales; a payment of 100.00 of which 60.00 went to week 1 and
// 40.00 to a week before the period; a payment allocated in full to week 4; a credit whose price
// changed between its delivery and its date.
TEST_F(ReconcilTest, WeeksWithTheirAllocationsAndTheUnattachedPart) {
    Table("customer", {Cust("0003", "Mill Kiosk")});
    Table("invprod",
          {Line("0003", "20240902", "0001", {{1, 5}}), Line("0003", "20240923", "0001", {{2, 2}})});
    Table("cpayment",
          {Payment("0003", "20240910", 100, "0", 7), Payment("0003", "20240925", 5, "0", 8)});
    Table("payinv", {PayInv("0003", "20240901", 7, 40), PayInv("0003", "20240908", 7, 60),
                     PayInv("0003", "20240929", 8, 5)});
    Table("credit", {Credit("0003", "20240911", "0001", 1, "20240905")});
    Open();
    const std::vector<std::string> want = {
        "# 5 0003: Mill Kiosk               ",
        bf,
        " 08-09-2024      10.00" + Blanks(21) + "10-09-2024" + FormatMoney(60, 13) +
            FormatMoney(-50, 11),
        Blanks(43) + "10-09-2024" + FormatMoney(40, 13) + FormatMoney(-90, 11),
        " 11-09-2024 Credit: Delivery Date           05-09-2024        2.50     -92.50",
        " 15-09-2024       0.00" + Blanks(44) + FormatMoney(-92.5, 11),
        " 22-09-2024       0.00" + Blanks(44) + FormatMoney(-92.5, 11),
        " 29-09-2024       5.00" + Blanks(21) + "25-09-2024" + FormatMoney(5, 13) +
            FormatMoney(-92.5, 11),
    };
    EXPECT_EQ(Block("0003", Options(vezo::kWeekly, false, false, 1)), want);
    // The chronological report prices the credit at its delivery date.
    EXPECT_EQ(Block("0003", Options(vezo::kWeekly))[4].substr(57, 11), FormatMoney(2, 11));
}

// A cash-daily account: one line per day with sales; two payments allocated to one day both
// count, so the balance comes back to what is owed.
TEST_F(ReconcilTest, CashDailyDaysCountEveryAllocationOfTheDay) {
    Table("customer", {Cust("0004", "Station Shop", "1", "1")});
    Table("invprod", {Line("0004", "20240902", "0001", {{1, 3}, {2, 1}})});
    Table("cpayment",
          {Payment("0004", "20240902", 4, "0", 9), Payment("0004", "20240902", 2, "0", 10)});
    Table("payinv", {PayInv("0004", "20240902", 9, 4), PayInv("0004", "20240902", 10, 2)});
    Open();
    const std::vector<std::string> want = {
        "# 5 0004: Station Shop             ",
        bf,
        " 02-09-2024       6.00" + Blanks(21) + "02-09-2024" + FormatMoney(6, 13) +
            FormatMoney(0, 10),
        " 03-09-2024       2.00" + Blanks(44) + FormatMoney(2, 10),
    };
    EXPECT_EQ(Block("0004", Options(vezo::kWeekly, false, false, 1)), want);
}

TEST_F(ReconcilTest, MonthlyAccountsPaymentsAreNotMatchedWithUnpaidMonthly) {
    Table("customer", {Cust("0005", "Town Hall", "4")});
    Table("cpayment", {Payment("0005", "20240910", 10, "0", 11)});
    Table("payinv", {PayInv("0005", "20240908", 11, 10)});
    Open();
    for (auto [flag, lines] : {std::pair{"1", 3u}, {"0", 2u}}) {
        s().cfg.Config3.SetUnpaidMonthly(flag);
        const auto out = Block("0005", Options(vezo::kWeekly, false, false, 1));
        EXPECT_EQ(out.size(), lines) << flag;
        if (out.size() == 3) {
            EXPECT_EQ(out[2],
                      Blanks(43) + "10-09-2024" + FormatMoney(10, 13) + FormatMoney(-10, 11));
        }
    }
}

}  // namespace
