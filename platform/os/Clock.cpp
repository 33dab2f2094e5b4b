// Local time from the host clock; the fixed moment; sleeping.
#include "platform/os/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/os/Env.h"

namespace os {

std::string DateTime::yyyymmdd() const {
    char buf[16];
    // The remainders bound the digits of each field, so the text fits the buffer whatever the
    // fields hold.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", year % 10000, month % 100, day % 100);
    return buf;
}

double DateTime::secondsSinceMidnight() const {
    return hour * 3600.0 + minute * 60.0 + second + millisecond / 1000.0;
}

std::optional<DateTime> parseDateTime(std::string_view text) {
    // Blanks and T are dropped wherever they stand, so only the count of digits tells a date from
    // a date with a time. Any other character, such as the dashes of 2024-01-05, refuses the text.
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != ' ' && c != 'T')
            return std::nullopt;
    }
    if (digits.size() != 8 && digits.size() != 14) return std::nullopt;
    auto num = [&](std::size_t at, std::size_t n) { return std::stoi(digits.substr(at, n)); };
    DateTime t;
    t.year = num(0, 4), t.month = num(4, 2), t.day = num(6, 2);
    if (digits.size() == 14) t.hour = num(8, 2), t.minute = num(10, 2), t.second = num(12, 2);
    using namespace std::chrono;
    year_month_day ymd{year(t.year), month(static_cast<unsigned>(t.month)),
                       day(static_cast<unsigned>(t.day))};
    // The calendar check knows the length of each month: 20240229 passes, 20230229 does not.
    if (!ymd.ok() || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
    return t;
}

Clock Clock::fromEnvironment() {
    Clock c;
    if (auto t = parseDateTime(env("VIDI_NOW"))) c.set(*t);
    return c;
}

DateTime Clock::now() const {
    if (fixed_) return *fixed_;
    auto now = std::chrono::system_clock::now();
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    // Taken from the same reading as the seconds, so the two cannot fall on different sides of a
    // second's turn.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm tm{};
    ::localtime_r(&secs, &tm);
    DateTime t;
    t.year = tm.tm_year + 1900, t.month = tm.tm_mon + 1, t.day = tm.tm_mday;
    t.hour = tm.tm_hour, t.minute = tm.tm_min, t.second = tm.tm_sec;
    t.millisecond = static_cast<int>(ms.count() < 0 ? 0 : ms.count());
    return t;
}

void Clock::sleep(int milliseconds) {
    if (milliseconds <= 0) return;
    if (!fixed_) return sleepMs(milliseconds);
    using namespace std::chrono;
    // A reference into fixed_, so the assignments at the end move the clock's own moment.
    DateTime& t = *fixed_;
    // Milliseconds since midnight plus the wait, in long long because a long wait could pass the
    // range of int. From 23:59:59.500 a wait of 1000 gives 86400500, which is one whole day and a
    // rest of 500: 00:00:00.500 on the next day.
    const long long ms =
        ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond + milliseconds;
    const long long perDay = 24LL * 3600 * 1000;
    // Whole days are added to a count of days, so the ends of months and years and leap days carry
    // by themselves: one day after 2024-02-28 is 2024-02-29.
    const sys_days day =
        sys_days(year_month_day{year(t.year), month(static_cast<unsigned>(t.month)),
                                std::chrono::day(static_cast<unsigned>(t.day))}) +
        days(ms / perDay);
    const year_month_day ymd(day);
    const long long rest = ms % perDay;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
}

void sleepMs(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace os
