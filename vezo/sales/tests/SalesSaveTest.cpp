// The postings of a daily sale over fixture tables: the written line byte by byte, the summary,
// balance, stock and truck counts, a repeated save changing nothing, an empty list taking the day
// back, and a contract customer's charge going to its contra account.
#include <algorithm>

#include "platform/xbase/Calls.h"
#include "shared/schema/Tables.h"
#include "vezo/products/Pricing.h"
#include "vezo/products/tests/PricingFixture.h"
#include "vezo/sales/SalesLines.h"
#include "vezo/sales/SalesSave.h"

namespace {

class SalesSave : public PricingFixture {
  protected:
    void SetUp() override {
        PricingFixture::SetUp();
        // The delivery week starts on Friday: the sale is day 7 of the current week.
        core().WeekRec.WeekStartDate = "20240809";
        core().WeekRec.WeekEndDate = "20240815";
        core().FuncCode = 12;
        s().Today = "20240815";
        s().ContraCodes[1] = "0009";
        s().cfg.Config1.SetSummaryOn("1");
        std::string contract = Customer("0005", "1", "1", "9");
        shared::PutField(contract, 323, 1, "0");
        shared::PutField(contract, 357, 2, "12");
        shared::PutField(contract, 361, 2, "  ");
        Table("customer", 1, "CODE", 1,
              {Customer("0001", "1", "1"), contract, Customer("0007", "2", "2"),
               Customer("0009", "1", "1")});
        Table("product", vezo::kProductSlot, "CODE", 2,
              {Product("0002", "0100", "1.00", "0"), Product("0003", "0100", "2.00", "0")});
        Table("prdprice", vezo::kPriceSlot, "CODE", 3,
              {Price("0002", "20240101", "10.00", "  0.5000", {"  1.0000"}),
               Price("0003", "20240101", "10.00", "  0.8000", {"  2.0000"})});
        Table("invprod", 4, "CCODE", 4);
        Table("discount", vezo::kDiscountSlot, "CUST", 5);
        Table("truck", 6, "TRUCK", 6);
        Table("summary", 8, "DATE", 8);
    }
    vezo::SaleOutcome Save(const char* cust, std::vector<std::string> lines, int truck = 3,
                           const char* ymd = "20240815") {
        shared::SeekRecord(core(), cust, 1);
        s().CustRec = core().RecStr;
        vezo::DailySale sale;
        sale.Cust = cust;
        sale.Ymd = ymd;
        sale.Truck = truck;
        sale.Driver = '#';
        sale.Lines = std::move(lines);
        return vezo::PostDailySale(s(), sale);
    }
    static std::string Item(const char* prod, const char* qty) {
        std::string l(88, ' ');
        shared::PutField(l, 1, 4, prod);
        shared::PutField(l, 33, 3, qty);
        return l;
    }
    std::vector<std::string> Records(int slot) {
        std::vector<std::string> out;
        xb::Table* db = core().DbHandle[static_cast<std::size_t>(slot)];
        for (long r = 1; r <= xb::d4recCountDo(db); ++r) {
            xb::d4goLow(db, r, 0);
            out.push_back(shared::ReadRecord(core(), slot));
        }
        return out;
    }
    double Balance(const char* cust) {
        shared::SeekRecord(core(), cust, 1);
        return shared::NumVal(shared::FieldAt(core().RecStr, 363, 10));
    }
    std::vector<std::vector<std::string>> AllTables() {
        return {Records(1), Records(2), Records(4), Records(6), Records(8)};
    }
};

TEST_F(SalesSave, NormalCustomerSaveResaveAndEmptyList) {
    auto out = Save("0001", {Item("0002", "  5"), Item("0003", "  0")});
    ASSERT_TRUE(out.Stored);
    EXPECT_DOUBLE_EQ(out.Written.Nett, 5.5);
    EXPECT_DOUBLE_EQ(out.Written.Tax, 0.5);
    EXPECT_DOUBLE_EQ(out.Written.Cost, 2.5);
    auto lines = Records(4);
    ASSERT_EQ(lines.size(), 1u);  // the zero quantity writes nothing
    EXPECT_EQ(lines[0],
              " 000120240809"
              "0002" +
                  std::string(18, ' ') + "  5" +
                  " 0.0"
                  "11"
                  " "
                  "1" +
                  " 3" + std::string(13, ' ') + "#" + "D 0.00");
    EXPECT_EQ(Balance("0001"), 5.5);
    EXPECT_EQ(shared::NumVal(Records(2)[0].substr(43, 6)), -5);
    ASSERT_EQ(Records(6).size(), 1u);  // the truck's sold count of day 7
    const auto summary = Records(8);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].substr(1, 10), "20240815  ");
    EXPECT_EQ(shared::Trim(summary[0].substr(11, 10)), "5.00");
    EXPECT_EQ(shared::Trim(summary[0].substr(21, 10)), "2.50");
    EXPECT_EQ(shared::Trim(summary[0].substr(51, 10)), "0.50");

    // The same list again moves nothing.
    const auto once = AllTables();
    out = Save("0001", {Item("0002", "  5"), Item("0003", "  0")});
    EXPECT_DOUBLE_EQ(out.Back.Nett, 5.5);
    const auto twice = AllTables();
    for (std::size_t t = 1; t < once.size(); ++t) EXPECT_EQ(twice[t], once[t]) << t;
    EXPECT_EQ(Balance("0001"), 5.5);

    // An empty list takes the day back and frees the line; balance, stock and truck as before.
    out = Save("0001", {});
    EXPECT_DOUBLE_EQ(out.Back.Nett, 5.5);
    const auto after = AllTables();
    EXPECT_EQ(Balance("0001"), 0);
    EXPECT_EQ(shared::NumVal(after[1][0].substr(43, 6)), 0);
    ASSERT_EQ(after[2].size(), 1u);
    EXPECT_EQ(after[2][0].substr(1, 12), "000000000000");
    EXPECT_EQ(shared::Trim(Records(8)[0].substr(11, 10)), "0.00");
}

