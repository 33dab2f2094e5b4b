// The date procedures that read program state: the main program's typed-date check with its
// future-month test, and the week of a date by the current week's first weekday.
#include "platform/forms/Runtime.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace shared {

std::string CheckDate(Core& core, std::string_view entry) {
    if (LTrim(entry).empty() && core.BlankDateOk != 0) return {};
    std::string p = ParseDate(entry, core.Today);
    if (p.empty()) return p;

    // Discounts, customer orders, supplier orders, product prices and group contract prices
    // take dates in any month.
    const int f = core.FuncCode;
    const bool spared = f == 17 || f == 18 || f == 27 || f == 43 || f == 100;
    if (core.ReportNo == 0 && !spared) {
        std::int32_t k = static_cast<std::int32_t>(ToInt(Right(p, 4))) * 12 + ToInt(p.substr(3, 2));
        if (k >= core.OpenPeriod && k > core.WEPeriod) {
            forms::MsgBox(core.Rt, "Cannot enter a future date", forms::vbOKOnly);
            return {};
        }
    }
    return p;
}

void SetWeekOf(Core& core, std::string_view ymd) {
    WeekOf w = WeekOfDate(ymd, core.WeekRec.WeekDay1);
    core.DayNo = w.DayNo;
    core.TransWeek = w.TransWeek;
    core.PrevWeek = w.PrevWeek;
}

std::string GetWeekStart(const Core& core, std::string_view ymd) {
    return GetWeekStart(ymd, core.WeekRec.WeekDay1);
}

}  // namespace shared
