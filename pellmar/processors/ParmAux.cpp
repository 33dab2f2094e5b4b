// The auxiliary data screen: its controls, the load (contra accounts, "Parm.cfg", the outbox's
// AUX files), the week box, Create File's week check and the sorting of AUXCHK.TAB.
#include "pellmar/processors/ParmAux.h"

#include "pellmar/core/State.h"
#include "pellmar/core/TextProcs.h"
#include "pellmar/processors/AuxCheck.h"
#include "pellmar/processors/ContraAccounts.h"
#include "pellmar/processors/ProcessorCfg.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "shared/records/DateEntry.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

using namespace forms;

namespace {

// Runs a screen that turns a typed date into a delivery week and starts the making of that week's
// auxiliary data. Loading reads the configuration into cfg_, whose Found flag governs the rest:
// without it the outbox list stays empty and Create File ends with a message. The week box and
// Create File both find the week through SetWeekOf, which changes the shared s_.core.TransWeek.
// Sorting the cross-reference file stands apart and needs neither a week nor the configuration.
void Place(Control& c, int left, int top, int width, int height) {
    c.Move(left, top, width, height);
}

}  // namespace

ParmAux::ParmAux(State& s) : Form(s.core.Rt, "ParmAux"), s_(s) {
    setCaption("Auxiliary Data");
    Move(0, 0, 8400, 6600);
    setBorderStyle(vbFixedSingle);

    Label1[0].setCaption("Week  Starting  Date");
    Place(Label1[0], 120, 150, 1800, 255);
    Text1[0].setMaxLength(10);
    Text1[0].setFontName("Courier New");
    Place(Text1[0], 2040, 120, 1335, 315);
    Check1.setCaption("Create Cross Refernce file (TAB )");
    Check1.setToolTipText("File AUXCHK.TAB in Data folder");
    Check1.setValue(vbChecked);
    Place(Check1, 120, 570, 3960, 255);
    Label1[2].setCaption("EDI  Account");
    Label1[2].setVisible(false);
    Place(Label1[2], 120, 930, 1800, 255);
    Combo2.setStyle(vbComboDropDownList);
    Place(Combo2, 120, 1200, 3960, 315);
    Label1[11].setBorderStyle(1);
    Place(Label1[11], 120, 1680, 3960, 255);
    Label1[18].setCaption("Auxiliary Data File Name");
    Label1[18].setVisible(false);
    Place(Label1[18], 120, 2040, 3960, 255);
    Label1[17].setVisible(false);
    Place(Label1[17], 120, 2310, 3960, 255);
    Command3.setCaption("Sort Supplier Products for each Customer");
    Command3.setToolTipText("Saved in AUXCHK2.TAB in data directory");
    Place(Command3, 120, 2700, 3960, 375);

    const std::pair<CommandButton*, const char*> buttons[] = {
        {&Command1, "&Create File"}, {&Command4, "&Send"}, {&Command2, "E&xit"}};
    int left = 120;
    for (auto [b, caption] : buttons) {
        b->setCaption(caption);
        Place(*b, left, 3240, 1215, 375);
        // The buttons are 1215 wide and stand 1350 apart, at 120, 1470 and 2820.
        left += 1350;
    }
    Command4.setEnabled(false);

    Label1[15].setCaption("Customers included");
    Place(Label1[15], 4320, 150, 2500, 255);
    List2.setFontName("Courier New");
    List2.setFontSize(8);
    Place(List2, 4320, 420, 3840, 3195);
    List3[1].setSorted(true);
    List3[1].setVisible(false);
    Place(List3[1], 4320, 3240, 1200, 375);
    List3[2].setSorted(true);
    List3[2].setVisible(false);
    Place(List3[2], 5640, 3240, 1200, 375);

    Label1[19].setCaption("Auxiliary Data  Files to be sent");
    Label1[19].setToolTipText("Files to be sent");
    Place(Label1[19], 120, 3840, 8040, 255);
    Place(List3[0], 120, 4110, 8040, 1950);

    Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
    Text1.on(&TextBox::KeyPress,
             [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
    Text1.on(&TextBox::LostFocus, [this](int Index) { Text1_LostFocus(Index); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
}

void ParmAux::Form_Load() {
    // Done before the configuration is read, so the account box is filled even when that is not
    // found.
    FillContraAccounts(s_, *this, Combo2, kAuxCustSlot);
    cfg_ = ReadParmCfg(s_);
    if (!cfg_.Found) {
        MsgBox(NoCfgText(s_.core.DataDir, kParmCfg, cfg_.Unread));
        // The screen stays open without a configuration; sorting still works, and Create File
        // checks Found again.
        return;
    }
    FillOutbox();
}

// A run lets window events through; the screen stays until it ends.
void ParmAux::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) Cancel = 1;
}

void ParmAux::FillOutbox() {
    // Cleared before the test, so a repeated call neither doubles the names nor leaves old ones
    // when there is no configuration.
    List3[0].Clear();
    if (!cfg_.Found) return;
    // The pattern alone does not decide: the first three letters of the name are compared again,
    // in upper case, and a name without AUX in front is left out.
    for (const std::string& name : os::listFiles(cfg_.OutboxDir(), "AUX*.XML"))
        if (shared::UCase(name.substr(0, 3)) == "AUX") List3[0].AddItem(name);
}

void ParmAux::Text1_GotFocus(int Index) {
    Text1[Index].setSelStart(0);
    Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
}

// Enter moves on to Create File without pressing it (the box has no use for the key).
void ParmAux::Text1_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii == 13 && Index == 0) {
        KeyAscii = 0;
        Command1.SetFocus();
    }
}

