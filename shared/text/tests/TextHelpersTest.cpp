// Text and number helpers: widths, cut sides, rounding and odd input.
#include "shared/text/TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "shared/text/FieldLimits.h"

using namespace shared;

namespace {

// Table-driven checks of the helpers that turn text and numbers into fixed-width fields and back.
// Each test walks a list of inputs with their exact expected results, so a changed pad, cut side
// or rounding rule fails on a named or printed case. The money tests lean on one another:
// MoneyValue must equal what NumVal reads from the text FormatMoney writes, including the loss
// when that text is cut. The last test covers the largest and smallest value a field of given
// width and decimals can hold, and the wording that refuses the rest.
struct TextCase {
    const char* name;
    // The padding helpers share this signature, which lets one table drive them all; a helper with
    // other parameters needs its own test.
    std::string (*fn)(std::string_view, int);
    std::string in;
    int len;
    std::string want;
};

TEST(TextHelpers, PaddingAndCutting) {
    // The cases pin where the helpers differ. PadRight cuts the end, PadLeft the start. IntZeroPad
    // sends a tie to the even number (12.5 to 012, 13.5 to 014), while FormatDec4 takes 0.00005 up
    // to 0.0001. A very wide request is not always filled: IntZeroPad asked for 12 gives nine
    // characters.
    const std::vector<TextCase> cases = {
        {"PadRight short", PadRight, "ab", 4, "ab  "},
        {"PadRight long cuts end", PadRight, "abcdef", 3, "abc"},
        {"PadRight empty", PadRight, "", 3, "   "},
        {"PadRight len 0", PadRight, "ab", 0, ""},
        {"PadLeft trims", PadLeft, " 12 ", 5, "   12"},
        {"PadLeft long cuts start", PadLeft, "abcdef", 3, "def"},
        {"PadLeft empty", PadLeft, "", 2, "  "},
        {"PadLeft len 0", PadLeft, "ab", 0, ""},
        {"IntZeroPad 7", IntZeroPad, "7", 4, "0007"},
        {"IntZeroPad half to even", IntZeroPad, "12.5", 3, "012"},
        {"IntZeroPad 13.5 up", IntZeroPad, "13.5", 3, "014"},
        {"IntZeroPad negative", IntZeroPad, "-5", 4, "00-5"},
        {"IntZeroPad letters", IntZeroPad, "abc", 3, "000"},
        {"IntZeroPad wide", IntZeroPad, "7", 12, "000000007"},
        {"IntPadLeft 7", IntPadLeft, "7", 4, "   7"},
        {"IntPadLeft cut start", IntPadLeft, "123456", 4, "3456"},
        {"IntPadLeft empty", IntPadLeft, "", 7, "      0"},
        {"IntPadLeft negative", IntPadLeft, "-12", 5, "  -12"},
        {"IntPadLeft 2.5 even", IntPadLeft, "2.5", 3, "  2"},
        {"IntPadLeft wide", IntPadLeft, "1", 15, "          1"},
        {"PadCode", PadCode, " a1", 4, "00A1"},
        {"PadCode cut start", PadCode, "12345", 4, "2345"},
        {"PadCode empty", PadCode, "", 4, "0000"},
        {"PadCode four zeros at most", PadCode, "abc", 6, "000ABC"},
        {"FormatDec4 2.5", FormatDec4, "2.5", 9, "   2.5000"},
        {"FormatDec4 1234.5", FormatDec4, "1234.5", 10, " 1234.5000"},
        {"FormatDec4 two decimals from 1000", FormatDec4, "1234.56", 9, "  1234.56"},
        {"FormatDec4 two decimals below 1000", FormatDec4, "999.99", 9, " 999.9900"},
        {"FormatDec4 no point, fits", FormatDec4, "7", 4, "7.00"},
        {"FormatDec4 letters", FormatDec4, "abc", 8, "  0.0000"},
        {"FormatDec4 full width", FormatDec4, "123456", 6, "123456"},
        {"FormatDec4 cut start", FormatDec4, "1234.5", 6, "4.5000"},
        {"FormatDec4 rounds half up", FormatDec4, "0.00005", 8, "  0.0001"},
        {"FormatDec4 negative", FormatDec4, "-2.5", 8, " -2.5000"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fn(c.in, c.len), c.want) << c.name;
}

TEST(TextHelpers, TextLinesDropTheirLineEndsAndKeepEmptyLines) {
    using Lines = std::vector<std::string>;
    // A line end closes a line and does not open another, so "a\n" is one line, while "\r\n" alone
    // is one empty line and empty text is none. A carriage return is dropped only in front of a
    // line feed.
    const std::vector<std::pair<std::string, Lines>> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\rb\n", {"a\rb"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(shared::TextLines(text), lines) << text;
}

TEST(TextHelpers, FormatMoney) {
    struct Case {
        double amount;
        int len;
        std::string want;
    };
    // Halves go away from zero, so -0.125 gives -0.13. 2.675 gives 2.68 although its nearest
    // double also lies below it: times 100 it comes to exactly 267.5 in double arithmetic, while
    // 1.005 comes to just under 100.5. Rounding the exact binary value instead would break that
    // case. Text too long loses its end, and width 30 yields only 20 characters.
    const std::vector<Case> cases = {
        {2.5, 8, "    2.50"},
        {1234, 8, " 1234.00"},
        {-0.125, 7, "  -0.13"},
        {0.004, 6, "  0.00"},
        {123456.78, 6, "123456"},
        {0, 6, "  0.00"},
        {-0.001, 6, "  0.00"},  // rounds to zero from below: no sign
        {0.005, 6, "  0.01"},
        {-0.005, 6, " -0.01"},
        {12.3, 4, "12.3"},  // completed to 12.30, then cut at the end
        {1, 30, std::string(16, ' ') + "1.00"},
        {1.005, 8, "    1.00"},  // the double nearest 1.005 lies below it
        {2.675, 8, "    2.68"},
        {-1234.567, 10, "  -1234.57"},
        {0.1 + 0.2, 8, "    0.30"},
        {99999.995, 9, "100000.00"},
        {-12345678.9, 10, "-12345678."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMoney(c.amount, c.len), c.want) << c.amount << " width " << c.len;
}

TEST(TextHelpers, RoundCents) {
    EXPECT_EQ(RoundCents(1.005), 1.0);
    EXPECT_EQ(RoundCents(2.675), 2.68);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so this line does not settle the sign of the zero.
    EXPECT_EQ(RoundCents(-0.005), 0.0);  // unlike FormatMoney's -0.01
    EXPECT_EQ(RoundCents(-0.006), -0.01);
    // Times 100 this comes to slightly below -234.5 as a double, past the half, hence -2.35;
    // -0.005 comes to exactly -0.5 and goes up to zero.
    EXPECT_EQ(RoundCents(-2.345), -2.35);
    EXPECT_EQ(RoundCents(10.0), 10.0);
}

TEST(TextHelpers, MoneyValueIsWhatTheMoneyTextReadsBackAs) {
    struct Case {
        double amount;
        double want;
    };
    // With width 8 the cut changes the number: 123456.785 is written "123456.79", cut to
    // "123456.7" and read back as 123456.7. From nine whole digits on, a digit of the amount
    // itself is lost.
    const std::vector<Case> cases = {
        {1.005, 1.00},  // the double nearest 1.005 lies below it
        {2.675, 2.68},
        {0.005, 0.01},
        {-0.005, -0.01},  // unlike RoundCents
        {-0.001, 0},
        {-2.345, -2.35},
        {99999.99, 99999.99},
        {99999.995, 100000},  // "100000.00" cut to "100000.0"
        {123456.785, 123456.7},
        {-9999.994, -9999.99},
        {-9999.995, -10000},  // "-10000.00" cut to "-10000.0"
        {-12345.675, -12345.6},
        {12345678.9, 12345678},
        {123456789.5, 12345678},  // the end is cut
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyValue(c.amount, 8), c.want) << c.amount;
        // The fixed value above pins the result; this ties it to the text route, so changing the
        // rounding or cut in only one of them fails.
        EXPECT_EQ(MoneyValue(c.amount, 8), NumVal(FormatMoney(c.amount, 8))) << c.amount;
    }
    // The table cannot show this, because -0.0 compares equal to 0.
    EXPECT_FALSE(std::signbit(MoneyValue(-0.001, 8)));  // "0.00" reads back as +0

    // Every half cent around zero and around the widths where the text is cut, bit for bit.
    auto same = [](double a) {
        const double text = NumVal(FormatMoney(a, 8)), number = MoneyValue(a, 8);
        return text == number && std::signbit(text) == std::signbit(number);
    };
    // The bounds count half cents: -20 to 20, then -10002 to -9998 and 99998 to 100002, where the
    // text grows from eight characters to nine.
    for (const auto& [from, to] : {std::pair{-4000, 4000}, {-2000400, -1999600}, {19999600, 20000400}})
        for (int k = from; k <= to; ++k) {
            // An odd k lands on a half cent (k = 1 is 0.005); the 1e-9 steps below test just to
            // either side of it.
            const double a = k / 200.0;
            // ASSERT ends the test at the first mismatch instead of reporting thousands.
            ASSERT_TRUE(same(a)) << a;
            ASSERT_TRUE(same(a + 1e-9)) << a;
            ASSERT_TRUE(same(a - 1e-9)) << a;
        }
    // Other widths: the boundaries move with the width.
    for (int len : {5, 6, 10, 12})
        for (double a : {-99.995, -9.995, 999.995, 9999.995, 99999.995, -999999.995, 9999999.995})
            EXPECT_EQ(MoneyValue(a, len), NumVal(FormatMoney(a, len))) << a << " width " << len;
}

TEST(TextHelpers, NumericValueAndFieldVal) {
    struct Case {
        std::string text;
        double want;
    };
    // Blanks are skipped even inside a number, and reading stops at the first character that
    // cannot continue it: "1.2.3" gives 1.2. An exponent counts only with digits after it, so
    // "1e+" is 1. An overflow is held at the largest double.
    const std::vector<Case> cases = {
        {"", 0},          {"   ", 0},        {"abc", 0},        {"  12.50", 12.5},
        {"1 234.00", 1234}, {"-1.5", -1.5},   {"+3", 3},         {"- 2", -2},
        {"1.2.3", 1.2},   {"12a4", 12},      {"1e3", 1000},     {"2.5E-1", 0.25},
        {"1e", 1},        {"1e+", 1},        {".5", 0.5},       {"5.", 5},
        {"-", 0},         {".", 0},          {"1e999", 1.7976931348623157e308},
    };
    for (const auto& c : cases) EXPECT_EQ(NumVal(c.text), c.want) << '"' << c.text << '"';

    // Positions count from 1 and a field is eight characters: 2 to 9 hold "   12.50", 18 to 25
    // hold "1 234.00", and only "99" is left from 26.
    std::string rec = "X   12.50        1 234.0099";
    EXPECT_EQ(FieldVal(rec, 2), 12.5);
    EXPECT_EQ(FieldVal(rec, 10), 0);  // 8 blanks
    EXPECT_EQ(FieldVal(rec, 18), 1234);
    EXPECT_EQ(FieldVal(rec, 26), 99);  // fewer than 8 at the end
    EXPECT_EQ(FieldVal(rec, 28), 0);   // beyond the end
    EXPECT_EQ(FieldVal(rec, 0), 0);
}

TEST(TextHelpers, DecimalText) {
    EXPECT_EQ(DecimalText(3), "3");
    EXPECT_EQ(DecimalText(2.5), "2.5");
    EXPECT_EQ(DecimalText(0.05), "0.05");
    EXPECT_EQ(DecimalText(-1.2), "-1.2");
    EXPECT_EQ(DecimalText(1234.56), "1234.56");
    EXPECT_EQ(DecimalText(-0.0), "0");
    EXPECT_EQ(DecimalText(0.1 + 0.2), "0.3");  // 15 significant digits
    // Sixteen digits are written out in full, without an exponent.
    EXPECT_EQ(DecimalText(1e15), "1000000000000000");
}

TEST(TextHelpers, ToIntAndToLong) {
    struct Case {
        std::string text;
        std::int32_t want;
    };
    // Unlike NumVal, a character that is no digit counts as a zero in its place: "12a4" gives 1204
    // and "1-5" gives 105. A leading sign therefore vanishes, and "-5" gives 5. Outer blanks do
    // not count, or " 7 " would be 70.
    const std::vector<Case> cases = {
        {"0042", 42}, {" 7 ", 7}, {"1-5", 105}, {"", 0},     {"a", 0},
        {"12a4", 1204}, {"-5", 5}, {"+5", 5},    {"1 2", 102}, {"0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToInt(c.text), c.want) << '"' << c.text << '"';
        EXPECT_EQ(ToLong(c.text), c.want) << '"' << c.text << '"';
    }
    // Beyond their width they hold at the largest value instead of wrapping to a negative one.
    EXPECT_EQ(ToInt("32767"), 32767);
    // 40000 exceeds 16 bits but fits 32, so only ToInt is held here.
    EXPECT_EQ(ToInt("40000"), 32767);
    EXPECT_EQ(ToLong("40000"), 40000);
    EXPECT_EQ(ToLong("99999999999"), 2147483647);
}

TEST(TextHelpers, KeyFilters) {
    for (int k = 0; k < 256; ++k) {
        std::int16_t key = static_cast<std::int16_t>(k);
        bool digit = k >= '0' && k <= '9';
        // 8 is backspace and 13 is Enter. The digit filter lets both through; the number filter
        // below turns Enter into 0.
        bool wantDigits = digit || k == 8 || k == 13;
        EXPECT_EQ(FilterDigits(key), wantDigits ? k : 0) << k;
        EXPECT_EQ(key, wantDigits ? k : 0) << k;
        // The filter changes its argument as well as returning the result, so the key must be set
        // again before the second filter.
        key = static_cast<std::int16_t>(k);
        bool wantNumber = digit || k == 8 || k == '-' || k == '.';
        EXPECT_EQ(FilterNumber(key), wantNumber ? k : 0) << k;
        EXPECT_EQ(key, wantNumber ? k : 0) << k;
    }
}

}  // namespace

// The limits of a record's number field, and the refusal of a value beyond them by name.
TEST(FieldLimits, TheLimitsOfAFieldAndTheRefusalThatNamesThem) {
    // An empty refusal means the value is accepted. The limits follow from the characters
    // available: width 8 with 2 decimals leaves five digits before the point, so 99999.99, and a
    // minus sign takes one of them, so -9999.99. At width 1 the sign leaves no digit, which makes
    // the minimum 0.
    struct Case {
        int width, decimals;
        double value;
        const char* refusal;
    } cases[] = {
        {8, 2, 99999.99, ""},
        {8, 2, 99999.994, ""},  // rounds to the field's cents
        {8, 2, 99999.995, "Amount cannot be more than 99999.99!"},
        {8, 2, 99999999, "Amount cannot be more than 99999.99!"},
        {8, 2, -9999.99, ""},
        {8, 2, -10000, "Amount cannot be less than -9999.99!"},
        {8, 4, 999.9999, ""},
        {8, 4, 1000, "Amount cannot be more than 999.9999!"},
        {8, 4, -100, "Amount cannot be less than -99.9999!"},
        {5, 0, 99999, ""},
        {5, 0, 100000, "Amount cannot be more than 99999!"},
        {5, 0, -9999, ""},
        {1, 0, -1, "Amount cannot be less than 0!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shared::OverFieldLimit("Amount", c.value, {c.width, c.decimals}), c.refusal)
            << c.width << "," << c.decimals << " " << c.value;
    // The limits are compared within a few units of the last place, so they need not match the
    // literal bit for bit.
    EXPECT_DOUBLE_EQ(shared::FieldMax({8, 2}), 99999.99);
    EXPECT_DOUBLE_EQ(shared::FieldMin({10, 2}), -999999.99);
}
