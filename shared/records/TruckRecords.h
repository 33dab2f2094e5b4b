// The rules of the truck inventory table (truck, 292 characters, 236 in older data folders):
// the column of each count by kind, day and week, the Missing figure of a day, the free record
// key "000000", the record the truck forms start a missing truck and product from, and the week
// roll that the daily start-up and the supervisor's week advance apply to every record.
#pragma once

#include <string>
#include <string_view>

namespace shared {

// The five counts of a truck's day.
enum class TruckCount { Loaded = 0, Sold = 1, Returned = 2, Damaged = 3, Extras = 4 };
// The week a count belongs to: the current delivery week or the week before it.
enum class TruckWeek { Current, Previous };

inline constexpr int kTruckWidth = 292;     // the record with Extras and PrevExtras
inline constexpr int kOldTruckWidth = 236;  // older tables end after PrevDamaged
inline constexpr int kTruckCountWidth = 4;
inline constexpr int kNextLoadedCol = 176;  // loaded for day 1 of the next week
// Truck "00" and product "0000": a free record, reused by the next save of a new product.
inline constexpr std::string_view kFreeTruckKey = "000000";

// The 1-based column of the 4-character count of kind on day (1-7) of week.
int TruckCountCol(TruckCount kind, TruckWeek week, int day);
// The 4 characters of that count as they stand (blanks beyond the record's end: a 236-wide
// record reads blank extras).
std::string TruckCountText(std::string_view rec, TruckCount kind, TruckWeek week, int day);
// The count read as a whole number (blank is 0).
int TruckCountValue(std::string_view rec, TruckCount kind, TruckWeek week, int day);
// Puts the 4 characters into that count (a shorter record is filled out with blanks first).
void PutTruckCount(std::string& rec, TruckCount kind, TruckWeek week, int day,
                   std::string_view four);
// The count as a whole number right-justified in 4 ("   0" for 0).
std::string TruckCountOf(long value);

// The column of the load of the day after day of week: the next day of the same week, after
// day 7 of the current week NextLoaded, after day 7 of the previous week Loaded(1) of the
// current week.
int NextDayLoadedCol(TruckWeek week, int day);

// Units unaccounted for: loaded - sold - returned - damaged + extras.
int TruckMissing(int loaded, int sold, int returned, int damaged, int extras);
// Missing of a record's day of week.
int DayMissing(std::string_view rec, TruckWeek week, int day);

// The record a missing truck and product starts from: a blank flag, the truck (2), the product
// (4) and blanks, 236 characters (a write pads or cuts it to the table's own width).
std::string NewTruckRecord(std::string_view truck, std::string_view prodCode);
// A free record: its product code holds no digit from 1 to 9.
bool IsFreeTruckRecord(std::string_view rec);

// The week roll of one record string: this week's loaded, sold and returned become last week's,
// NextLoaded becomes Loaded(1), damaged (and, in a 292-character record, extras) move too; this
// week's counts are left blank.
void RollTruckRecord(std::string& rec);

}  // namespace shared
