// The posting of standing orders' form: layout, the day boxes from the week file, the rounds,
// "&Allow Re-Post", and the posting and reversal under the update lock with the week file's
// posted days.
#include "vezo/sales/PostOrd.h"

#include "platform/forms/Constants.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/Core.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/SaveLock.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/sales/PostOrders.h"

namespace vezo {

using namespace forms;

// The constructor only lays out the controls and wires the handlers; no file is read here. The day
// boxes get their captions, ticks and enabled state later, from ShowWeek in Form_Load.
PostOrd::PostOrd(State& s) : Form(s.core.Rt, "PostOrd"), s_(s) {
    setCaption("Post Standing Orders");
    Move(0, 0, 7440, 6420);
    Frame1.Move(240, 120, 3660, 2940);
    Label1[0].setContainer(&Frame1);
    Label1[0].setCaption("Post  Orders  for  the  following  days");
    Label1[0].Move(120, 240, 3420, 255);
    for (int i = 0; i < 7; ++i) {
        Check1[i].setContainer(&Frame1);
        // Check1 counts from 0 while days count from 1 elsewhere, so box i is day i + 1. The last
        // box starts at 600 + 320 * 6 = 2520 and ends at 2775, inside the frame's height of 2940.
        Check1[i].Move(240, 600 + 320 * i, 3240, 255);
    }
    Check3.setCaption("Post for Previous week");
    Check3.setToolTipText("Orders will be posted forchecked  days for previous week.");
    Check3.Move(240, 3180, 3660, 255);
    Check2.setCaption("Post Selected  Rounds Only");
    Check2.Move(240, 3520, 3660, 255);
    Label1[1].setCaption("Rounds to be posted");
    Label1[1].Move(4200, 120, 2760, 255);
    List1.setMultiSelect(vbMultiSelectSimple);
    List1.Move(4200, 400, 2760, 3375);
    Label1[2].setCaption("Orders posted will add to any sales previously entered for that day.");
    Label1[2].Move(240, 3960, 6720, 255);
    Label1[3].setCaption(
        "Note:                                                   Unless the Allow Repost button "
        "is clicked orders can  only be   POSTED  ONCE    for a particular day!");
    Label1[3].setWordWrap(true);
    Label1[3].Move(240, 4260, 6720, 780);
    Command1.setCaption("&Do   It");
    Command1.Move(240, 5280, 1080, 420);
    Command5.setCaption("Reverse Posted Orders");
    Command5.setToolTipText("This will reverse Orders for Days/Rounds Selected");
    Command5.Move(1440, 5280, 2040, 420);
    Command4.setCaption("&Allow Re-Post");
    Command4.setToolTipText("Will enable posting more than once for the same day(s).");
    Command4.Move(3600, 5280, 1440, 420);
    Command3.setCaption("&Help");
    Command3.Move(5160, 5280, 840, 420);
    Command2.setCaption("E&xit");
    Command2.Move(6120, 5280, 840, 420);

    List1.Click = [this] { List1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command3.Click = [this] {
        CommonDialog1.setHelpFile(s_.HelpFolder + "customer.hlp");
        CommonDialog1.setHelpCommand(cdlHelpIndex);
        CommonDialog1.ShowHelp();
    };
    Command2.Click = [this] { Unload(); };
}

namespace {

// Whether day d (1..7) of the days-posted mark reads as posted: a digit other than 0.
bool Posted(const std::string& daysPosted, int d) {
    // Day d is character d - 1: with "0100000" only day 2 is posted. A string too short to reach
    // the day reads as not posted.
    const auto i = static_cast<std::size_t>(d - 1);
    return i < daysPosted.size() && daysPosted[i] >= '1' && daysPosted[i] <= '9';
}

}  // namespace

void PostOrd::ShowWeek() {
    shared::Core& c = s_.core;
    // This replaces the shared week record, so other code reading c.WeekRec sees the fresh week as
    // well.
    c.WeekRec = shared::ReadWeekFile(c);
    // Must be compared before shownStart_ is overwritten below, or a change of week would go
    // unnoticed and old ticks would carry over to new dates.
    const bool sameWeek = c.WeekRec.WeekStartDate == shownStart_;
    for (int d = 1; d <= 7; ++d) {
        CheckBox& box = Check1[d - 1];
        box.setCaption(s_.DayName[static_cast<std::size_t>(d)] + "  " +
                       shared::YmdToDmy(shared::AddDays(c.WeekRec.WeekStartDate, d - 1)));
        // The tick on a posted day is only a display: Choose takes a box only when it is enabled
        // as well. A refresh also closes again a posted day that "&Allow Re-Post" had opened.
        if (Posted(c.WeekRec.DaysPosted, d)) {
            box.setValue(vbChecked);
            box.setEnabled(false);
        } else if (!box.Enabled() || !sameWeek) {
            // An open box of the same week is left alone, so the user's tick survives a refresh. A
            // disabled box is cleared because its tick stood for a mark, not for a choice.
            box.setValue(vbUnchecked);
            box.setEnabled(true);
        }
    }
    shownStart_ = c.WeekRec.WeekStartDate;
    // ChangedMeanwhile later holds the stored marks against this copy, so it must change only
    // together with the boxes.
    shownPosted_ = c.WeekRec.DaysPosted;
}

bool PostOrd::ChangedMeanwhile(const OrderRun& run, bool previous) const {
    const shared::WeekRecord stored = shared::ReadWeekFile(s_.core);
    // A new week matters to a run for the week before too, since that week is then a different
    // one.
    if (stored.WeekStartDate != shownStart_) return true;
    if (previous) return false;  // the week before has no marks
    // Only chosen days count. With "1000000" shown and "1100000" stored, a run for day 2 is
    // stopped and a run for day 3 goes on. A day shown posted and opened for re-posting has equal
    // marks and passes.
    for (int d = 1; d <= 7; ++d)
        if (run.Days[static_cast<std::size_t>(d)] &&
            Posted(stored.DaysPosted, d) != Posted(shownPosted_, d))
            return true;
    return false;
}

void PostOrd::Form_Load() {
    shared::Core& c = s_.core;
    // With no week shown yet, ShowWeek treats the stored week as a new one and clears its open
    // days.
    shownStart_.clear();
    ShowWeek();
    shared::OpenTable(c, "customer", 1, "CODE", 1);
    shared::OpenTable(c, "product", 2, "CODE", 3);
    shared::OpenTable(c, "prdprice", 3, "CODE", 4);
    shared::OpenTable(c, "invprod", 4, "CCODE", 5);
    // A second tag on the invprod table, so it needs slot 4 open first. It fills tag number 6,
    // which the numbers passed to OpenTable leave free between 5 and 7.
    c.TagHandle[6] = xb::d4tag(c.DbHandle[4], "CUSTPRODDT");
    shared::OpenTable(c, "discount", 5, "CUST", 7);
    shared::OpenTable(c, "truck", 6, "TRUCK", 8);
    if (s_.cfg.Config1.LedgerOn() == "1") shared::OpenTable(c, "genled", 7, "CODE", 9);
    // Slot 8 is used for driver on this form, so summary goes to slot 25, not to the slot 8 of the
    // credits save.
    if (s_.cfg.Config1.SummaryOn() == "1") shared::OpenTable(c, "summary", 25, "DATE", 10);
    shared::OpenTable(c, "corder", 9, "CODE", 11);
    s_.HasDrivers = os::exists(c.DataDir + "Driver.dbf");
    if (s_.HasDrivers) shared::OpenTable(c, "driver", 8, "CODE", 12);
    // custdet is required, unlike driver. The tables opened so far are closed before the exception
    // leaves the load.
    if (!os::exists(c.DataDir + "custdet.dbf")) {
        const std::string msg = "This version of the program requires the file CUSTDET.dbf!";
        MsgBox(msg);
        CloseTables(s_);
        throw shared::ProgramEnd(msg);
    }
    shared::OpenTable(c, "custdet", 10, "CODE", 13);
    if (s_.ContractLevel != 0) {
        shared::OpenTable(c, "creditor", 13, "CODE", 14);
        shared::OpenTable(c, "contract", 14, "GROUP", 15);
    }
    // Row 0 is round 1 and row 98 is round 99; Choose relies on this order.
    for (int i = 1; i <= 99; ++i) List1.AddItem("Round " + shared::PadLeft(std::to_string(i), 2));
}

void PostOrd::Form_Unload(int&) {
    CloseTables(s_);
}

void PostOrd::List1_Click() {
    // Picking a round ticks the option, but clearing the last round does not untick it; Choose
    // then refuses until the user settles it.
    if (List1.SelCount() > 0) Check2.setValue(vbChecked);
}

void PostOrd::Command4_Click() {
    if (MsgBox("This will enable you to re-post the orders.\rExisting sales will be ADDED "
               "to!!\rProceed?",
               vbYesNo + vbDefaultButton2) != vbYes)
        return;
    // Posted days keep the tick ShowWeek gave them, so enabling them makes them chosen at once
    // unless the user unticks them. Reversal goes through the same Choose, so a day shown posted
    // must be opened here before it can be reversed.
    for (int i = 0; i < 7; ++i) Check1[i].setEnabled(true);
}

// Run calls this before the lock and again under it. A refusal can return halfway through the
// days, so the run may be used only when the result is "".
std::string PostOrd::Choose(OrderRun& run, bool reverse) {
    run.HasDrivers = s_.HasDrivers;
    run.RoundsOnly = Check2.Value() == vbChecked;
    for (int i = 1; i <= 99; ++i) run.Rounds[static_cast<std::size_t>(i)] = List1.Selected(i - 1);
    const bool anyRound = List1.SelCount() > 0;
    std::string msg;
    // The option and the list must agree: either one without the other is refused. With neither,
    // the run goes on with RoundsOnly false.
    if (run.RoundsOnly && !anyRound)
        msg = reverse ? "You have chosen 'Post Selected Rounds Only' but there are NO rounds "
                        "selected!"
                      : "'Post Selected Rounds Only' has been chosen but there are NO rounds "
                        "selected!";
    else if (!run.RoundsOnly && anyRound)
        msg = reverse ? "You have selected a Round(s) but have not chosen 'Post Selected Rounds "
                        "Only'!"
                      : "Round(s)have been selected but 'Post Selected Rounds Only' has not been "
                        "chosen!";
    if (!msg.empty()) return msg + "\rPlease adjust your options before proceeding.";
    // Dates compare as yyyymmdd text. For a week starting 20240304 and a close of 20240305, days 1
    // and 2 are refused and day 3 passes.
    for (int d = 1; d <= 7; ++d) {
        const CheckBox& box = Check1[d - 1];
        run.Days[static_cast<std::size_t>(d)] = box.Enabled() && box.Value() == vbChecked;
        // Sales and balances of a closed period are invoiced: a day on or before the close
        // is neither posted nor reversed.
        if (run.Days[static_cast<std::size_t>(d)] &&
            shared::AddDays(run.Week, d - 1) <= s_.ClosedDate)
            return "Period has been closed!";
    }
    return "";
}

std::array<bool, 8> PostOrd::PostedBefore(const OrderRun& run) {
    std::string marks;
    if (!shared::PostedMarksOf(s_.core, run.Week, marks)) return DaysHoldingOrders(s_, run);
    // Starts all false, with element 0 unused. Days not chosen stay false, so the question names
    // only days this run would post.
    std::array<bool, 8> posted{};
    for (int d = 1; d <= 7; ++d)
        posted[static_cast<std::size_t>(d)] =
            run.Days[static_cast<std::size_t>(d)] && Posted(marks, d);
    return posted;
}

bool PostOrd::PostAgain(const OrderRun& run, const std::array<bool, 8>& posted) {
    std::string days;
    for (int d = 1; d <= 7; ++d)
        if (posted[static_cast<std::size_t>(d)])
            days += "\r" + s_.DayName[static_cast<std::size_t>(d)] + "  " +
                    shared::YmdToDmy(shared::AddDays(run.Week, d - 1));
    // Nothing posted before means no question, and the run may go on.
    if (days.empty()) return true;
    return MsgBox("Orders have already been posted for:" + days +
                      "\rExisting sales will be ADDED to!!\rPost again?",
                  vbYesNo + vbDefaultButton2) == vbYes;
}

void PostOrd::MarkPostedBefore(const OrderRun& run) {
    shared::Core& c = s_.core;
    shared::WeekRecord before = shared::ReadWeekBefore(c);
    // The stored record belongs to some other week, so its marks must not be mixed with this
    // run's; a record for the right week is built instead.
    if (before.WeekStartDate != run.Week) {
        // The first mark of a week an older program rolled: the days whose lines hold their
        // orders count as posted, as the question took them.
        before = shared::WeekBeforeOf(shared::WeekRecord{}, shared::ReadWeekFile(c));
        // All seven days are looked at, not just the chosen ones: once the week has a record,
        // PostedBefore goes by its marks, and a posted day left out here would no longer be asked
        // about.
        OrderRun all = run;
        for (int d = 1; d <= 7; ++d) all.Days[static_cast<std::size_t>(d)] = true;
        const std::array<bool, 8> held = DaysHoldingOrders(s_, all);
        for (int d = 1; d <= 7; ++d)
            if (held[static_cast<std::size_t>(d)])
                before.DaysPosted[static_cast<std::size_t>(d - 1)] = '1';
    }
    // Adds to the marks already there and clears none. Each is written in place, so DaysPosted
    // must already hold seven characters.
    for (int d = 1; d <= 7; ++d)
        if (run.Days[static_cast<std::size_t>(d)])
            before.DaysPosted[static_cast<std::size_t>(d - 1)] = '1';
    shared::WriteWeekBefore(c, before);
}

void PostOrd::Command1_Click() {
    // Run tests the user level only for a reversal, so this is the test for posting.
    if (s_.UserLevel > 3) {
        MsgBox("You have No Access to this function!");
        return;
    }
    Run(false);
}

void PostOrd::Command5_Click() {
    Run(true);
}

void PostOrd::Run(bool reverse) {
    shared::Core& c = s_.core;
    const bool previous = Check3.Value() == vbChecked;
    OrderRun run = OrderRunFor(s_, previous);
    if (reverse && s_.UserLevel > 3) {
        MsgBox("You have No Access to this function!");
        return;
    }
    // A first check without the lock, so that a wrong choice is refused without waiting for other
    // PCs.
    if (const std::string refusal = Choose(run, reverse); !refusal.empty()) {
        MsgBox(refusal);
        return;
    }
    // A day of the week before posted already (on this PC or another) is posted again only
    // when the user says so, asked before the lock is taken; a day posted by another PC between
    // the answer and the lock is asked about again.
    const bool askBefore = previous && !reverse;
    // Declared outside the loop because the lock taken in the last round must stay held through
    // the posting, the marks and the commit.
    shared::UpdateLock lock;
    std::string msg;
    for (;;) {
        std::array<bool, 8> agreed{};
        if (askBefore) {
            agreed = PostedBefore(run);
            // Returning needs no release: the lock is not yet taken in the first round and was
            // released at the end of any earlier one.
            if (!PostAgain(run, agreed)) return;
        }
        setMousePointer(vbHourglass);
        lock = LockForSave(s_, *this);
        if (!lock) {
            setMousePointer(vbDefault);
            return;
        }
        // The days chosen again: a week closed on another PC since the choice counts.
        shared::ReadClosedDateAgain(c, s_.ClosedDate);
        // A refusal found here leaves the loop with msg set, skips the posting and is shown after
        // the lock is released.
        msg = Choose(run, reverse);
        // A chosen day posted (or a week begun) on another PC since the boxes showed it is not
        // posted again unseen: only "&Allow Re-Post" over a day shown posted adds to it once more.
        if (msg.empty() && ChangedMeanwhile(run, previous)) {
            // Taken before ShowWeek overwrites shownStart_, so the message names the week the user
            // was looking at.
            const std::string week = shared::YmdToDmy(shownStart_);
            lock.Release();
            setMousePointer(vbDefault);
            ShowWeek();
            MsgBox(shared::ChangedMeanwhileText("the posted days of the week from " + week));
            return;
        }
        if (!msg.empty() || !askBefore) break;
        // Compared under the lock with what the user agreed to. If day 2 was agreed and day 3 has
        // been posted since, the lock is released and the question comes again with both days.
        const std::array<bool, 8> now = PostedBefore(run);
        bool newly = false;
        for (int d = 1; d <= 7; ++d)
            newly =
                newly || (now[static_cast<std::size_t>(d)] && !agreed[static_cast<std::size_t>(d)]);
        if (!newly) break;
        lock.Release();
        setMousePointer(vbDefault);
    }
    try {
        // Quantities are checked before anything is posted, and only for a posting; a message from
        // the check keeps PostOrders from running.
        if (msg.empty()) msg = reverse ? "" : CheckOrderQuantities(s_, run);
        if (msg.empty()) msg = PostOrders(s_, run, reverse);
    } catch (const shared::WriteFailed& e) {
        shared::SaveFailed(lock, *this, e);
        return;
    }
    // A message ends the run before any day is marked and before the commit; the form stays open
    // with its choices.
    if (!msg.empty()) {
        lock.Release();
        setMousePointer(vbDefault);
        MsgBox(msg);
        return;
    }
    if (!reverse && !previous) {
        // Read again under the lock rather than taken from c.WeekRec, so that marks other PCs set
        // for days not chosen are kept.
        shared::WeekRecord week = shared::ReadWeekFile(c);
        for (int d = 1; d <= 7; ++d)
            if (run.Days[static_cast<std::size_t>(d)])
                week.DaysPosted[static_cast<std::size_t>(d - 1)] = '1';
        shared::WriteWeekFile(c, week);
        c.WeekRec.DaysPosted = week.DaysPosted;
    }
    // A run for the week before marks only that week's record; the current week's marks stay as
    // they are.
    if (askBefore) MarkPostedBefore(run);
    if (!shared::CommitSave(lock, *this)) return;
    setMousePointer(vbDefault);
    MsgBox(reverse ? "Orders Reversed!" : "Orders Posted");
    Unload();
}

}  // namespace vezo
