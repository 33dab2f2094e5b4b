// The set-up form on a set clock: the week from the chosen first day, the period records, the
// access word and the refusals.
#include "KeldraTest.h"

#include "keldra/config/Setup.h"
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
}
