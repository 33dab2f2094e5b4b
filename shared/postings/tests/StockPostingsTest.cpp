// Stock, truck and summary postings on record strings.
#include "shared/postings/StockPostings.h"

#include <gtest/gtest.h>

#include "shared/records/RecordFields.h"

namespace {

// A blank stock field counts as zero, so 5 on six blanks gives "     5", and a stock may go
// negative: 2 - 3 is stored as "    -1".
TEST(StockPostings, StockMovesAsAWholeNumberInSixCharacters) {
    struct Case {
        const char* stock;
        long qty;
        const char* after;
    } cases[] = {
        {"     2", -3, "    -1"},
        {"      ", 5, "     5"},
        {"    10", 0, "    10"},
        {"999999", 1, "000000"},  // only the rightmost 6 characters remain
    };
    for (auto& c : cases) {
        std::string rec(85, ' ');
        shared::PutField(rec, 41, 6, c.stock);
        shared::AdjustQtyRec(rec, c.qty);
        EXPECT_EQ(shared::FieldAt(rec, 41, 6), c.after) << c.stock << " " << c.qty;
    }
}

// Columns step by 4 per day: day 3 is 16 and day 4 is 20. Function codes 22 and 29 move to the
// next day unless sameDay is "1", while 12 and 30 stay on dayNo. Past day 7, this week's load goes
// to column 176, and the previous week's load goes to column 8, this week's day 1.
TEST(StockPostings, TruckColumnByDayAndWeek) {
    struct Case {
        const char* what;
        int dayNo, funcCode;
        const char* sameDay;
        int base, col;
    } cases[] = {
        {"purchase day 3, next day's load", 3, 22, " ", shared::kTruckLoaded, 20},
        {"purchase day 3, same day", 3, 22, "1", shared::kTruckLoaded, 16},
        {"purchase day 7 this week", 7, 22, " ", shared::kTruckLoaded, 176},
        {"purchase day 7 previous week", 7, 22, " ", shared::kTruckPrevLoaded, 8},
        {"sale day 7", 7, 12, " ", shared::kTruckSold, 60},
        {"sale previous week day 1", 1, 12, " ", shared::kTruckPrevSold, 120},
        {"function 29 still a supplier function", 2, 29, "0", shared::kTruckLoaded, 16},
        {"function 30 is not", 2, 30, "0", shared::kTruckLoaded, 12},
    };
    for (auto& c : cases)
        EXPECT_EQ(shared::TruckColumn(c.base, shared::TruckDay(c.dayNo, c.funcCode, c.sameDay)), c.col)
            << c.what;
}

TEST(StockPostings, FirstTruckPostingHoldsTheKeyAndThatCountAlone) {
    std::string rec(292, ' ');
    shared::AdjustTruckRec(rec, " 50012", 60, 6);
    EXPECT_EQ(rec.substr(0, 7), "  50012");
    EXPECT_EQ(shared::FieldAt(rec, 60, 4), "   6");
    // Blanking the count in a copy lets one comparison show that nothing but the key and this
    // count was written.
    std::string others = rec;
    shared::PutField(others, 60, 4, "");
    EXPECT_EQ(others, "  50012" + std::string(285, ' '));
    shared::AdjustTruckRec(rec, " 50012", 60, -10);
    EXPECT_EQ(shared::FieldAt(rec, 60, 4), "  -4");
}

TEST(StockPostings, SummaryAddsOnlyTheAmountsGiven) {
    std::string rec(102, ' ');
    // Amounts are 8 characters wide and totals 10, so amount n goes to column 12 + 10 * (n - 1).
    // The 0.00 here is the fifth, and its total at 52 must stay blank, not become "0.00".
    std::string amounts = "   12.50" + std::string(24, ' ') + "    0.00";
    shared::AddSummaryAmounts(rec, "2024010503", amounts);
    EXPECT_EQ(rec.substr(0, 11), " 2024010503");
    EXPECT_EQ(shared::FieldAt(rec, 12, 10), "     12.50");
    EXPECT_EQ(rec.substr(21), std::string(81, ' '));  // the totals not touched stay blank

    // The 48 blanks skip amounts two to seven, so 40.00 is the eighth (column 82) and 7.10 the
    // ninth (column 92). The first total becomes 12.50 - 2.50 = 10.00.
    shared::AddSummaryAmounts(rec, "2024010503", "   -2.50" + std::string(48, ' ') + "   40.00   7.10");
    EXPECT_EQ(shared::FieldAt(rec, 12, 10), "     10.00");
    EXPECT_EQ(shared::FieldAt(rec, 72, 10), "          ");
    EXPECT_EQ(shared::FieldAt(rec, 82, 10), "     40.00");
    EXPECT_EQ(shared::FieldAt(rec, 92, 10), "      7.10");  // a last field may be short
}

}  // namespace
