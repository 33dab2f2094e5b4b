// Day numbers as xBase engines count them (Julian day numbers: 1 January 1970 is 2440588),
// weekdays 1 Sunday to 7 Saturday, and day names.
#include "platform/xbase/Engine.h"

namespace xb {

namespace {

// Only the first 8 characters count; longer text passes and its tail is ignored. Blanks fail here.
bool digits(std::string_view s) {
    if (s.size() < 8) return false;
    for (int i = 0; i < 8; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

int num(std::string_view s, int from, int len) {
    int v = 0;
    for (int i = from; i < from + len; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};

}  // namespace

long dayNumber(std::string_view s) {
    if (!digits(s)) return 0;
    int y = num(s, 0, 4), m = num(s, 4, 2), d = num(s, 6, 2);
    static constexpr int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month range is tested before len[m - 1] is read. The leap test adds 1 as a bool, giving
    // February 29 days.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > len[m - 1] + (m == 2 && leap(y))) return 0;
    // Gregorian calendar to Julian day number.
    long a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    // Years are counted from March, putting the leap day last. For 19700101, a = 1, yy = 6769 and
    // mm = 10, so the sum is 1 + 306 + 2470685 + 1692 - 67 + 16 - 32045 = 2440588.
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

std::string dateText(long day) {
    if (day < 1) return std::string(8, ' ');
    // The inverse of dayNumber: b counts centuries, d years within them and m months from March.
    long a = day + 32044, b = (4 * a + 3) / 146097, c = a - 146097 * b / 4;
    long d = (4 * c + 3) / 1461, e = c - 1461 * d / 4, m = (5 * e + 2) / 153;
    long dd = e - (153 * m + 2) / 5 + 1, mm = m + 3 - 12 * (m / 10),
         yy = 100 * b + d - 4800 + m / 10;
    // Keeps the year within the four digits the text has room for.
    if (yy < 1 || yy > 9999) return std::string(8, ' ');
    std::string out(8, '0');
    long v = yy * 10000 + mm * 100 + dd;
    for (int i = 7; i >= 0; --i, v /= 10) out[i] = static_cast<char>('0' + v % 10);
    return out;
}

int weekday(std::string_view s) {
    long n = dayNumber(s);
    // Day 2440588 gives 2440589 % 7 = 4, plus 1 is 5, Thursday. Adding 1 keeps 0 free for an
    // impossible date.
    return n ? static_cast<int>((n + 1) % 7) + 1 : 0;
}

std::string dayName(std::string_view s) {
    int w = weekday(s);
    return w ? kDayNames[w - 1] : "";
}

}  // namespace xb
