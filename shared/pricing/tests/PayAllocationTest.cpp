// The account a payinv record was written for: a month's record is dated its last day, a week's
// its last day too, so a date ending both is a month's only for a customer listed by months.
#include <gtest/gtest.h>

#include "shared/pricing/PayAllocation.h"
#include "shared/records/Core.h"
#include "shared/records/tests/TestFolder.h"

namespace {

TEST(PayAllocation, ARecordPaidAMonthOnlyWhenDatedAMonthsLastDay) {
    TestCore t;
    t.core.WeekRec.WeekDay1 = "2";  // weeks from Monday: a week ends on a Sunday
    const struct {
        const char* date;
        int mode;
        bool month;
    } cases[] = {
        {"20240804", 3, false},  // the week from 29 July, ending in August
        {"20240731", 3, true},   // a Wednesday: July
        {"20240731", 2, true},   // a month's record kept after the customer went weekly
        {"20240630", 3, true},   // a Sunday ending June: June for a customer listed by months
        {"20240630", 2, false},  // and the week from 24 June for one listed by weeks
        {"20240229", 3, true},   // February of a leap year
        {"20240228", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(shared::PaidAMonth(t.core, c.date, c.mode), c.month);
    }
}

}  // namespace
