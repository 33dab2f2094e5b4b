// The small steps of invoice and docket totals: money text rounded to five cents where the firm
// rounds so, the tax marker beside an amount and the supply note under the totals. Read only the
// configuration (RoundTo5c, GstMode); no table or file.
#pragma once

#include <string>

#include "shared/records/Config.h"

namespace shared {

// FormatMoney(amount, width), and with RoundTo5c "1" that amount brought to a multiple of five
// cents by the last digit of the text: 1 and 6 down one cent, 2 and 7 down two, 3 and 8 up two,
// 4 and 9 up one. A negative amount is rounded as its absolute value and keeps its sign, so
// -12.33 gives -12.35. Exactly width characters.
std::string Round5c(const ConfigRecords& cfg, double amount, int width);

// "*" when the value is not 0, else " ".
std::string TaxMark(double value);

// "(*) Supply Includes G.S.T." (GstMode "1") or "(*) Supply Includes Tax" when the value is not
// 0; one blank when it is 0.
std::string TaxNote(const ConfigRecords& cfg, double value);

}  // namespace shared
