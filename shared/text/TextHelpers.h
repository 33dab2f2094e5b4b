// Text and number helpers: every field of a record is fixed-width text, so numbers go to text of
// an exact width and back through these procedures. Each one fixes its width, the side it cuts
// when the text is too long, its rounding (money: half away from zero; whole numbers: half to
// even) and what blank or non-numeric input gives. None of them touches program state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shared {

// The numeric value of a text: blanks anywhere are ignored; then an optional sign, digits with at
// most one "." (always the point) and an optional exponent; reading stops at the first other
// character. A text without digits is 0.
double NumVal(std::string_view text);

// The decimal text of a number: "-" when negative, the integer part ("0" when it is 0), and the
// fraction without trailing zeros when there is one; at most 15 significant digits; zero is "0".
std::string DecimalText(double v);

// Rounds to a whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundEven(double v);

// Text followed by blanks, cut at the end: exactly len characters.
std::string PadRight(std::string_view text, int len);
// Text trimmed of blanks, right-justified in blanks, cut at the start: exactly len characters.
std::string PadLeft(std::string_view text, int len);
// The value rounded to a whole number, behind up to eight zeros ("00-5" for -5 in width 4);
// the start is cut. At most len characters.
std::string IntZeroPad(std::string_view text, int len);
// The value rounded to a whole number, right-justified in blanks; the start is cut.
std::string IntPadLeft(std::string_view text, int len);
// A code upper-cased and trimmed, behind up to four zeros; the start is cut.
std::string PadCode(std::string_view text, int len);
// Money: rounded to cents half away from zero, two decimals, right-justified in blanks; a text
// longer than len keeps its first len characters (the end is cut).
std::string FormatMoney(double amount, int len);
// What FormatMoney(amount, len) reads back as (NumVal), worked without the text where it fits:
// the amount rounded to cents, or a longer text's first len characters.
double MoneyValue(double amount, int len);
// Four decimals for litres, crates and unit prices, right-justified; the start is cut.
std::string FormatDec4(std::string_view text, int len);
// Rounds to cents, half away from zero (exactly -0.005 gives 0).
double RoundCents(double amount);
// The numeric value of the 8 characters from 1-based column col of a record.
double FieldVal(std::string_view rec, int col);
// Digit texts to integers: trimmed, then each character adds its position in "123456789", so
// anything but "1".."9" counts as 0 ("1-5" is 105). A value beyond the type's range holds at its
// largest value.
std::int32_t ToLong(std::string_view text);
std::int16_t ToInt(std::string_view text);

// Keystroke filters of numeric boxes: a refused key becomes 0, which drops it. Both return the
// key code as it leaves. FilterDigits passes Backspace, Enter and digits; FilterNumber passes
// Backspace, "-", "." and digits.
std::int16_t FilterDigits(std::int16_t& keyAscii);
std::int16_t FilterNumber(std::int16_t& keyAscii);

// Blanks trimmed from both ends, from the start, from the end.
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
// ASCII letters upper-cased.
std::string UCase(std::string_view text);
// The last n characters (all of them when shorter).
std::string Right(std::string_view text, int n);
// The lines of a text without their line ends ("\n" or "\r\n"); a last line end adds no empty
// line. Empty lines are kept, so a line's place is its number.
std::vector<std::string> TextLines(std::string_view text);

}  // namespace shared
