// The supervisor's own date procedures. Where one behaves as the main program's, the shared one
// is used under the same name.
#pragma once

#include <string>
#include <string_view>

#include "shared/records/DateEntry.h"
#include "shared/text/DateHelpers.h"

namespace keldra {

class State;

// Unlike the main program's: an empty or blank entry gives "", and there is no future-date
// test and no message. Otherwise the same reading (dd-mm-yyyy, or "" when refused).
std::string CheckDate(const State& st, std::string_view entry);

// Unlike the main program's: no blank test, the text is taken by position (last 4, characters
// 4-5, first 2), so 10 blanks give 8 blanks and "" gives "".
std::string DmyToYmd(std::string_view dmy);

// The same as the main program's.
using shared::AddDays;
using shared::YmdToDmy;

}  // namespace keldra
