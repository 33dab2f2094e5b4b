// The manual week roll, under the update lock taken before the week is read, so that a roll
// made meanwhile by another program's start-up is seen and never made twice.
#include "keldra/maintenance/AdvanceWeek.h"

#include "keldra/config/ConfigPages.h"
#include "keldra/config/Dates.h"
#include "keldra/config/State.h"
#include "keldra/maintenance/MaintenanceRun.h"
#include "platform/forms/Constants.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/WeekRoll.h"
#include "shared/records/Core.h"
#include "shared/records/WeekFiles.h"
#include "shared/records/WriteChecks.h"

namespace keldra {

using namespace forms;

AdvanceWeek::AdvanceWeek(State& st) : Form(st.Rt, "AdvanceWeek"), st_(st) {
    setCaption("Move Current Week Forward");
    Move(0, 0, 6600, 4560);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Label1[0].setCaption(
        "The Korvath system will change the current week automatically when the system date "
        "changes to a new week.    No transactions can be entered in advance of the current "
        "week.   ");
    Label1[0].setWordWrap(true);
    Label1[0].Move(240, 240, 6000, 900);
    Label1[1].setCaption(
        "This operation will move the current week forward even though the system date has not "
        "advanced to the new week.");
    Label1[1].setWordWrap(true);
    Label1[1].Move(240, 1260, 6000, 660);
    // No caption is set here; Progress fills this box while a roll runs.
    Label1[2].setBorderStyle(1);
    Label1[2].Move(240, 2100, 6000, 450);
    Command1.setCaption("&Do It");
    Command1.Move(1320, 2880, 1600, 480);
    Command2.setCaption("E&xit");
    Command2.Move(3480, 2880, 1600, 480);

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

// Progress runs DoEvents in the middle of a roll, so a request to close can arrive then; while
// Busy is not 0 it is refused and the form outlives the run that refers to it.
void AdvanceWeek::Form_QueryUnload(int& Cancel, int) {
    if (st_.Busy != 0) Cancel = 1;
}

void AdvanceWeek::Progress(const std::string& text) {
    Label1[2].setCaption(text);
    DoEvents();
}

void AdvanceWeek::Command1_Click() {
    if (MsgBox("Are you sure you wish to advance the current week setting?",
               vbYesNo + vbDefaultButton2) != vbYes)
        return;
    shared::Core& core = st_.core();
    // Declared before the run, so it is destroyed after it: the form stays busy until the run is
    // completely over.
    BusyRun busy(st_);
    MaintenanceRun run(st_, *this);
    if (!run.Held()) return;
    setMousePointer(vbHourglass);
    // Declared outside the try because the rolled week is still needed after it, for core.WeekRec.
    shared::WeekRecord w;
    try {
        // Read under the lock: a start-up roll made while this run waited counts.
        w = shared::ReadWeekFile(core);
        // Dates are yyyymmdd text, so < compares them by day. With today 20240603 and a week
        // ending 20240609, today plus 6 is 20240609, not less, and the roll goes on. A second try
        // finds 20240616 and is refused, so the week can't get more than one ahead.
        if (AddDays(core.Today, 6) < w.WeekEndDate) {
            // Nothing has been written yet; the run ends before the message so that it isn't held
            // open while the box waits for an answer.
            run.End();
            setMousePointer(vbDefault);
            MsgBox("Current week is already advanced!");
            return;
        }
        // Copied before the dates and posted days are overwritten, as the week-before record is
        // built from both weeks.
        const shared::WeekRecord left = w;
        w.WeekEndDate = AddDays(w.WeekEndDate, 7);
        w.WeekStartDate = AddDays(w.WeekStartDate, 7);
        w.DaysPosted = std::string(7, ' ');
        // The week left keeps its posted days as the week before (Post Orders asks from them).
        shared::WriteWeekBefore(core, shared::WeekBeforeOf(left, w));
        shared::WriteWeekFile(core, w);
        const auto progress = [this](const std::string& text) { Progress(text); };
        // One week moved: one ageing pass.
        shared::AgeAll(core, 2, progress);
        shared::RollTrucks(core, progress, shared::OpenChecks::None);
        shared::MarkCashDaily(core, progress, shared::OpenChecks::None);
        CloseAllTables(st_);
        // The parity is turned from its stored value, so this must happen just once for each week
        // moved.
        shared::WriteMonthend(
            core, shared::kWeekParity,
            shared::TurnParity(shared::ReadMonthend(core, shared::kWeekParity, 2)), 2);
    } catch (const shared::WriteFailed& e) {
        CloseAllTables(st_);
        run.Rollback();
        setMousePointer(vbDefault);
        MsgBox(e.what());
        return;
    } catch (const os::Error& e) {
        CloseAllTables(st_);
        run.Rollback();
        setMousePointer(vbDefault);
        MsgBox(e.what());
        return;
    }
    // Reached only when every write above went through; both handlers return first, so a failed
    // roll never sets the new week here.
    core.WeekRec = w;
    if (!run.End()) return;
    setMousePointer(vbDefault);
    MsgBox("Current Week has been updated");
}

// Has no Busy test of its own: Form_QueryUnload decides whether the form may go.
void AdvanceWeek::Command2_Click() {
    Unload();
}

}  // namespace keldra
