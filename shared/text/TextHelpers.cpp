// Text and number helpers: fixed-width texts of numbers, codes and money, and their values.
#include "shared/text/TextHelpers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace shared {
namespace {

// Reads numbers out of record text and writes them back at a fixed width. NumVal and DecimalText
// are the two ends of the decimal path; the formatting functions round first, write the digits,
// put surplus blanks or zeros in front and let Right cut the result to its width. ToLong and ToInt
// take a separate path through digitsValue, which knows neither sign nor point.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string spaces(int n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }

// A double held as a whole number within the 64-bit range (not-a-number counts as 0).
std::int64_t toWhole(double v) {
    // Converting a double outside the 64-bit range is undefined in C++, so the value is held at
    // 9.2e18, just inside it. That also keeps the negation in wholeText from overflowing.
    if (std::isnan(v)) return 0;
    constexpr double lim = 9.2e18;
    if (v >= lim) return static_cast<std::int64_t>(lim);
    if (v <= -lim) return -static_cast<std::int64_t>(lim);
    return static_cast<std::int64_t>(v);
}

// "-" or a blank, then the digits of a whole number.
std::string wholeText(double v) {
    std::int64_t n = toWhole(RoundEven(v));
    if (n < 0) return "-" + std::to_string(-n);
    return " " + std::to_string(n);
}

// The value of a text as a double rounded half away from zero at a step of 1/scale, with the
// threshold the money and four-decimal procedures use: below `below`, subtract; else add.
double roundAt(double v, double below, double half, double scale) {
    // With the money arguments 1.239 becomes 1.244 and truncates to 1.24. A value from 0 up to the
    // threshold is subtracted from as well: 0.004 becomes -0.001 and truncates to negative zero,
    // which DecimalText writes as "0".
    v = v < below ? v - half : v + half;
    return std::trunc(v * scale) / scale;
}

}  // namespace

// Builds a cleaned number for from_chars, which accepts neither a leading "+" nor a "d" exponent:
// "1 234.5D2x" is parsed as "1234.5e2" and gives 123450. The sign is kept aside and applied at the
// end.
double NumVal(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!isBlank(c)) s += c;

    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    std::string mant;
    bool point = false, digits = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            mant += s[i];
            digits = true;
        } else if (s[i] == '.' && !point) {
            mant += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    // An exponent counts only when digits follow its letter and sign.
    std::string expo;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string e;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
        std::size_t start = j;
        while (j < s.size() && isDigit(s[j])) e += s[j++];
        // A letter without digits after it is dropped, so "5e-" is 5.
        if (j > start) expo = "e" + e;
    }
    std::string num = mant + expo;
    double v = 0.0;
    auto res = std::from_chars(num.data(), num.data() + num.size(), v);
    // from_chars leaves v untouched in both cases, so the exponent's sign tells them apart:
    // "1e-999" gives 0 and "1e999" the largest double.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the largest value, or 0.
        bool tiny = !expo.empty() && expo[1] == '-';
        v = tiny ? 0.0 : std::numeric_limits<double>::max();
    }
    return neg ? -v : v;
}

std::string DecimalText(double v) {
    if (v == 0.0 || std::isnan(v)) return "0";
    if (std::isinf(v)) v = v < 0 ? -std::numeric_limits<double>::max()
                                 : std::numeric_limits<double>::max();
    // 15 significant digits in scientific form: d.dddddddddddddde[+-]x
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    bool neg = sci[0] == '-';
    if (neg) sci.erase(0, 1);
    std::size_t e = sci.find('e');
    int exp = std::atoi(sci.c_str() + e + 1);
    // The digits are joined without their point, which is placed again from the exponent: 1234.5
    // gives "12345" with exponent 3, hence four integer digits.
    std::string digs = sci.substr(0, 1) + sci.substr(2, e - 2);
    while (digs.size() > 1 && digs.back() == '0') digs.pop_back();
    if (digs == "0") return "0";

    std::string out;
    if (exp >= 0) {
        std::size_t intLen = static_cast<std::size_t>(exp) + 1;
        // Trailing zeros were stripped above, so 1200 arrives as "12" and gets its two zeros back.
        if (digs.size() <= intLen) {
            out = digs + std::string(intLen - digs.size(), '0');
        } else {
            out = digs.substr(0, intLen) + "." + digs.substr(intLen);
        }
    } else {
        // 0.05 has exponent -2, so one zero goes between the point and the "5".
        out = "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digs;
    }
    return neg ? "-" + out : out;
}

double RoundEven(double v) {
    if (!std::isfinite(v)) return v;
    // Rounding down leaves a fraction from 0 up to 1 for negatives too: -2.5 gives -3 and 0.5, and
    // as -3 is odd the result is -2.
    double r = std::floor(v);
    double d = v - r;
    if (d > 0.5) return r + 1;
    if (d < 0.5) return r;
    return std::fmod(r, 2.0) == 0.0 ? r : r + 1;
}

std::string PadRight(std::string_view text, int len) {
    if (len <= 0) return {};
    std::string s(text);
    // One resize does both jobs: it fills a short text with blanks and cuts a long one.
    s.resize(static_cast<std::size_t>(len), ' ');
    return s;
}

std::string PadLeft(std::string_view text, int len) {
    return Right(spaces(len) + Trim(text), len);
}

std::string IntZeroPad(std::string_view text, int len) {
    std::string w = wholeText(NumVal(text));
    if (w[0] == ' ') w.erase(0, 1);
    // With only eight zeros in front, "5" at width 12 comes back as nine characters.
    return Right("00000000" + w, len);
}