TEST_F(SalesSave, ContractCustomerNotChargedBackPostsOnlyTheCharge) {
    const auto out = Save("0005", {Item("0003", "  4")});
    ASSERT_TRUE(out.Stored);
    // 2 litres x 4 x 12 cents, no cartage tax file: 0.96, no product amount.
    EXPECT_DOUBLE_EQ(out.Written.Nett, 0.96);
    const auto lines = Records(4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(45, 3), "9 3");
    EXPECT_EQ(lines[0].substr(62, 6), "*120  ");
    // The contra account 0009 holds the charge; the customer's own record is untouched.
    EXPECT_EQ(Balance("0009"), 0.96);
    EXPECT_EQ(Balance("0005"), 0);
    // Summary cost stays 0 in this mode.
    EXPECT_EQ(shared::NumVal(Records(8)[0].substr(21, 10)), 0);
    // Taking it back leaves the charge at 0 again.
    EXPECT_DOUBLE_EQ(Save("0005", {}).Back.Nett, 0.96);
    EXPECT_EQ(Balance("0009"), 0);
}

}  // namespace

namespace {

TEST_F(SalesSave, TheLedgerTakesASaleInItsDaysMonthAndAContractChargeInItsWeeks) {
    s().cfg.Config1.SetLedgerOn("1");
    std::vector<std::string> accounts;
    for (const char* a : {"2140", "2160", "3120", "4010", "4910", "6510"}) {
        std::string r(shared::schema::genled::kWidth, ' ');
        shared::PutField(r, 2, 4, a);
        accounts.push_back(r);
    }
    Table("genled", 7, "CODE", 7, accounts);
    auto month = [&](const char* account, int m) {
        shared::SeekRecord(core(), account, 7);
        return shared::NumVal(shared::FieldAt(core().RecStr, 38 + 12 * (m - 1), 12));
    };
    // Monday 2 September, in the delivery week from Friday 30 August: 1 loaf at 1.00 with 10 %
    // tax in September; the contract customer's charge of 0.96 in August.
    ASSERT_TRUE(Save("0001", {Item("0002", "  1")}, 3, "20240902").Stored);
    ASSERT_TRUE(Save("0005", {Item("0003", "  4")}, 3, "20240902").Stored);
    EXPECT_DOUBLE_EQ(month("4010", 3), 1.10);
    EXPECT_DOUBLE_EQ(month("6510", 3), 0.10);
    EXPECT_DOUBLE_EQ(month("2160", 3), -0.50);
    EXPECT_DOUBLE_EQ(month("4010", 2), 0.96);
    EXPECT_DOUBLE_EQ(month("2160", 2), -3.20);
    // Taken back, each from the month it was posted in.
    Save("0001", {}, 3, "20240902");
    Save("0005", {}, 3, "20240902");
    for (int m : {2, 3})
        for (const char* a : {"4010", "2140", "6510", "2160"}) EXPECT_DOUBLE_EQ(month(a, m), 0) << a << m;
}

TEST_F(SalesSave, ZeroNettDayWithCostResavedPostsItsCostOnce) {
    // Customer 0007's schedule 2 has no price for product 0002: nett 0, cost 2.50.
    ASSERT_DOUBLE_EQ(Save("0007", {Item("0002", "  5")}).Written.Cost, 2.5);
    const auto once = AllTables();
    ASSERT_DOUBLE_EQ(Save("0007", {Item("0002", "  5")}).Back.Cost, 2.5);
    EXPECT_EQ(AllTables(), once);
    EXPECT_EQ(shared::NumVal(Records(8)[0].substr(21, 10)), 2.5);
}

}  // namespace

