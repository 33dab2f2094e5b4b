// The main program's date entry on a set clock, and the week of a date by the current week.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFolder.h"
#include "shared/records/DateEntry.h"
#include "shared/records/WeekFiles.h"
#include "shared/text/DateHelpers.h"

using namespace shared;

namespace {

// Today 15 August 2024, the current week ending 18 August 2024, open periods from July 2024.
struct DateEntry : ::testing::Test {
    TestCore t;
    void SetUp() override {
        t.core.WEPeriod = PeriodOf("20240818");
        t.core.OpenPeriod = PeriodOf("20240701");
        t.core.FuncCode = 12;
    }
    const std::vector<forms::MessageBox>& boxes() const { return t.rt.messages(); }
};

TEST_F(DateEntry, AcceptsAndCompletesDates) {
    struct Case {
        std::string entry, want;
    };
    const std::vector<Case> cases = {
        {"", "15-08-2024"},        {"5", "05-08-2024"},         {"5/3", "05-03-2024"},
        {"5.3.24", "05-03-2024"},  {"050324", "05-03-2024"},    {"123", "12-03-2024"},
        {"5-3-90", "05-03-1990"},  {"29-2-1900", "29-02-1900"}, {"31/12/99", "31-12-1999"},
        {"31/8", "31-08-2024"},  // the whole month of the week's end is accepted
    };
    for (const auto& c : cases) EXPECT_EQ(CheckDate(t.core, c.entry), c.want) << c.entry;
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DateEntry, RefusesImpossibleDatesSilently) {
    for (std::string e : {"0", "31/4", "29-2-2023", "13/13", "x5/6"})
        EXPECT_EQ(CheckDate(t.core, e), "") << e;
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DateEntry, BlankEntryWhileBlankDatesAllowed) {
    t.core.BlankDateOk = 1;
    EXPECT_EQ(CheckDate(t.core, "   "), "");
    EXPECT_EQ(CheckDate(t.core, "5"), "05-08-2024");
}

TEST_F(DateEntry, FutureMonthRefusedWithMessage) {
    t.rt.answer(forms::vbOK, "Cannot enter a future date");
    t.rt.answer(forms::vbOK, "Cannot enter a future date");
    EXPECT_EQ(CheckDate(t.core, "1/9"), "");
    EXPECT_EQ(CheckDate(t.core, "5-3-89"), "");  // 2089
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].style, forms::vbOKOnly);
}

TEST_F(DateEntry, FutureTestSkipped) {
    // A report running, or a function that takes dates in any month.
    t.core.ReportNo = 5;
    EXPECT_EQ(CheckDate(t.core, "1/9"), "01-09-2024");
    t.core.ReportNo = 0;
    for (int f : {17, 18, 27, 43, 100}) {
        t.core.FuncCode = static_cast<std::int16_t>(f);
        EXPECT_EQ(CheckDate(t.core, "29/2/2100"), "29-02-2100") << f;
    }
    // A month before the open periods is never a future month.
    t.core.FuncCode = 12;
    t.core.OpenPeriod = PeriodOf("20300101");
    EXPECT_EQ(CheckDate(t.core, "1/9"), "01-09-2024");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DateEntry, TodayIsTheProgramsDateNotTheClocks) {
    t.core.Today = "20250103";
    t.clock.set(os::DateTime{2025, 1, 4, 0, 5, 0, 0});  // past midnight since the start
    t.core.WEPeriod = PeriodOf("20250105");
    EXPECT_EQ(CheckDate(t.core, ""), "03-01-2025");
    // A day and month take today's year: 28 December is then a future month.
    t.rt.answer(forms::vbOK, "Cannot enter a future date");
    EXPECT_EQ(CheckDate(t.core, "28/12"), "");
    EXPECT_EQ(CheckDate(t.core, "28/12/24"), "28-12-2024");
}

TEST_F(DateEntry, SetWeekOfForTwoWeekStarts) {
    t.core.WeekRec.WeekDay1 = "6";  // Friday
    SetWeekOf(t.core, "20240816");
    EXPECT_EQ(t.core.DayNo, 1);
    EXPECT_EQ(t.core.TransWeek, "20240816");
    EXPECT_EQ(t.core.PrevWeek, "20240809");
    SetWeekOf(t.core, "20240815");
    EXPECT_EQ(t.core.DayNo, 7);
    EXPECT_EQ(t.core.TransWeek, "20240809");
    EXPECT_EQ(GetWeekStart(t.core, "20240822"), "20240816");

    t.core.WeekRec.WeekDay1 = "1";  // Sunday
    SetWeekOf(t.core, "20240817");
    EXPECT_EQ(t.core.DayNo, 7);
    EXPECT_EQ(t.core.TransWeek, "20240811");
    EXPECT_EQ(t.core.PrevWeek, "20240804");
}

}  // namespace
