// The truck table's rules: each count's column by kind, day and week, the next day's load,
// Missing, free and new records, and the two product tests.
#include <gtest/gtest.h>

#include "shared/records/ProductKinds.h"
#include "shared/records/RecordFields.h"
#include "shared/records/TruckRecords.h"
#include "shared/schema/Tables.h"

namespace {

using shared::TruckCount;
using shared::TruckWeek;
namespace t = shared::schema::truck;

// The table lists days 1 and 7 of each kind and week, and a count is four characters wide, so day
// 7 starts 24 columns after day 1: Loaded of the current week runs from 8 to 32. The blocks don't
// follow one another by kind: current Damaged starts at 181, after both weeks' Returned.
TEST(TruckRecords, EachCountHasItsColumnForDaysOneAndSevenOfBothWeeks) {
    struct Case {
        TruckCount kind;
        TruckWeek week;
        int day;
        int col;
    };
    const Case cases[] = {
        {TruckCount::Loaded, TruckWeek::Current, 1, 8},
        {TruckCount::Loaded, TruckWeek::Current, 7, 32},
        {TruckCount::Sold, TruckWeek::Current, 1, 36},
        {TruckCount::Sold, TruckWeek::Current, 7, 60},
        {TruckCount::Returned, TruckWeek::Current, 1, 64},
        {TruckCount::Returned, TruckWeek::Current, 7, 88},
        {TruckCount::Damaged, TruckWeek::Current, 1, 181},
        {TruckCount::Damaged, TruckWeek::Current, 7, 205},
        {TruckCount::Extras, TruckWeek::Current, 1, 237},
        {TruckCount::Extras, TruckWeek::Current, 7, 261},
        {TruckCount::Loaded, TruckWeek::Previous, 1, 92},
        {TruckCount::Loaded, TruckWeek::Previous, 7, 116},
        {TruckCount::Sold, TruckWeek::Previous, 1, 120},
        {TruckCount::Sold, TruckWeek::Previous, 7, 144},
        {TruckCount::Returned, TruckWeek::Previous, 1, 148},
        {TruckCount::Returned, TruckWeek::Previous, 7, 172},
        {TruckCount::Damaged, TruckWeek::Previous, 1, 209},
        {TruckCount::Damaged, TruckWeek::Previous, 7, 233},
        {TruckCount::Extras, TruckWeek::Previous, 1, 265},
        {TruckCount::Extras, TruckWeek::Previous, 7, 289},
    };
    for (const Case& c : cases) {
        const int col = shared::TruckCountCol(c.kind, c.week, c.day);
        EXPECT_EQ(col, c.col) << static_cast<int>(c.kind) << " day " << c.day;
        // 292 is the last column of the previous week's Extras for day 7, which starts at 289, so
        // each case fits in the record.
        std::string rec(292, ' ');
        shared::PutTruckCount(rec, c.kind, c.week, c.day, "  17");
        // Columns count from 1 and substr from 0, hence the col - 1. This checks where the text
        // landed, which a wrong column shared by writer and reader would hide from the next check.
        EXPECT_EQ(rec.substr(static_cast<std::size_t>(col - 1), 4), "  17");
        EXPECT_EQ(shared::TruckCountValue(rec, c.kind, c.week, c.day), 17);
    }
    // The same columns as the table's schema names them.
    EXPECT_EQ(shared::TruckCountCol(TruckCount::Extras, TruckWeek::Previous, 7),
              t::PREVEXTRA(7).col);
    EXPECT_EQ(shared::TruckCountCol(TruckCount::Damaged, TruckWeek::Previous, 3),
              t::PREVDAM(3).col);
    // The older width reads blank extras.
    const std::string old(236, '9');
    EXPECT_EQ(shared::TruckCountText(old, TruckCount::Extras, TruckWeek::Current, 1), "    ");
}

// Day 3 gives day 4's column, 8 + 3 * 4 = 20. After day 7 the current week goes to a column of its
// own, while the previous week goes on to the current week's day 1.
TEST(TruckRecords, TheNextDaysLoadStaysInItsWeekAndDaySevenMovesOn) {
    EXPECT_EQ(shared::NextDayLoadedCol(TruckWeek::Current, 3), 20);
    EXPECT_EQ(shared::NextDayLoadedCol(TruckWeek::Previous, 3), 104);
    EXPECT_EQ(shared::NextDayLoadedCol(TruckWeek::Current, 7), 176);  // NextLoaded
    EXPECT_EQ(shared::NextDayLoadedCol(TruckWeek::Previous, 7), 8);   // this week's Loaded(1)
}

TEST(TruckRecords, MissingIsLoadedLessSoldReturnedDamagedPlusExtras) {
    std::string rec = shared::NewTruckRecord(" 1", "0100");
    EXPECT_EQ(rec.size(), 236u);
    // A blank, the two-character truck and the four-character product fill columns 1 to 7, just
    // before the first count at 8.
    EXPECT_EQ(rec.substr(0, 7), "  10100");
    EXPECT_EQ(shared::DayMissing(rec, TruckWeek::Current, 4), 0);  // all blank
    // A new record has the older width, so it is widened before an Extras count is put into it.
    rec.resize(292, ' ');
    const std::pair<TruckCount, const char*> counts[] = {{TruckCount::Loaded, "  40"},
                                                         {TruckCount::Sold, "  30"},
                                                         {TruckCount::Returned, "   6"},
                                                         {TruckCount::Damaged, "   1"},
                                                         {TruckCount::Extras, "   2"}};
    for (auto& [k, v] : counts) shared::PutTruckCount(rec, k, TruckWeek::Previous, 4, v);
    // 40 - 30 - 6 - 1 + 2 = 5. The same day of the other week must stay at 0.
    EXPECT_EQ(shared::DayMissing(rec, TruckWeek::Previous, 4), 5);
    EXPECT_EQ(shared::DayMissing(rec, TruckWeek::Current, 4), 0);
    // Counts are right-aligned in four characters, with the minus sign taking one of them.
    EXPECT_EQ(shared::TruckCountOf(0), "   0");
    EXPECT_EQ(shared::TruckCountOf(-12), " -12");
}

// The product is in columns 4 to 7, so the truck's digit in the second case does not matter. In
// the last case the letter is no obstacle, but the 9 makes the record taken.
TEST(TruckRecords, AFreeRecordsProductHoldsNoDigitOneToNine) {
    EXPECT_TRUE(shared::IsFreeTruckRecord(" 000000"));
    EXPECT_TRUE(shared::IsFreeTruckRecord("  1    "));
    EXPECT_FALSE(shared::IsFreeTruckRecord(" 000010"));
    EXPECT_FALSE(shared::IsFreeTruckRecord(" 00A009"));
}

TEST(ProductKinds, TruckListsAndInventoryProducts) {
    struct Case {
        const char* flags;
        const char* discontinued;
        bool onTrucks;
        bool inventory;
    };
    // A blank flag differs from "0": it puts the product on the truck lists, though not in the
    // inventory. Discontinued "1" overrules flag "5" for both.
    const Case cases[] = {{"0", "0", false, false}, {"1", "0", true, true},
                          {"4", "0", true, false},  {"5", "0", true, true},
                          {"5", "1", false, false}, {" ", " ", true, false}};
    for (const Case& c : cases) {
        std::string rec(85, ' ');
        shared::PutField(rec, 53, 1, c.flags);
        shared::PutField(rec, 54, 1, c.discontinued);
        EXPECT_EQ(shared::OnTruckLists(rec), c.onTrucks) << c.flags << c.discontinued;
        EXPECT_EQ(shared::IsInventoryProduct(rec), c.inventory) << c.flags << c.discontinued;
    }
}

}  // namespace
