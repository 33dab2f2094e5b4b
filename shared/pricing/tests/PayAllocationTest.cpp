// The account a payinv record was written for: a month's record is dated its last day, a week's
// its last day too, so a date ending both is a month's only for a customer listed by months.
// A sale added to an account paid in full: the day, week or month part paid again.
#include <gtest/gtest.h>

#include "platform/xbase/Calls.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/tests/TestFolder.h"
#include "shared/schema/Schema.h"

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

// A sales line of customer 0001 with Paid and the seven day flags.
std::string Line(const std::string& week, const std::string& prod, const std::string& marks) {
    std::string r(68, ' ');
    shared::PutField(r, 2, 16, "0001" + week + prod);
    shared::PutField(r, 18, 3, "  1");
    shared::PutField(r, 45, 1, marks.substr(0, 1));
    shared::PutField(r, 49, 7, marks.substr(1));
    return r;
}

TEST(PayAllocation, ASaleAddedToAnAccountPaidInFullLeavesItPartPaid) {
    const struct {
        const char* what;
        int mode;
        const char* week;
        int day;
        std::vector<std::string> want;  // the marks of lines 1-4 after
    } cases[] = {
        // Lines: 29 July (paid), 5 August (paid, and a new line unpaid), 12 August (paid).
        {"a week paid in full", 2, "20240805", 3, {"11111111", "00000000", "00000000", "11111111"}},
        {"a month paid in full: its weeks together",
         3,
         "20240812",
         1,
         {"11111111", "00000000", "00000000", "00000000"}},
        {"a cash-daily day paid",
         1,
         "20240805",
         2,
         {"11111111", "01011111", "0 0     ", "11111111"}},
        {"a cash-daily day not paid",
         1,
         "20240805",
         2,
         {"11111111", "01 11111", "        ", "11111111"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestCore t;
        t.core.WeekRec.WeekDay1 = "2";  // weeks from Monday
        const auto* table = shared::schema::findTable("invprod");
        ASSERT_EQ(
            xb::d4create(t.core.CbHandle, t.core.DataDir + std::string(table->name),
                         shared::schema::dbfFields(*table), shared::schema::tagDefs(*table, {})),
            0);
        shared::OpenTable(t.core, table->name, 4, "CCODE", 12);
        const bool dayUnpaid = std::string(c.what).find("not paid") != std::string::npos;
        for (const std::string& l :
             {Line("20240729", "0001", "11111111"),
              Line("20240805", "0001", dayUnpaid ? "01 11111" : "11111111"),
              Line("20240805", "0002", "        "), Line("20240812", "0001", "11111111")}) {
            t.core.RecStr = l;
            ASSERT_EQ(shared::WriteRecord(t.core, 4, 0), 0);
        }
        shared::MarkAddedToPaid(t.core, {.lines = 4, .linesCodeTag = 12}, "0001", c.week, c.day,
                                c.mode);
        std::vector<std::string> marks;
        for (long r = 1; r <= 4; ++r) {
            xb::d4goLow(t.core.DbHandle[4], r, 0);
            const std::string l = shared::ReadRecord(t.core, 4);
            marks.push_back(shared::FieldAt(l, 45, 1) + shared::FieldAt(l, 49, 7));
        }
        EXPECT_EQ(marks, c.want);
    }
}

}  // namespace