// A date typed into the week box becomes the first day of its delivery week.
void ParmAux::Text1_LostFocus(int Index) {
    if (Index != 0) return;
    const std::string dmy = CheckDate(s_, Text1[0].Text());
    // A text that is no date stays as typed; Create File reports it.
    if (dmy.empty()) return;
    // This moves the week for everything that uses the shared core, not only for this box.
    shared::SetWeekOf(s_.core, shared::DmyToYmd(dmy));
    Text1[0].setText(shared::YmdToDmy(s_.core.TransWeek));
}

void ParmAux::Command1_Click() {
    if (s_.Busy != 0) return;
    // A text that is no date is taken as no date at all.
    const std::string dmy = CheckDate(s_, Text1[0].Text());
    // The text itself is tested as well, so a blank box is refused whatever CheckDate makes of it.
    if (shared::Trim(Text1[0].Text()).empty() || dmy.empty()) {
        MsgBox("No Date entered");
        return;
    }
    s_.PeriodFrom = shared::DmyToYmd(dmy);
    shared::SetWeekOf(s_.core, s_.PeriodFrom);
    // The question appears only when the date is not the first day of its week. Answering No ends
    // here with the typed date still in the box, but PeriodFrom and TransWeek have already been
    // set.
    if (s_.PeriodFrom != s_.core.TransWeek &&
        MsgBox("Date must be starting day of week. Convert date to the week starting date and "
               "proceed?",
               vbYesNo) != vbYes)
        return;
    // From here PeriodFrom and TransWeek agree, as AuxData is started for a whole week.
    s_.PeriodFrom = s_.core.TransWeek;
    Text1[0].setText(shared::YmdToDmy(s_.PeriodFrom));
    if (!cfg_.Found) {
        MsgBox(NoCfgText(s_.core.DataDir, kParmCfg, cfg_.Unread));
        return;
    }
    AuxData();
}

void ParmAux::Command2_Click() {
    // Exit does nothing during a run; Form_QueryUnload refuses the other ways of closing.
    if (s_.Busy != 0) return;
    Unload();
}

void ParmAux::Command3_Click() {
    const std::string in = os::resolve(s_.core.DataDir, kAuxCheck);
    if (!os::exists(in)) {
        MsgBox("No file to process!");
        return;
    }
    List3[2].Clear();
    std::string text;
    try {
        // Read completely before the result file is opened, so a failed read leaves an earlier
        // sorted file as it was.
        text = os::readWhole(in, os::Holds::Work);
    } catch (const os::Error& e) {
        MsgBox(e.what());
        return;
    }
    const std::string out = SortAuxCheck(text);
    // Truncate drops the earlier content, so a shorter result leaves no old lines behind it.
    os::File f(os::resolve(s_.core.DataDir, kAuxCheck2), os::File::Mode::Truncate);
    f.append(out.data(), out.size());
}

}  // namespace pellmar
