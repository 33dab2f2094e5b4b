// The date and the time of day, from one clock object that the program state owns.
// It follows the host's local time unless it is set to a fixed moment, which then stands
// still (tests and scripted runs use this to run the daily start-up on any date). A scripted
// run sets it through the environment variable VIDI_NOW ("yyyymmdd" or "yyyymmdd hhmmss").
// sleepMs() pauses the calling thread; it does not move a fixed clock. Clock::sleep() waits
// through the clock: a fixed clock moves on by the time instead, so tests and scripts never wait.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

struct DateTime {
    int year = 2000, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    // "yyyymmdd": the form the programs store dates in.
    std::string yyyymmdd() const;
    // Seconds since midnight, with the milliseconds as the fraction.
    double secondsSinceMidnight() const;
    bool operator==(const DateTime&) const = default;
};

// Reads "yyyymmdd" or "yyyymmdd hhmmss" (also "yyyymmddhhmmss"); nothing when malformed or not a
// real date.
std::optional<DateTime> parseDateTime(std::string_view text);

class Clock {
  public:
    Clock() = default;
    explicit Clock(const DateTime& fixed) : fixed_(fixed) {}
    // A clock fixed at VIDI_NOW when that is set and valid, otherwise following the system.
    static Clock fromEnvironment();

    DateTime now() const;
    void set(const DateTime& fixed) { fixed_ = fixed; }
    void follow() { fixed_.reset(); }
    bool isFixed() const { return fixed_.has_value(); }
    // Waits the milliseconds (nothing for 0 or less): a following clock pauses the thread, a
    // fixed clock moves its moment on by that much and returns at once.
    void sleep(int milliseconds);

  private:
    std::optional<DateTime> fixed_;
};

void sleepMs(int milliseconds);

}  // namespace os
