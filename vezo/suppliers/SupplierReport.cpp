// The supplier reports' form: layout, the keys, the date checks before a run, the run's frame and
// the display on the screen or the printer.
#include "vezo/suppliers/SupplierReport.h"

#include "platform/forms/Constants.h"
#include "shared/records/DateEntry.h"
#include "shared/reports/ReportText.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/TransactionList.h"

namespace vezo {

// Run is declared ahead of s_ in the class, so it is built first and must take the parameter s:
// the member s_ is not bound yet at that point.
SupplierReport::SupplierReport(State& s, const std::string& name, const std::string& caption,
                               int reportNo, int fontCode)
    : Form(s.core.Rt, name), Run(s, *this, reportNo), s_(s), fontCode_(fontCode) {
    setCaption(caption);
    setKeyPreview(true);
    setBorderStyle(forms::vbFixedSingle);
    Move(0, 0, 6600, 3600);
    const char* captions[3] = {"Supplier", "From", "to"};
    const int left[3] = {240, 240, 2880};
    const int top[3] = {280, 760, 760};
    for (int i = 0; i < 3; ++i) {
        Label1[i].setCaption(captions[i]);
        Label1[i].Move(left[i], top[i], i == 2 ? 375 : 855, 255);
    }
    Combo1.setStyle(forms::vbComboDropDownList);
    Combo1.Move(1200, 240, 4095, 315);
    Text1[0].Move(1200, 720, 1335, 315);
    Text1[1].Move(3360, 720, 1335, 315);
    for (int i = 0; i < 2; ++i) Text1[i].setMaxLength(10);
    Frame1.setCaption("Output");
    Frame1.Move(240, 1200, 2895, 735);
    const char* outputs[2] = {"Screen", "Printer"};
    for (int i = 0; i < 2; ++i) {
        Option1[i].setCaption(outputs[i]);
        // Once the frame is the container, the positions count from its corner. The second button
        // runs from 1440 to 2655, inside the frame's width of 2895.
        Option1[i].setContainer(&Frame1);
        Option1[i].Move(120 + i * 1320, 300, 1215, 255);
    }
    Option1[0].setValue(true);
    Command1.setCaption("&Produce Report");
    Command1.Move(240, 2280, 1935, 495);
    Command2.setCaption("&Display Report");
    Command2.Move(2280, 2280, 1935, 495);
    Command3.setCaption("E&xit");
    Command3.Move(4920, 2280, 1215, 495);
    Combo1.setTabIndex(0);
    Text1[0].setTabIndex(1);
    Text1[1].setTabIndex(2);
    Command1.setTabIndex(3);

    using forms::TextBox;
    // Entering a date box selects its whole text, so typing replaces the old date instead of
    // adding to it.
    Text1.on(&TextBox::GotFocus, [this](int i) {
        Text1[i].setSelStart(0);
        Text1[i].setSelLength(static_cast<int>(Text1[i].Text().size()));
    });
    Text1.on(&TextBox::KeyPress, [this](int i, int& k) { Text1_KeyPress(i, k); });
    Text1.on(&TextBox::LostFocus,
             [this](int i) { Text1[i].setText(shared::CheckDate(s_.core, Text1[i].Text())); });
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Unload(); };
}

void SupplierReport::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // A nonzero Cancel keeps the form loaded, so Form_Unload does not close the tables under a run
    // that is still reading them.
    if (Run.AskStop()) Cancel = 1;
}

void SupplierReport::Form_Unload(int& /*Cancel*/) {
    CloseTables(s_);
}

void SupplierReport::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    if (supp::EscapeOrF2(s_.core, *this, KeyCode, {&Text1[0], &Text1[1]})) Command1_Click();
}

void SupplierReport::Text1_KeyPress(int Index, int& KeyAscii) {
    if (Index == 0)
        EnterMovesTo(KeyAscii, Text1[1]);
    else
        EnterMovesTo(KeyAscii, Command1);
}

// "&Produce Report": both dates are needed. The run does not mark Busy: these reports are short.
void SupplierReport::Command1_Click() {
    if (Run.Running()) return;
    // The report number lives in the shared core, where another form can set its own, so both the
    // run and the display set it again first.
    s_.core.ReportNo = Run.ReportNo();
    if (shared::Trim(Text1[0].Text()).empty() || shared::Trim(Text1[1].Text()).empty()) {
        MsgBox("You must specify a Valid Date!");
        return;
    }
    // When Begin refuses, the period of an earlier run stays as it was and nothing is written.
    // After it succeeds the order is fixed: period, Write, Finish, since Write relies on both
    // dates.
    if (!Run.Begin(fontCode_, ReportRun::Mark::NotBusy)) return;
    // Stored as yyyymmdd, dates compare correctly as plain text: 05/03/2024 becomes 20240305,
    // which sorts before 20240401.
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[1].Text());
    Write();
    Run.Finish();
    Command2.SetFocus();
}

// The width is applied last, so it counts the characters that are really printed and the columns
// after this one stay in line.
std::string SupplierReport::Stored(const std::string& text, int width) {
    return shared::PadRight(shared::ReportText(text), width);
}

void SupplierReport::Command2_Click() {
    if (Run.Running()) return;
    s_.core.ReportNo = Run.ReportNo();
    Run.Display(Option1[0].Value());
}

}  // namespace vezo
