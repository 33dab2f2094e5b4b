// The set-up form: shows the stored week and period values, and on save checks the access word
// and that a first day, a week and a period start are given, then writes the period and week
// files, under the update lock, unless another PC or run changed them since the form showed them.
#include "keldra/config/Setup.h"

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Dates.h"
#include "keldra/config/State.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Core.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/WeekFiles.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

Setup::Setup(State& st) : Form(st.Rt, "Setup"), st_(st) {
    setCaption("Set up");
    Move(0, 0, 6600, 4200);
    Label1.setCaption("Beginning of Accounting Period");
    Label1.Move(240, 360, 2700, 285);
    Text1.Move(3060, 320, 1400, 330);
    Text1.setMaxLength(10);
    Label2.setCaption("First day of week");
    Label2.Move(240, 840, 2700, 285);
    Combo1.Move(3060, 800, 1400, 330);
    for (const char* d : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}) Combo1.AddItem(d);
    Combo2.Move(4680, 800, 1400, 330);
    Combo2.AddItem("Week 1");
    Combo2.AddItem("Week 2");
    Label3.setCaption("Password");
    Label3.Move(240, 1320, 2700, 285);
    Text2.Move(3060, 1280, 1400, 330);
    Text2.setMaxLength(8);
    Text2.setPasswordChar('*');
    Label4.setCaption(
        "Once set the First Day of the week   should  NOT  be changed!!!    Doing so will cause "
        "problems.");
    Label4.setBackColor(vbRed);
    Label4.setWordWrap(true);
    Label4.Move(240, 1860, 6000, 600);
    Command1.setCaption("&Save");
    Command1.Move(1800, 2760, 1200, 420);
    Command2.setCaption("E&xit");
    Command2.Move(3300, 2760, 1200, 420);

    Text1.LostFocus = [this] { Text1_LostFocus(); };
    Text1.KeyPress = [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); };
    Combo1.KeyPress = [this](int& KeyAscii) { Combo1_KeyPress(KeyAscii); };
    Text2.KeyPress = [this](int& KeyAscii) { Text2_KeyPress(KeyAscii); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void Setup::Form_Load() { ShowStored(); }

Setup::Calendar Setup::ReadCalendar() {
    shared::Core& core = st_.core();
    Calendar c;
    c.week = shared::ReadWeekFile(core);
    c.period = shared::ReadMonthend(core, shared::kOpenPeriod);
    c.periodDate = shared::ReadMonthend(core, shared::kOpenPeriodDate);
    c.parity = shared::ReadMonthend(core, shared::kWeekParity);
    return c;
}

void Setup::ShowStored() {
    loaded_ = ReadCalendar();
    const int day = shared::ToInt(loaded_.week.WeekDay1);
    Combo1.setListIndex(day >= 1 && day <= 7 ? day - 1 : -1);
    // A period file never written shows an empty box rather than blanks to type over.
    Text1.setText(shared::Trim(YmdToDmy(shared::YmdOfDay(loaded_.periodDate))));
    Combo2.setListIndex(loaded_.parity == 2 ? 1 : 0);
}

void Setup::Text1_LostFocus() { Text1.setText(CheckDate(st_, Text1.Text())); }

void Setup::Text1_KeyPress(int& KeyAscii) { EnterMovesTo(KeyAscii, Combo1, Esc::Unloads); }

void Setup::Combo1_KeyPress(int& KeyAscii) { EnterMovesTo(KeyAscii, Text2); }

void Setup::Text2_KeyPress(int& KeyAscii) { EnterMovesTo(KeyAscii, Command1); }

void Setup::Command1_Click() {
    if (shared::RTrim(Text2.Text()) != st_.SetupAccessWord) {
        MsgBox("Unauthorised access!");
        return;
    }
    // A save without a first day, a week of the fortnight or a period start would leave a week
    // and a period that the other programs misread.
    const std::string periodStart = CheckDate(st_, Text1.Text());
    if (periodStart.empty()) {
        MsgBox("Enter the Beginning of Accounting Period!");
        return;
    }
    const int first = Combo1.ListIndex() + 1;
    if (first < 1) {
        MsgBox("Choose the First day of week!");
        return;
    }
    const int parity = Combo2.ListIndex() + 1;
    if (parity < 1) {
        MsgBox("Choose Week 1 or Week 2!");
        return;
    }
    shared::Core& core = st_.core();
    shared::UpdateLock lock = LockForSave(st_, *this);
    if (!lock) return;
    // A week advanced or a period closed meanwhile is never put back.
    if (ReadCalendar() != loaded_) {
        lock.Release();
        MsgBox(shared::ChangedMeanwhileText("the week and the accounting period"));
        ShowStored();
        return;
    }
    const std::string ymd = periodStart.substr(6, 4) + periodStart.substr(3, 2) + periodStart.substr(0, 2);
    shared::WriteMonthend(core, shared::kOpenPeriod,
                          shared::ToInt(ymd.substr(0, 4)) * 12 + shared::ToInt(ymd.substr(4, 2)));
    shared::WriteMonthend(core, shared::kOpenPeriodDate, shared::DayNumber(ymd));
    shared::WriteMonthend(core, shared::kWeekParity, parity);

    // The week starts on the latest chosen weekday on or before today.
    const std::string today = core.TodayYmd();
    const int d = shared::DayOfWeek(today);
    int offset = first - d;
    if (first > d) offset -= 7;
    shared::WeekRecord week;
    week.WeekDay1 = std::string(1, static_cast<char>('0' + first));
    week.WeekStartDate = AddDays(today, offset);
    week.WeekEndDate = AddDays(week.WeekStartDate, 6);
    week.DaysPosted = std::string(7, ' ');
    // The week it holds already keeps its days posted, as every field of it.
    if (week.WeekDay1 == loaded_.week.WeekDay1 && week.WeekStartDate == loaded_.week.WeekStartDate)
        week = loaded_.week;
    shared::WriteWeekFile(core, week);
    if (!shared::CommitSave(lock, *this)) return;
    loaded_ = ReadCalendar();
    MsgBox("Information saved!");
    Unload();
}

void Setup::Command2_Click() { Unload(); }

}  // namespace keldra
