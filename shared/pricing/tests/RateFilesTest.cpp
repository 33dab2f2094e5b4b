// The dated rate look-ups over the rate files, and the charged-back value of a week line with a
// stand-in pricing that records what it is asked.
#include "shared/records/RateFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/pricing/WeekValue.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/tests/TestFolder.h"
#include "shared/text/TextHelpers.h"

namespace {

std::string RateRec(const std::string& rate, const std::string& from, const std::string& to) {
    return shared::PadRight(rate, 4) + shared::PadRight(from, 8) + shared::PadRight(to, 8);
}

TEST(RateFiles, FirstRecordHoldingTheDateGivesTheRate) {
    TestCore t;
    // An open-ended rate, a closed one listed after an overlapping one, a reversed range, and a
    // rate typed with a point (every character but 1-9 counts as 0).
    t.folder.put("levyval.dat", RateRec("3", "20240101", "20240630") + RateRec("5", "20240201", "20240301") +
                                    RateRec("7", "20240701", "") + RateRec("9", "20230601", "20230101") +
                                    RateRec("1.5", "20220101", "20221231"));
    std::string name = "levyval.dat";
    ASSERT_EQ(shared::OpenFixedFile(t.core, name, shared::kLevyFileNo, shared::kRateRecLen), 5);
    struct Case {
        const char* ymd;
        int rate;
    };
    const Case cases[] = {
        {"20240101", 3}, {"20240215", 3},  // the nearer the start of the file wins
        {"20240630", 3}, {"20240701", 7},  {"20991231", 7}, {"20231231", 0},
        {"20230301", 0},                   // a last day before the first day holds nothing
        {"20220501", 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ymd);
        EXPECT_EQ(shared::GetLevyRate(t.core, c.ymd), c.rate);
    }
    // The cartage file is another number: not open, no rate.
    EXPECT_EQ(shared::GetCartGst(t.core, "20240215"), 0);
    t.core.Files.close(shared::kLevyFileNo);
    EXPECT_EQ(shared::GetLevyRate(t.core, "20240215"), 0);
}

TEST(RateFiles, CartageRateFromFileSixAndAnEmptyFile) {
    TestCore t;
    t.folder.put("cartgst.dat", RateRec("10", "20000701", ""));
    std::string name = "cartgst.dat";
    shared::OpenFixedFile(t.core, name, shared::kCartGstFileNo, shared::kRateRecLen);
    EXPECT_EQ(shared::GetCartGst(t.core, "20000630"), 0);
    EXPECT_EQ(shared::GetCartGst(t.core, "20000701"), 10);
    t.core.Files.close(shared::kCartGstFileNo);
    t.folder.put("cartgst.dat", "");
    shared::OpenFixedFile(t.core, name, shared::kCartGstFileNo, shared::kRateRecLen);
    EXPECT_EQ(shared::GetCartGst(t.core, "20000701"), 0);
    t.core.Files.close(shared::kCartGstFileNo);
}

// Prices every day at 1.00 a unit with 10 % tax and a 0.25 discount, and records the calls.
struct StubPricing : shared::WeekLinePricing {
    std::vector<std::string> calls;
    void LoadLineTerms(std::string_view) override { calls.push_back("load"); }
    void ClearLineTerms() override { calls.push_back("clear"); }
    shared::SaleAmounts PriceDay(std::string_view prod, std::string_view ymd, long qty) override {
        calls.push_back(std::string(prod) + " " + std::string(ymd) + " " + std::to_string(qty));
        const double q = static_cast<double>(qty);
        return {shared::MoneyValue(q, 8), shared::MoneyValue(0.25, 8), shared::MoneyValue(q * 0.1, 8),
                shared::MoneyValue(q * 0.5, 8)};
    }
};

TEST(WeekValue, DaysFromTheChargeBackStartWithinThePeriod) {
    // Week of Monday 5 August 2024, quantities on days 1, 2, 3, 5 and 7.
    std::string line(68, ' ');
    shared::PutField(line, 2, 4, "C001");
    shared::PutField(line, 6, 8, "20240805");
    shared::PutField(line, 14, 4, "0001");
    const char* qty[7] = {"  1", "  2", "  3", "   ", "  5", "  0", "  7"};
    for (int d = 1; d <= 7; ++d) shared::PutField(line, 18 + 3 * (d - 1), 3, qty[d - 1]);

    struct Case {
        const char* chargeBackStart;
        const char* sched0;
        const char* from;
        const char* to;
        double amount;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"        ", "0", "        ", "20240811", 18, {"load", "0001 20240805 1", "0001 20240806 2",
                                                       "0001 20240807 3", "0001 20240809 5", "0001 20240811 7"}},
        // The charge-back start on the week's third day values days 3 to 7 only.
        {"20240807", "0", "        ", "20240811", 15, {"load", "0001 20240807 3", "0001 20240809 5",
                                                       "0001 20240811 7"}},
        // Schedule 0 without the line's terms; the period cuts both ends.
        {"        ", "1", "20240806", "20240809", 10, {"clear", "0001 20240806 2", "0001 20240807 3",
                                                       "0001 20240809 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chargeBackStart) + c.sched0 + c.from + c.to);
        shared::ConfigRecords cfg;
        cfg.Config3.SetChargeBackStart(c.chargeBackStart);
        cfg.Config3.SetContractSched0(c.sched0);
        StubPricing p;
        const shared::WeekValue v = shared::CalcWeekValue(p, cfg, line, c.from, c.to);
        EXPECT_DOUBLE_EQ(v.Amount, c.amount);  // before the discount
        EXPECT_NEAR(v.Tax, c.amount * 0.1, 1e-9);
        EXPECT_EQ(p.calls, c.calls);
    }
}

}  // namespace
