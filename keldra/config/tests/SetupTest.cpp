// The set-up form on a set clock: the week from the chosen first day, the period records, the
// access word and the refusals.
#include "KeldraTest.h"

#include "keldra/config/Setup.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/WeekFiles.h"
#include "shared/text/DateHelpers.h"

using namespace forms;
using SetupForm = keldra::Setup;

namespace {
void fill(Driver& d, SetupForm& s, const std::string& date, int weekday, int parity,
          const std::string& word) {
    d.type(s.Text1, date);
    d.press(vbKeyReturn);  // to Combo1: the date is checked on leaving
    if (weekday >= 0) d.select(s.Combo1, weekday);
    if (parity >= 0) d.select(s.Combo2, parity);
    d.type(s.Text2, word);
}
}  // namespace

TEST_F(KeldraTest, SetupWeekStartsOnTheChosenDayOnOrBeforeToday) {
    struct Case {
        os::DateTime today;
        int weekday;  // Combo1 index: 0 Sun .. 6 Sat
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {{2024, 8, 14}, 0, "20240811", "20240817"},  // Wednesday, Sun: three days back
        {{2024, 8, 14}, 3, "20240814", "20240820"},  // on the first day itself
        {{2024, 8, 17}, 0, "20240811", "20240817"},  // Saturday, Sun: six days back
        {{2024, 8, 14}, 4, "20240808", "20240814"},  // Thu after Wednesday: last week's
    };
    startEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        clock.set(c.today);
        SetupForm f(st);
        d.onModal<SetupForm>("Setup", [&](SetupForm& s) {
            fill(d, s, "1/7/19", c.weekday, 1, "MAPLEX  ");
            d.answer(vbOK, "Information saved!");
            d.click(s.Command1);
        });
        f.Show(vbModal);
        const shared::WeekRecord w = shared::ReadWeekFile(st.core());
        EXPECT_EQ(w.WeekDay1, std::string(1, static_cast<char>('1' + c.weekday)));
        EXPECT_EQ(w.WeekStartDate, c.start);
        EXPECT_EQ(w.WeekEndDate, c.end);
        EXPECT_EQ(w.DaysPosted, "       ");
    }
    EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kOpenPeriod), 2019 * 12 + 7);
    EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kOpenPeriodDate),
              shared::DayNumber("20190701"));
    EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kWeekParity), 2);
    EXPECT_EQ(getData("Week.dat").size(), 24u);

    // Shown again when the form loads.
    SetupForm g(st);
    d.onModal<SetupForm>("Setup", [this](SetupForm& s) {
        EXPECT_EQ(s.Text1.Text(), "01-07-2019");
        EXPECT_EQ(s.Combo1.Text(), "Thu");
        EXPECT_EQ(s.Combo2.Text(), "Week 2");
        d.click(s.Command2);
    });
    g.Show(vbModal);
}

TEST_F(KeldraTest, SetupRefusals) {
    struct Case {
        const char* date;
        int weekday, parity;
        const char* word;
        const char* message;
    };
    const Case cases[] = {
        {"01-07-2019", 0, 0, "maplex", "Unauthorised access!"},
        {"01-07-2019", 0, 0, "", "Unauthorised access!"},
        {"31-04-2019", 0, 0, "MAPLEX", "Enter the Beginning of Accounting Period!"},
        {"", 0, 0, "MAPLEX", "Enter the Beginning of Accounting Period!"},
        {"01-07-2019", -1, 0, "MAPLEX", "Choose the First day of week!"},
        {"01-07-2019", 0, -1, "MAPLEX", "Choose Week 1 or Week 2!"},
    };
    startEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SetupForm f(st);
        d.onModal<SetupForm>("Setup", [&](SetupForm& s) {
            EXPECT_EQ(s.Combo1.ListIndex(), -1);  // nothing stored yet
            EXPECT_EQ(s.Combo2.Text(), "Week 1");
            if (c.parity < 0) s.Combo2.setListIndex(-1);
            fill(d, s, c.date, c.weekday, c.parity, c.word);
            d.answer(vbOK, c.message);
            d.click(s.Command1);
            EXPECT_TRUE(s.Visible());
            d.click(s.Command2);
        });
        f.Show(vbModal);
    }
    EXPECT_EQ(shared::ReadWeekFile(st.core()), shared::WeekRecord{});
    EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kOpenPeriod), 0);
}