std::string IntPadLeft(std::string_view text, int len) {
    return Right(spaces(9) + wholeText(NumVal(text)), len);
}

std::string PadCode(std::string_view text, int len) {
    // "ab" at width 4 becomes "0000AB" and is cut to "00AB".
    return Right("0000" + UCase(Trim(text)), len);
}

std::string FormatMoney(double amount, int len) {
    // A negative length would turn into a huge size in the cast below.
    if (len < 0) len = 0;
    std::string s = DecimalText(roundAt(amount, 0.005, 0.005, 100.0));
    std::size_t pt = s.find('.');
    if (pt == std::string::npos) {
        s += ".00";
    } else if (pt + 2 == s.size()) {
        s += "0";
    }
    // Here the end is lost, not the start: 12345.67 at width 6 gives "12345.".
    if (s.size() > static_cast<std::size_t>(len)) return s.substr(0, static_cast<std::size_t>(len));
    return Right(spaces(16) + s, len);
}

double MoneyValue(double amount, int len) {
    // The rounded cents read back exactly while their text ("-" and the whole part, "." and two
    // decimals) needs no more than len characters; + 0.0: "-0.00" reads back as 0.
    const double v = roundAt(amount, 0.005, 0.005, 100.0) + 0.0;
    double room = 1;  // 10 to the digits the whole part may take
    // Three characters go to the point and decimals, so len 8 gives room 100000. A minus sign
    // takes one more digit, hence the lower bound of -10000.
    for (int i = 3; i < len; ++i) room *= 10;
    if (len >= 5 && v < room && v > -room / 10) return v;
    return NumVal(FormatMoney(amount, len));
}

std::string FormatDec4(std::string_view text, int len) {
    double v = roundAt(NumVal(text), 0.00005, 0.00005, 10000.0);
    std::string s = DecimalText(v);
    std::size_t pt = s.find('.');
    if (pt == std::string::npos) {
        int room = len - static_cast<int>(s.size());
        // Adds only as much of ".0000" as fits: "12" at width 5 becomes "12.00".
        if (room > 0) s += std::string(".0000").substr(0, static_cast<std::size_t>(room));
    } else {
        switch (s.size() - pt - 1) {
            case 1: s += "000"; break;
            case 2:
                // From 1000 up two decimals stay as they are: 1234.25 is not extended, while 12.25
                // becomes "12.2500".
                if (NumVal(s) < 1000) s += "00";
                break;
            case 3: s += "0"; break;
            default: break;
        }
    }
    return Right(spaces(16) + s, len);
}

double RoundCents(double amount) {
    // Unlike roundAt as used for money, the threshold is negative, so -0.005 moves up to 0 instead
    // of down to -0.01.
    amount = amount < -0.005 ? amount - 0.005 : amount + 0.005;
    return std::trunc(amount * 100.0) / 100.0;
}

double FieldVal(std::string_view rec, int col) {
    // substr throws when it starts beyond the end, so a column outside the record reads as 0; a
    // field cut short by the record's end is read as far as it goes.
    if (col < 1 || static_cast<std::size_t>(col) > rec.size()) return 0.0;
    return NumVal(rec.substr(static_cast<std::size_t>(col - 1), 8));
}

namespace {
std::int64_t digitsValue(std::string_view text, std::int64_t max) {
    static constexpr std::string_view kDigits = "123456789";
    std::int64_t n = 0;
    for (char c : Trim(text)) {
        std::size_t p = kDigits.find(c);
        n = n * 10 + (p == std::string_view::npos ? 0 : static_cast<std::int64_t>(p + 1));
        // Checking after each character keeps n far from 64-bit overflow however long the text is;
        // "70000" read by ToInt stops at 32767.
        if (n > max) return max;
    }
    return n;
}
}  // namespace

std::int32_t ToLong(std::string_view text) {
    return static_cast<std::int32_t>(digitsValue(text, std::numeric_limits<std::int32_t>::max()));
}

std::int16_t ToInt(std::string_view text) {
    return static_cast<std::int16_t>(digitsValue(text, std::numeric_limits<std::int16_t>::max()));
}

std::int16_t FilterDigits(std::int16_t& keyAscii) {
    // The key is changed through the reference as well as returned.
    bool pass = keyAscii == 8 || keyAscii == 13 || (keyAscii >= 48 && keyAscii <= 57);
    if (!pass) keyAscii = 0;
    return keyAscii;
}

std::int16_t FilterNumber(std::int16_t& keyAscii) {
    bool pass = keyAscii == 8 || keyAscii == 45 || keyAscii == 46 ||
                (keyAscii >= 48 && keyAscii <= 57);
    if (!pass) keyAscii = 0;
    return keyAscii;
}

// Only the space character is trimmed; tabs and line ends stay, although NumVal skips them.
std::string Trim(std::string_view text) { return RTrim(LTrim(text)); }

std::string LTrim(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(text.substr(i));
}

std::string RTrim(std::string_view text) {
    std::size_t i = text.find_last_not_of(' ');
    return i == std::string_view::npos ? std::string() : std::string(text.substr(0, i + 1));
}

std::string UCase(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Right(std::string_view text, int n) {
    if (n <= 0) return {};
    std::size_t k = static_cast<std::size_t>(n);
    if (k >= text.size()) return std::string(text);
    return std::string(text.substr(text.size() - k));
}

std::vector<std::string> TextLines(std::string_view text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Only one carriage return is removed, so any before it remains part of the line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.emplace_back(line);
        // Without a final line feed this lands past the end and stops the loop.
        at = end + 1;
    }
    return out;
}

}  // namespace shared
