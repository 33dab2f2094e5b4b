// The date procedures that read program state: the main program's typed-date check and the
// week of a date by the current week's first weekday.
#pragma once

#include <string>
#include <string_view>

namespace shared {

class Core;

// The main program's date entry: an empty entry is Today (or an empty text while BlankDateOk is
// set); an impossible date is refused silently; while no report runs and the function is not
// one spared the test, a date in a month after the one in which the current week ends (and not
// before the open periods) is refused with "Cannot enter a future date". dd-mm-yyyy, or an
// empty text when refused.
std::string CheckDate(Core& core, std::string_view entry);

// Sets DayNo, TransWeek and PrevWeek of the core for a date, by the week's WeekDay1.
void SetWeekOf(Core& core, std::string_view ymd);
// The first day of the week of a date, by the week's WeekDay1.
std::string GetWeekStart(const Core& core, std::string_view ymd);

}  // namespace shared
