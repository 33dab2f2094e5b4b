// Date and week helpers. Dates are yyyymmdd in records, keys and files and dd-mm-yyyy on screens.
// These procedures read a typed date into the screen form, convert between the two forms, add
// days, and place a date in its delivery week (the week that begins on WeekDay1 of "Week.dat").
// Day numbers are the xBase engine's (its date operations): 1 January 1970 is day 2440588.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shared {

// The day number of a yyyymmdd text; 0 when it is not a valid date.
std::int32_t DayNumber(std::string_view ymd);
// The yyyymmdd text of a day number; 8 blanks outside the years 1 to 9999.
std::string YmdOfDay(std::int32_t day);
// The weekday of a yyyymmdd text, 1 Sunday to 7 Saturday; 0 when it is not a valid date.
int DayOfWeek(std::string_view ymd);

// dd-mm-yyyy of a yyyymmdd text, or 10 blanks when it is blank.
std::string YmdToDmy(std::string_view ymd);
// yyyymmdd of a dd-mm-yyyy text taken by position: the last 4 characters, characters 4-5, the
// first 2. A blank or empty text gives 8 blanks (the main program), or is taken by position like
// any other (the auxiliary and supervisor programs' variant: "" gives "").
enum class BlankDate { EightBlanks, ByPosition };
std::string DmyToYmd(std::string_view dmy, BlankDate blank = BlankDate::EightBlanks);
// The date n days later (earlier for a negative n); with n 0 the text comes back unchanged.
// A text that is not a date gives 8 blanks.
std::string AddDays(std::string_view ymd, int n);
// The last day of the month of a yyyymmdd date.
std::string MonthEnd(std::string_view ymd);

// The week of a date for a week that begins on weekday weekDay1 ("1" Sunday to "7" Saturday;
// blank or "0" read as "6", Friday, as the day names read it).
struct WeekOf {
    std::int16_t DayNo = 0;  // day of the date within its week, 1 to 7
    std::string TransWeek;   // first day of the week
    std::string PrevWeek;    // TransWeek minus 7 days
};
WeekOf WeekOfDate(std::string_view ymd, std::string_view weekDay1);
// The first day of the week of a date.
std::string GetWeekStart(std::string_view ymd, std::string_view weekDay1);

// The daily message's date code of a yyyymmdd date (the cmessage key after the customer): the
// year - 1936, 64 + the month and 64 + the day, each as one character.
std::string MessageDateCode(std::string_view ymd);

// The date reading of a typed entry, without the blank-entry and future-date rules: groups of up
// to two digits for day and month, the rest as the year (below 90: 20xx; 90 to 999: 1900 plus
// it), missing parts from today (yyyymmdd); month, day and 29 February (every fourth year a leap
// year) checked. dd-mm-yyyy, or an empty text when refused.
std::string ParseDate(std::string_view entry, std::string_view todayYmd);

}  // namespace shared
