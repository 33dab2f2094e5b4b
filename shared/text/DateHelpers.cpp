// Date and week helpers: day numbers, the two text forms of a date, adding days, the delivery
// week of a date and the reading of a typed date.
#include "shared/text/DateHelpers.h"

#include "platform/xbase/Engine.h"
#include "shared/text/TextHelpers.h"

namespace shared {
namespace {

// Converts dates between their text forms and the engine's day numbers, so that weeks and added
// days are plain integer arithmetic written back as text. Day number 0 marks an invalid date, and
// AddDays and WeekOfDate answer it with 8 blanks before any arithmetic. ParseDate does not use the
// engine: it builds dd-mm-yyyy piece by piece and checks it against its own month table.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string two(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// Days in each month for the check of a typed date; February counts 29.
constexpr std::string_view kMonthDays = " 312931303130313130313031";

// The weekday digit as a number; blank or "0" is Friday.
int weekStartDay(std::string_view weekDay1) {
    int w = ToInt(weekDay1);
    return w >= 1 && w <= 7 ? w : 6;
}

}  // namespace

std::int32_t DayNumber(std::string_view ymd) {
    return static_cast<std::int32_t>(xb::dayNumber(ymd));
}

std::string YmdOfDay(std::int32_t day) { return xb::dateText(day); }

int DayOfWeek(std::string_view ymd) { return xb::weekday(ymd); }

std::string YmdToDmy(std::string_view ymd) {
    if (RTrim(ymd).empty()) return std::string(10, ' ');
    std::string s = PadRight(ymd, 8);
    return s.substr(6, 2) + "-" + s.substr(4, 2) + "-" + s.substr(0, 4);
}

std::string DmyToYmd(std::string_view dmy, BlankDate blank) {
    if (blank == BlankDate::EightBlanks && Trim(dmy).empty()) return std::string(8, ' ');
    // By position: the last 4 characters, characters 4-5, the first 2 characters.
    std::string s(dmy);
    // Taking characters from position 3 needs at least that many, or substr throws; shorter texts
    // get no month part.
    std::string mid = s.size() >= 4 ? s.substr(3, 2) : std::string();
    return Right(s, 4) + mid + s.substr(0, 2);
}

std::string MessageDateCode(std::string_view ymd) {
    const auto part = [&ymd](std::size_t at, std::size_t n) {
        return ToInt(at < ymd.size() ? ymd.substr(at, n) : std::string_view());
    };
    return {static_cast<char>(part(0, 4) - 1936), static_cast<char>(part(4, 2) + 64),
            static_cast<char>(part(6, 2) + 64)};
}

std::string AddDays(std::string_view ymd, int n) {
    // This comes before the date check, so even a text that is no date returns unchanged.
    if (n == 0) return std::string(ymd);
    std::int32_t day = DayNumber(ymd);
    if (day == 0) return std::string(8, ' ');
    return YmdOfDay(day + n);
}

WeekOf WeekOfDate(std::string_view ymd, std::string_view weekDay1) {
    WeekOf w;
    std::int32_t dn = DayNumber(ymd);
    // DayNo keeps its default 0 here, which no valid date gives.
    if (dn == 0) {
        w.TransWeek = w.PrevWeek = std::string(8, ' ');
        return w;
    }
    // Thursday (5) in a week from Friday (6) gives -1, wrapped to 6: DayNo is 7 and the week began
    // 6 days earlier.
    int gap = DayOfWeek(ymd) - weekStartDay(weekDay1);
    if (gap < 0) gap += 7;
    w.DayNo = static_cast<std::int16_t>(gap + 1);
    w.TransWeek = YmdOfDay(dn - gap);
    w.PrevWeek = YmdOfDay(dn - gap - 7);
    return w;
}

std::string GetWeekStart(std::string_view ymd, std::string_view weekDay1) {
    return WeekOfDate(ymd, weekDay1).TransWeek;
}

std::string ParseDate(std::string_view entry, std::string_view todayYmd) {
    std::string s = Trim(entry);
    std::string p;
    std::size_t i = 0;
    while (i < s.size()) {
        int v = 0, k = 0;
        // Stopping after two digits lets "050324" split without separators. An entry that starts
        // with another character yields "00" here and fails the day check.
        while (i < s.size() && k < 2 && isDigit(s[i])) {
            v = v * 10 + (s[i] - '0');
            ++i, ++k;
        }
        p += two(v);
        while (i < s.size() && !isDigit(s[i])) ++i;
        // The dash is added only when another group follows, so p ends the loop at length 0, 2, 5
        // or 10.
        if (i < s.size()) p += "-";
        if (p.size() == 6) {
            // Everything left is the year.
            double y = RoundEven(NumVal(s.substr(i)));
            if (y < 90) {
                y += 2000;
            } else if (y < 1000) {
                y += 1900;
            }
            p += Right(IntPadLeft(DecimalText(y), 12), 4);
            break;
        }
    }
    // Missing parts come from today.
    std::string today = PadRight(todayYmd, 8);
    // The length is taken once, before anything is appended: "5" gives 2 and so receives both
    // month and year.
    std::size_t n = p.size();
    if (n < 1) p = today.substr(6, 2);
    if (n < 4) p += "-" + today.substr(4, 2);
    if (n < 7) p += "-" + today.substr(0, 4);

    int day = ToInt(p.substr(0, 2));
    int month = ToInt(p.substr(3, 2));
    int year = ToInt(Right(p, 4));
    if (month < 1 || month > 12) return {};
    // The leading blank in the table puts month m at 2 * m - 1: month 4 reads "30" at position 7.
    int len = ToInt(kMonthDays.substr(static_cast<std::size_t>(2 * month - 1), 2));
    if (day < 1 || day > len) return {};
    if (month == 2 && day == 29 && year % 4 != 0) return {};
    return p.substr(0, 10);
}

std::string MonthEnd(std::string_view ymd) {
    int y = ToInt(ymd.substr(0, 4));
    // Steps back one day from the first of the next month: 202412 becomes 20250101, then 20241231.
    int m = ToInt(ymd.substr(4, 2)) + 1;
    if (m > 12) {
        m = 1;
        ++y;
    }
    return AddDays(IntZeroPad(std::to_string(y), 4) + IntZeroPad(std::to_string(m), 2) + "01", -1);
}

}  // namespace shared
