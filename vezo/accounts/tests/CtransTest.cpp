// The customer transactions block on fixture tables: the merge of sales, credits, payments and
// adjustments with the running balance in the daily, weekly and monthly formats, the sales
// detail, the adjustments in the weekly totals, a contra account's weeks, and the statement.
#include <gtest/gtest.h>

#include "vezo/accounts/tests/TransFixture.h"

namespace {

using namespace transfix;

class CtransTest : public TransFolder {
  protected:
    // 0001: 10.00 brought forward; week of 2 September: Monday 3 MILK, Wednesday 2 BREAD;
    // nothing in the week of 9 September; Tuesday 17 September 1 MILK. On Wednesday 4 September
    // a credit, a cheque, a cash payment and an adjustment.
    void Standard() {
        Table("customer", {Cust("0001", "Corner Store")});
        Table("invprod", {Line("0001", "20240826", "0001", {{1, 5}}),
                          Line("0001", "20240902", "0001", {{1, 3}}),
                          Line("0001", "20240902", "0002", {{3, 2}}),
                          Line("0001", "20240916", "0001", {{2, 1}})});
        Table("credit", {Credit("0001", "20240904", "0001", 1, "20240903")});
        Table("cpayment", {Payment("0001", "20240904", 5, "0", 6, "R123"),
                           Payment("0001", "20240904", 20, "1", 5)});
        Table("paydet", {Cheque(5, "1234567")});
        Table("adjust", {Adjust("0001", "20240904", 1.5, "Late fee", 1)});
        Open();
    }
};

TEST_F(CtransTest, DailyMergesEachDateSalesCreditsPaymentsAdjustments) {
    Standard();
    const std::vector<std::string> want = {
        "# 5 0001: Corner Store             ",
        "                     Brought Forward                                      10.00",
        " 02-09-2024 Sales   Invoice # 0001240902             6.00                 16.00",
        " 04-09-2024 Sales   Invoice # 0001240904             6.00                 22.00",
        " 04-09-2024 Credit: Delivery Date 03-09-2024                    2.00      20.00",
        " 04-09-2024 Payment: Cheque     A #1234567                     20.00       0.00",
        " 04-09-2024 Payment: Cash       A # R123                        5.00      -5.00",
        " 04-09-2024 Late fee                                 1.50                 -3.50",
        " 17-09-2024 Sales   Invoice # 0001240917             2.00                 -1.50",
    };
    EXPECT_EQ(Block("0001", Options(vezo::kDaily)), want);
}
}  // namespace