namespace {

TEST_F(SalesSave, ContractCustomerChargedBackPostsTheLineAndTheCharge) {
    s().cfg.Config3.SetChargeBackOn("1");
    s().cfg.Config3.SetChargeBackStart("20240101");
    const auto out = Save("0005", {Item("0003", "  4")});
    ASSERT_TRUE(out.Stored);
    // The line's 8.00 and 0.80 tax with the contract charge of 0.96, all to the contra account.
    EXPECT_DOUBLE_EQ(out.Written.Nett, 9.76);
    EXPECT_DOUBLE_EQ(out.Written.Disc, 0);
    EXPECT_EQ(Records(4)[0].substr(62, 6), "*120  ");
    EXPECT_EQ(Balance("0009"), 9.76);
    EXPECT_EQ(Balance("0005"), 0);
    const auto summary = Records(8);
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(shared::NumVal(summary[0].substr(21, 10)), 3.2);  // the cost stays in this mode
    const auto once = AllTables();
    EXPECT_DOUBLE_EQ(Save("0005", {Item("0003", "  4")}).Back.Nett, 9.76);
    const auto twice = AllTables();  // the balance's blank buckets are written as 0.00
    for (std::size_t t = 1; t < once.size(); ++t) EXPECT_EQ(twice[t], once[t]) << t;
    EXPECT_EQ(Balance("0009"), 9.76);
    EXPECT_DOUBLE_EQ(Save("0005", {}).Back.Nett, 9.76);
    EXPECT_EQ(Balance("0009"), 0);
}

// The truck's sold counts move for this week (from column 32) and last week (from 116) only;
// stock and balance move for any week.
TEST_F(SalesSave, TruckCountsOfThisAndLastWeekOnly) {
    struct Case {
        const char* ymd;
        int truck, base, day;
    };
    const Case cases[] = {{"20240815", 3, 32, 7}, {"20240808", 4, 116, 7}, {"20240801", 5, 0, 6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ymd);
        ASSERT_TRUE(Save("0001", {Item("0002", "  5")}, k.truck, k.ymd).Stored);
        const auto trucks = Records(6);
        const auto it = std::find_if(trucks.begin(), trucks.end(), [&](const std::string& r) {
            return r.substr(1, 6) == vezo::TruckText(k.truck) + "0002";
        });
        if (k.base == 0) {
            EXPECT_EQ(it, trucks.end());
            continue;
        }
        ASSERT_NE(it, trucks.end());
        EXPECT_EQ(shared::NumVal(it->substr(static_cast<std::size_t>(k.base + 4 * k.day - 1), 4)),
                  5);
    }
    EXPECT_EQ(shared::NumVal(Records(2)[0].substr(43, 6)), -15);
    EXPECT_EQ(Balance("0001"), 16.5);
}

}  // namespace
