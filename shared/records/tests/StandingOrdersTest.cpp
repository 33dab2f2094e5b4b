// The quantity a standing order gives for a date: week code against parity, the temporary
// period with its stop and holiday marks, the indefinite stop, suspension and the custdet holiday.
#include <gtest/gtest.h>

#include "shared/records/RecordFields.h"
#include "shared/records/StandingOrders.h"

namespace {

// An order of customer 0001, product 0002: standard 4 on day 3, temporary 9 on day 3.
std::string Order(const char* weekCode, const char* off = "0", const char* from = "        ",
                  const char* to = "        ", const char* mark = " ") {
    // Columns count from 1. Column 1 stays blank, as in a record that is not deleted, and the
    // quantities of the other days stay blank too.
    std::string r(72, ' ');
    shared::PutField(r, 2, 8, "00010002");
    // Each day has three columns and days count from 1, so day 3 starts at 10 + 3 * 2 = 16. The
    // stop mark follows in column 31.
    shared::PutField(r, 10 + 3 * 2, 3, "  4");
    shared::PutField(r, 31, 1, off);
    // The temporary quantities have the same layout from column 32, which puts day 3 at 38. The 9
    // differs from the standard 4, so a result shows which quantity was used.
    shared::PutField(r, 32 + 3 * 2, 3, "  9");
    shared::PutField(r, 53, 8, from);
    shared::PutField(r, 61, 8, to);
    shared::PutField(r, 69, 1, weekCode);
    shared::PutField(r, 70, 1, mark);
    return r;
}

TEST(StandingOrders, WeekCodeAgainstParity) {
    struct Case {
        const char* code;
        // The quantity expected under each parity. Codes 0 and blank give 4 under both, just as
        // code 3 does.
        long parity1, parity2;
    } cases[] = {{"1", 4, 0}, {"2", 0, 4}, {"3", 4, 4}, {"0", 4, 4}, {" ", 4, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(shared::OrderQty(Order(c.code), 3, "20240811", 1), c.parity1) << c.code;
        EXPECT_EQ(shared::OrderQty(Order(c.code), 3, "20240811", 2), c.parity2) << c.code;
        // Code 2 is not taken under parity 1 although its standard quantity is 4.
        EXPECT_EQ(shared::OrderTaken(Order(c.code), 1), c.parity1 != 0) << c.code;
    }
}

TEST(StandingOrders, TemporaryPeriodMarksStopsAndTheCustomer) {
    const shared::OrderHoliday none;
    shared::OrderHoliday away{true, "20240811", "20240812"};
    // The same dates as the holiday above, so only the flag can make the results differ: 0 for one
    // and 4 for the other on 20240811.
    shared::OrderHoliday removed{false, "20240811", "20240812"};
    // Every order here has week code 3, so parity never decides a result.
    struct Case {
        const char* what;
        std::string order;
        const char* ymd;
        bool suspended;
        const shared::OrderHoliday& holiday;
        long qty;
    } cases[] = {
        {"inside the temporary range", Order("3", "0", "20240810", "20240811"), "20240811", false,
         none, 9},
        {"on its last day", Order("3", "0", "20240805", "20240811"), "20240811", false, none, 9},
        {"after the range", Order("3", "0", "20240801", "20240810"), "20240811", false, none, 4},
        {"before the range", Order("3", "0", "20240812", "20240820"), "20240811", false, none, 4},
        {"a blank range", Order("3"), "20240811", false, none, 4},
        {"X inside the range", Order("3", "X", "20240810", "20240811"), "20240811", false, none, 0},
        {"X outside the range", Order("3", "X", "20240801", "20240810"), "20240811", false, none,
         4},
        {"holiday mark inside", Order("3", "0", "20240810", "20240811", "1"), "20240811", false,
         none, 0},
        {"holiday mark outside", Order("3", "0", "20240801", "20240810", "1"), "20240811", false,
         none, 4},
        {"stopped", Order("3", "1"), "20240811", false, none, 0},
        {"stopped inside the range", Order("3", "1", "20240810", "20240811"), "20240811", false,
         none, 0},
        {"suspended", Order("3"), "20240811", true, none, 0},
        {"custdet holiday", Order("3"), "20240811", false, away, 0},
        {"custdet holiday over", Order("3"), "20240813", false, away, 4},
        {"custdet holiday removed", Order("3"), "20240811", false, removed, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shared::OrderQty(c.order, 3, c.ymd, 1, c.suspended, c.holiday), c.qty) << c.what;
    // A freed record is never taken, whatever it holds.
    std::string freed = Order("3");
    // Only the customer and product columns change. The same order with its own key is taken under
    // parity 1.
    shared::PutField(freed, 2, 8, shared::kFreedOrder);
    EXPECT_FALSE(shared::OrderTaken(freed, 1));
    EXPECT_FALSE(shared::OrderTaken(Order("3", "1"), 1));
    // X stops an order only inside its temporary period, and this one has none, so it still counts
    // as taken.
    EXPECT_TRUE(shared::OrderTaken(Order("3", "X"), 1));
}

}  // namespace
