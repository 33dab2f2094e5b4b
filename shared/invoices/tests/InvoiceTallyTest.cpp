// The tally passes on fixture tables: one customer's sales lines of three Monday weeks (5 to 25
// August 2024) and its credits, over a period from Wednesday 7 to Tuesday 20 August, priced by a
// stub whose unit price doubles from Thursday 8 August.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/Engine.h"
#include "shared/invoices/InvoiceTally.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Schema.h"
#include "shared/text/TextHelpers.h"

namespace {

namespace inv = shared::invoice;

// 1.00 a unit before 8 August 2024, 2.00 from then; discount 0.05 a unit, tax 10 % of the
// amount. A day's quantity goes into the levy litres and its amount less discount into the
// taxable split; a sales line's truck number is its special price.
struct StubPricing : shared::LinePricing {
    explicit StubPricing(shared::PricingValues& v) : values(v) {}
    shared::PricingValues& values;
    void LoadLineTerms(std::string_view line) override {
        values.SpecialPrice = shared::NumVal(shared::FieldAt(line, 47, 2));
    }
    void ClearLineTerms() override {}
    void LoadCreditTerms(std::string_view) override { values.SpecialPrice = 0; }
    shared::SaleAmounts PriceDay(std::string_view, std::string_view ymd, long qty) override {
        const double q = static_cast<double>(qty);
        const double amount = q * (ymd < "20240808" ? 1.0 : 2.0), disc = q * 0.05;
        values.LineLitres = q;
        values.LevyAmt = 0;
        values.SaleSplit = {0, amount, disc, 0, 0};
        return {shared::MoneyValue(amount, 8), shared::MoneyValue(disc, 8),
                shared::MoneyValue(amount * 0.1, 8), shared::MoneyValue(q * 0.5, 8)};
    }
};

std::string Rec(int width, std::initializer_list<std::pair<int, std::string>> fields) {
    std::string r(static_cast<std::size_t>(width), ' ');
    for (auto& [col, v] : fields) shared::PutField(r, col, static_cast<int>(v.size()), v);
    return r;
}

// A sales line: customer, week start, product, truck, quantities of days 1-7.
std::string Line(const std::string& cust, const std::string& week, const std::string& prod,
                 const std::string& truck, std::initializer_list<std::pair<int, int>> qty) {
    std::string r = Rec(68, {{2, cust}, {6, week}, {14, prod}, {46, "1"}, {47, truck}});
    for (auto [d, q] : qty)
        shared::PutField(r, 18 + 3 * (d - 1), 3, shared::PadLeft(std::to_string(q), 3));
    return r;
}

// A credit: customer, credit date, product, quantity, delivery date.
std::string Credit(const std::string& cust, const std::string& date, const std::string& prod,
                   const std::string& qty, const std::string& deliv) {
    return Rec(44, {{2, cust}, {6, date}, {14, prod}, {18, qty}, {27, deliv}, {35, "1"}});
}

class TallyPass : public ::testing::Test {
  protected:
    void SetUp() override {
        core_ = std::make_unique<shared::Core>(folder_.path(), clock_, rt_);
        core_->WeekRec.WeekDay1 = "2";  // Monday
        Table("invprod", 4, "CCODE", 12,
              {Line("0001", "20240805", "0001", " 1", {{1, 1}, {3, 2}, {5, 3}}),
               Line("0001", "20240805", "0001", " 2", {{3, 1}}),
               Line("0001", "20240805", "0002", " 1", {{7, 4}}),
               Line("0001", "20240812", "0001", " 1", {{3, 5}}),
               Line("0001", "20240812", "0001", " 2", {{1, 2}}),
               Line("0001", "20240812", "0003", " 1", {}),
               Line("0001", "20240819", "0001", " 3", {{1, 1}, {2, 1}, {3, 7}}),
               Line("0002", "20240812", "0001", " 1", {{1, 9}})});
        Table("credit", 8, "CUST", 18,
              {Credit("0001", "20240806", "0001", "  5", "20240805"),
               Credit("0001", "20240808", "0001", "  2", "20240801"),
               Credit("0001", "20240809", "0002", "  1", "20240809"),
               Credit("0001", "20240815", "0001", "  1", "20240814"),
               Credit("0001", "20240816", "0003", "  0", "20240814"),
               Credit("0001", "20240821", "0001", "  4", "20240820"),
               Credit("0002", "20240810", "0001", "  6", "20240809")});
    }
    void TearDown() override { core_.reset(); }

