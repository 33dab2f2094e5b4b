// The auxiliary program's own text procedures: its date entry, its four-decimal numbers and the
// zero-filled money of the processor files. The other text and date procedures (PadLeft,
// FormatMoney, DmyToYmd taken by position ...) are the shared ones.
#pragma once

#include <string>
#include <string_view>

namespace pellmar {

class State;

// Unlike the main program's: the clock's date at the call (tomorrow while PickedCode is "next"
// and FuncCode is 49) completes the entry, a blank entry gives that date, and there is no future
// test and no message. dd-mm-yyyy, or "" for an entry that is not a date.
std::string CheckDate(const State& s, std::string_view entry);

// Unlike the main program's: a value of 1000 or more with two decimals is completed to four
// like any other.
std::string FormatDec4(std::string_view number, int len);

// FormatMoney right-justified in zeros instead of blanks (the zeros before a minus sign):
// 12.5 in 10 gives "0000012.50", -12.5 in 9 "000-12.50".
std::string FormatMoneyZ(double amount, int len);

}  // namespace pellmar