TEST_F(KeldraTest, SetupAccessWordIsASetting) {
    ::setenv("KELDRA_SETUP_WORD", "OTHERW", 1);
    keldra::State other(clock, rt);
    EXPECT_EQ(other.SetupAccessWord, "OTHERW");
    EXPECT_EQ(st.SetupAccessWord, "MAPLEX");
    ::unsetenv("KELDRA_SETUP_WORD");
}

// Another PC advances the week, or closes a period, while the form is open: the save writes
// nothing, says so and shows what is stored; saved again from there, it goes on.
TEST_F(KeldraTest, SetupPutsBackNothingChangedOnAnotherPcMeanwhile) {
    startEngine();
    shared::WeekRecord loaded;
    loaded.WeekDay1 = "2";
    loaded.WeekStartDate = "20240812";
    loaded.WeekEndDate = "20240818";
    loaded.DaysPosted = "11     ";
    keldra::State other(clock, rt);
    other.DataDir = dataDir();
    keldra::StartUp(other);
    for (bool weekAdvanced : {true, false}) {
        SCOPED_TRACE(weekAdvanced ? "the week advanced" : "a period closed");
        shared::WriteWeekFile(st.core(), loaded);
        shared::WriteMonthend(st.core(), shared::kOpenPeriod, 2024 * 12 + 7);
        shared::WriteMonthend(st.core(), shared::kOpenPeriodDate, shared::DayNumber("20240701"));
        shared::WriteMonthend(st.core(), shared::kWeekParity, 1);
        shared::WeekRecord advanced = loaded;
        advanced.WeekStartDate = "20240819";
        advanced.WeekEndDate = "20240825";
        advanced.DaysPosted = "       ";
        SetupForm f(st);
        d.onModal<SetupForm>("Setup", [&](SetupForm& s) {
            EXPECT_EQ(s.Text1.Text(), "01-07-2024");
            fill(d, s, "1/8/24", 0, 0, st.SetupAccessWord);
            if (weekAdvanced) {
                shared::WriteWeekFile(other.core(), advanced);
            } else {
                shared::WriteMonthend(other.core(), shared::kOpenPeriod, 2024 * 12 + 8);
                shared::WriteMonthend(other.core(), shared::kOpenPeriodDate,
                                      shared::DayNumber("20240801"));
                shared::WriteMonthend(other.core(), shared::kWeekParity, 2);
            }
            d.answer(vbOK, shared::ChangedMeanwhileText("the week and the accounting period"));
            d.click(s.Command1);
            EXPECT_TRUE(s.Visible());
            EXPECT_EQ(s.Text1.Text(), weekAdvanced ? "01-07-2024" : "01-08-2024");
            EXPECT_EQ(s.Combo1.Text(), "Mon");
            EXPECT_EQ(s.Combo2.Text(), weekAdvanced ? "Week 1" : "Week 2");
            EXPECT_EQ(shared::ReadWeekFile(st.core()), weekAdvanced ? advanced : loaded);
            EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kOpenPeriod),
                      2024 * 12 + (weekAdvanced ? 7 : 8));
            // Saved again over what it now shows (the access word still typed).
            d.answer(vbOK, "Information saved!");
            d.click(s.Command1);
        });
        f.Show(vbModal);
        const shared::WeekRecord w = shared::ReadWeekFile(st.core());
        EXPECT_EQ(w.WeekStartDate, "20240812");  // Monday on or before Wednesday the 14th
        // The week moved back is new, its days unposted; the same week keeps its days posted.
        EXPECT_EQ(w.DaysPosted, weekAdvanced ? "       " : "11     ");
    }
}