    void Table(const char* name, int slot, const char* tag, int tagSlot,
               std::vector<std::string> recs) {
        const auto* t = shared::schema::findTable(name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_EQ(xb::d4create(core_->CbHandle, core_->DataDir + std::string(t->name),
                               shared::schema::dbfFields(*t), shared::schema::tagDefs(*t, {})),
                  0);
        shared::OpenTable(*core_, t->name, slot, tag, tagSlot);
        for (auto& r : recs) {
            core_->RecStr = r;
            ASSERT_EQ(shared::WriteRecord(*core_, slot, 0), 0) << name;
        }
    }
    inv::TallyPass Pass(const char* from, const char* to, bool dayByDay = true,
                        bool incorporate = false) {
        return inv::TallyPass(*core_, pricing_, values_,
                              inv::TallyPeriod{"0001", from, to, incorporate, dayByDay});
    }

    os::testing::TempFolder folder_{"shared"};
    os::Clock clock_{os::DateTime{2024, 8, 21, 9, 0, 0, 0}};
    forms::Headless rt_;
    std::unique_ptr<shared::Core> core_;
    shared::PricingValues values_;
    StubPricing pricing_{values_};
};

// From the week holding Wednesday 7 August: Monday 5 August and Wednesday 21 August are neither
// priced nor counted; the same weekday of two weeks and two trucks share one column; a product
// without quantities still has its position; each day priced on its own date, or the whole
// week on its first day.
TEST_F(TallyPass, SalesOfAPeriodStartingAndEndingMidWeek) {
    struct Case {
        const char* name;
        bool dayByDay;
        double milk, bread;  // amounts of 0001 and 0002
    };
    // Day by day: 7 Aug 3 x 1.00, 9 Aug 3 x 2.00, 12 Aug 2 x 2.00, 14 Aug 5 x 2.00, 19 and 20 Aug
    // 2 x 2.00; the week of 5 Aug on its Monday: 6 x 1.00 + 7 x 2.00 + 2 x 2.00.
    for (const Case& k : {Case{"day by day", true, 27, 8}, Case{"by week", false, 24, 4}}) {
        SCOPED_TRACE(k.name);
        inv::TallyPass pass = Pass("20240807", "20240820", k.dayByDay);
        inv::ProductTally tally;
        inv::PassSums sums;
        sums.Taxable = 100;  // the sums grow from what they hold
        pass.SalesPass(tally, sums);
        EXPECT_EQ(core_->TransWeek, "20240805");
        ASSERT_EQ(tally.Items().size(), 3u);
        const inv::TallyItem& milk = tally.Items()[0];
        EXPECT_EQ(milk.ProdCode, "0001");
        const std::array<long, 15> cols{0, 3, 1, 8, 0, 3, 0, 0};
        EXPECT_EQ(milk.DayQty, cols);
        EXPECT_EQ(milk.TotalQty(), 15);
        EXPECT_NEAR(milk.Amount, k.milk, 1e-9);
        EXPECT_NEAR(milk.Discount, 0.75, 1e-9);
        EXPECT_NEAR(milk.Tax, k.milk / 10, 1e-9);
        EXPECT_EQ(milk.SpecialPrice, 3);  // its last line's, truck 3
        EXPECT_EQ(tally.Items()[1].ProdCode, "0002");
        EXPECT_EQ(tally.Items()[1].DayQty[7], 4);
        EXPECT_NEAR(tally.Items()[1].Amount, k.bread, 1e-9);
        EXPECT_EQ(tally.Items()[2].ProdCode, "0003");
        EXPECT_EQ(tally.Items()[2].TotalQty(), 0);
        EXPECT_NEAR(sums.LevyLitres, 19, 1e-9);
        EXPECT_NEAR(sums.Taxable, 100 + k.milk + k.bread - 0.95, 1e-9);
    }
}

// Credits dated 8 to 16 August, priced on their delivery dates (2 August at 1.00): one position
// per product dated with its first credit, the dates kept only below datedCredits; the runs of
// one product in credit-date order, a run of nothing left out; credits take off the sums.
TEST_F(TallyPass, CreditsDatedInThePeriodAsATallyAndAsRuns) {
    inv::TallyPass pass = Pass("20240807", "20240820");
    inv::ProductTally tally;
    tally.FindOrAdd("9999");  // a new tally replaces what it held
    inv::PassSums sums;
    pass.CreditsPass(tally, sums, 1);
    ASSERT_EQ(tally.Items().size(), 3u);
    const inv::TallyItem& milk = tally.Items()[0];
    EXPECT_EQ(milk.ProdCode, "0001");
    EXPECT_EQ(milk.CreditQty, 3);
    EXPECT_EQ(milk.DelivDate, "20240801");
    EXPECT_NEAR(milk.Amount, 2 * 1.0 + 1 * 2.0, 1e-9);
    EXPECT_NEAR(milk.Discount, 0.15, 1e-9);
    EXPECT_EQ(tally.Items()[1].ProdCode, "0002");
    EXPECT_EQ(tally.Items()[1].DelivDate, "");
    EXPECT_NEAR(sums.LevyLitres, -4, 1e-9);
    EXPECT_NEAR(sums.Taxable, -(4 - 0.15 + 2 - 0.05), 1e-9);

    // With the discount in the price and every position dated.
    inv::TallyPass folded = Pass("20240807", "20240820", true, true);
    sums = {};
    folded.CreditsPass(tally, sums, inv::kAllCreditsDated);
    EXPECT_NEAR(tally.Items()[0].Amount, 4 - 0.15, 1e-9);
    EXPECT_EQ(tally.Items()[0].Discount, 0);
    EXPECT_EQ(tally.Items()[1].DelivDate, "20240809");

    sums = {};
    const std::vector<inv::TallyItem> runs = pass.CreditRuns(sums);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].ProdCode + runs[0].DelivDate, "000120240801");
    EXPECT_EQ(runs[1].ProdCode + runs[1].DelivDate, "000220240809");
    EXPECT_EQ(runs[2].ProdCode + runs[2].DelivDate, "000120240814");
    EXPECT_EQ(runs[2].CreditQty, 1);
    EXPECT_NEAR(sums.LevyLitres, -4, 1e-9);
}

// A week's sales from its first day: one item per run of one product's lines (both trucks),
// handed over only when its quantities add up; the next week is not read.
TEST_F(TallyPass, SalesRunsOfAWeek) {
    inv::TallyPass pass = Pass("20240812", "20240818");
    inv::PassSums sums;
    std::vector<inv::TallyItem> lines;
    pass.SalesRuns(sums, [&](const inv::TallyItem& item) { lines.push_back(item); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ProdCode, "0001");
    EXPECT_EQ(lines[0].DayQty[1], 2);
    EXPECT_EQ(lines[0].DayQty[3], 5);
    EXPECT_EQ(lines[0].TotalQty(), 7);
    EXPECT_NEAR(lines[0].Amount, 14, 1e-9);

    // A later section's rows are looked up from its first position on.
    inv::ProductTally tally;
    tally.FindOrAdd("0001");
    bool added = false;
    EXPECT_EQ(tally.FindOrAdd("0001", &added, 1), 1u);
    EXPECT_TRUE(added);
    EXPECT_EQ(tally.FindOrAdd("0001", &added), 0u);
    EXPECT_FALSE(added);
}

}  // namespace
