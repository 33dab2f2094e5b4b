// The truck table's column rules, its Missing figure, free and new records and the week roll.
#include "shared/records/TruckRecords.h"

#include "shared/records/RecordFields.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {
// First column of day 1 of each kind, current week, and the distance to the previous week's.
constexpr int kFirst[] = {8, 36, 64, 181, 237};
// Loaded, sold and returned form one block of 3 x 7 x 4 = 84 columns, so their previous week lies
// 84 further on; damaged and extras are blocks of 28 each. Both arrays are indexed by the
// TruckCount values and must keep that order.
constexpr int kPrevOffset[] = {84, 84, 84, 28, 28};
}  // namespace

// Sold on day 3 of the previous week is 36 + 84 + 4 x 2 = column 128. The day is not checked, so
// callers must keep it within 1 to 7.
int TruckCountCol(TruckCount kind, TruckWeek week, int day) {
    const auto k = static_cast<int>(kind);
    const int base = kFirst[k] + (week == TruckWeek::Previous ? kPrevOffset[k] : 0);
    return base + kTruckCountWidth * (day - 1);
}

std::string TruckCountText(std::string_view rec, TruckCount kind, TruckWeek week, int day) {
    return PadRight(FieldAt(rec, TruckCountCol(kind, week, day), kTruckCountWidth),
                    kTruckCountWidth);
}

int TruckCountValue(std::string_view rec, TruckCount kind, TruckWeek week, int day) {
    return ToInt(TruckCountText(rec, kind, week, day));
}

void PutTruckCount(std::string& rec, TruckCount kind, TruckWeek week, int day,
                   std::string_view four) {
    PutField(rec, TruckCountCol(kind, week, day), kTruckCountWidth, four);
}

std::string TruckCountOf(long value) {
    return IntPadLeft(std::to_string(value), kTruckCountWidth);
}

// Day 7 of the current week gives column 176, and day 7 of the previous week gives column 8.
int NextDayLoadedCol(TruckWeek week, int day) {
    if (day < 7) return TruckCountCol(TruckCount::Loaded, week, day + 1);
    if (week == TruckWeek::Current) return kNextLoadedCol;
    return TruckCountCol(TruckCount::Loaded, TruckWeek::Current, 1);
}

// With 100 loaded, 80 sold, 15 returned, 2 damaged and 3 extras, 6 are missing.
int TruckMissing(int loaded, int sold, int returned, int damaged, int extras) {
    return loaded - sold - returned - damaged + extras;
}

int DayMissing(std::string_view rec, TruckWeek week, int day) {
    auto v = [&](TruckCount k) { return TruckCountValue(rec, k, week, day); };
    return TruckMissing(v(TruckCount::Loaded), v(TruckCount::Sold), v(TruckCount::Returned),
                        v(TruckCount::Damaged), v(TruckCount::Extras));
}

std::string NewTruckRecord(std::string_view truck, std::string_view prodCode) {
    std::string rec(kOldTruckWidth, ' ');
    PutField(rec, 2, 2, truck);
    PutField(rec, 4, 4, prodCode);
    return rec;
}

// The truck code is not looked at, and a blank product counts as free just as "0000" does.
bool IsFreeTruckRecord(std::string_view rec) {
    for (char ch : FieldAt(rec, 4, 4))
        if (ch >= '1' && ch <= '9') return false;
    return true;
}

// Each block is copied to the previous week before it is blanked. A second roll in the same week
// would push the blanked counts over last week's figures, so it must run once per week.
void RollTruckRecord(std::string& rec) {
    // Taken from the record's length before any field is put.
    const bool extras = rec.size() == kTruckWidth;
    PutField(rec, 92, 84, FieldAt(rec, 8, 84));
    PutField(rec, 8, 84, "");
    // This has to follow the blanking of columns 8 to 91, which would otherwise wipe the load just
    // moved in.
    PutField(rec, 8, 4, FieldAt(rec, kNextLoadedCol, 4));
    // Cleared so that the next roll does not load the same figure again.
    PutField(rec, kNextLoadedCol, 4, "");
    PutField(rec, 209, 28, FieldAt(rec, 181, 28));
    PutField(rec, 181, 28, "");
    if (extras) {
        PutField(rec, 265, 28, FieldAt(rec, 237, 28));
        PutField(rec, 237, 28, "");
    }
}

}  // namespace shared
