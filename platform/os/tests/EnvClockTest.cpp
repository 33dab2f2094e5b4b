/*
 * Checks lookup of environment variables in any letter case, and a clock that either stands at a
 * fixed moment or follows the real time. The variables are set in the test process itself, which
 * shares one environment among its tests, so VIDI_NOW is unset as the last step of the test that
 * uses it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/os/Clock.h"
#include "platform/os/Env.h"

namespace {

TEST(Env, NamesMatchInAnyCase) {
    ::setenv("KVENV", "/data/firm/", 1);
    EXPECT_EQ(os::env("KVENV"), "/data/firm/");
    EXPECT_EQ(os::env("kvenv"), "/data/firm/");
    EXPECT_EQ(os::env("KvEnV"), "/data/firm/");
    ::unsetenv("KVENV");
    ::setenv("hh", "c:\\vidi32\\xfer\\", 1);
    EXPECT_EQ(os::env("HH"), "c:\\vidi32\\xfer\\");
    ::setenv("HH", "exact", 1);
    EXPECT_EQ(os::env("HH"), "exact");  // an exact match wins
    ::setenv("EMPTYVAR", "", 1);
    EXPECT_TRUE(os::findEnv("emptyvar").has_value());
    EXPECT_FALSE(os::findEnv("NO_SUCH_VAR_VIDI").has_value());
    // An unset name reads as an empty string here, so a caller that must tell it from a variable
    // set to nothing needs findEnv.
    EXPECT_EQ(os::env("NO_SUCH_VAR_VIDI"), "");
    EXPECT_FALSE(os::findEnv("").has_value());
}

TEST(Clock, FixedMomentStandsStillUntilReleased) {
    os::Clock c(os::DateTime{2025, 2, 28, 23, 59, 30, 500});
    EXPECT_TRUE(c.isFixed());
    EXPECT_EQ(c.now().yyyymmdd(), "20250228");
    // 23 h, 59 min and 30 s are 82800 + 3540 + 30 = 86370 seconds; the 500 ms add the half.
    EXPECT_DOUBLE_EQ(c.now().secondsSinceMidnight(), 86370.5);
    os::sleepMs(2);
    EXPECT_EQ(c.now(), (os::DateTime{2025, 2, 28, 23, 59, 30, 500}));
    c.follow();
    EXPECT_FALSE(c.isFixed());
    EXPECT_GE(c.now().year, 2024);
    os::Clock other;  // each program state has its own
    other.set(os::DateTime{2030, 1, 1});
    EXPECT_FALSE(c.isFixed());
}

TEST(Clock, SleepMovesAFixedClockOnWithoutWaiting) {
    os::Clock c(os::DateTime{2024, 2, 28, 23, 59, 58, 700});
    c.sleep(0);
    c.sleep(-5);
    EXPECT_EQ(c.now(), (os::DateTime{2024, 2, 28, 23, 59, 58, 700}));
    // 58.7 s + 2.5 s = 61.2 s, which carries through minute, hour and day to 00:00:01.200.
    c.sleep(2500);  // past midnight into the leap day
    EXPECT_EQ(c.now(), (os::DateTime{2024, 2, 29, 0, 0, 1, 200}));
    c.sleep(86400000);
    EXPECT_EQ(c.now(), (os::DateTime{2024, 3, 1, 0, 0, 1, 200}));
}

TEST(Clock, SetFromTheEnvironment) {
    struct Case {
        const char* text;
        bool valid;
        const char* date;
    } cases[] = {
        {"20250704", true, "20250704"}, {"20250704 081500", true, "20250704"},
        {"20240229", true, "20240229"}, {"20250229", false, ""},
        {"2025070", false, ""},         {"20251301", false, ""},
        {"20250704 246000", false, ""}, {"abc", false, ""},
    };
    // The refused texts include a leap day in a common year, a date of seven digits, month 13 and
    // hour 24.
    for (const auto& c : cases) {
        auto t = os::parseDateTime(c.text);
        EXPECT_EQ(t.has_value(), c.valid) << c.text;
        if (t) {
            EXPECT_EQ(t->yyyymmdd(), c.date);
        }
    }
    ::setenv("VIDI_NOW", "20250704 081500", 1);
    auto c = os::Clock::fromEnvironment();
    ASSERT_TRUE(c.isFixed());
    EXPECT_EQ(c.now(), (os::DateTime{2025, 7, 4, 8, 15, 0, 0}));
    ::setenv("VIDI_NOW", "garbage", 1);
    // Text that does not parse leaves the clock following the real time.
    EXPECT_FALSE(os::Clock::fromEnvironment().isFixed());
    ::unsetenv("VIDI_NOW");
}

}  // namespace
