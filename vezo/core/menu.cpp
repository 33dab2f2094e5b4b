// The main menu.
#include "vezo/core/menu.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "shared/records/Config.h"
#include "shared/records/FixedFiles.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/Functions.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {
namespace {

// Lays out one column of buttons from the function table's captions.
template <class Array>
void Column(Array& buttons, std::string_view name, int left) {
    // The same step of 495 as in the reports menu, but counted from 720: index 2 stands at 720 +
    // 990 = 1710.
    for (int i = buttons.LBound(); i <= buttons.UBound(); ++i) {
        buttons[i].Move(left, 720 + i * 495, 2040, 435);
        if (const auto* f = FindFunction(MenuKind::Main, name, i)) buttons[i].setCaption(std::string(f->caption));
    }
}

}  // namespace

menu::menu(State& s) : Form(s.core.Rt, "menu"), s_(s) {
    setCaption("KORVATH  Dairy/Bread Distributor  Main Menu");
    Move(0, 0, 9150, 6075);
    setMaxButton(false);
    // Lets the form see a key before the button that has the focus, which F1 and F7 in
    // Form_KeyDown depend on.
    setKeyPreview(true);
    Cweek.Move(120, 120, 6300, 285);
    Cweek.setBorderStyle(1);
    Cweek.setFontName("Courier New");
    Cweek.setFontSize(9.75);
    Label1.Move(6540, 120, 2460, 495);
    Label1.setAlignment(forms::vbCenter);
    Label2.Move(120, 5400, 8880, 285);
    Label2.setBorderStyle(1);
    Label2.setForeColor(0xFFFFFF);
    Label2.setBackColor(0xFF0000);

    Column(Command1, "Command1", 120);
    Column(Command2, "Command2", 2340);
    Column(Command3, "Command3", 4560);
    Column(Command7, "Command7", 6780);
    Command1[2].setToolTipText("Enter Sales for the Week");
    Command2[1].setToolTipText("Purchases or Orders");
    // For the buttons outside the arrays, looked up by name alone; one without a row keeps its
    // place but gets no caption here.
    auto single = [](forms::CommandButton& b, std::string_view name, int top) {
        b.Move(6780, top, 2040, 435);
        if (const auto* f = FindFunction(MenuKind::Main, name)) b.setCaption(std::string(f->caption));
    };
    single(Command17, "Command17", 2340);
    single(Command28, "Command28", 2835);
    single(Command18, "Command18", 3330);
    Command24.Move(4560, 3600, 2040, 435);
    Command24.setCaption("Re&fresh");
    Command24.setToolTipText("Will refresh Configuration  in case of change.");
    Command16.Move(4560, 4095, 2040, 435);
    Command16.setCaption("&Help");
    Mexit.Move(6780, 4590, 2040, 435);
    Mexit.setCaption("E&xit");

    using forms::CommandButton;
    Command1.on(&CommandButton::Click, [this](int Index) { Command1_Click(Index); });
    Command2.on(&CommandButton::Click, [this](int Index) { Command2_Click(Index); });
    Command3.on(&CommandButton::Click, [this](int Index) { Command3_Click(Index); });
    Command7.on(&CommandButton::Click, [this](int Index) { Command7_Click(Index); });
    Command18.Click = [this] { Command18_Click(); };
    Command28.Click = [this] { Command28_Click(); };
    Command17.Click = [this] { Command17_Click(); };
    Command24.Click = [this] { Command24_Click(); };
    Command16.Click = [this] { Command16_Click(); };
    Mexit.Click = [this] { Mexit_Click(); };
}

// Fills the labels from the state at each load, so a changed week, firm name or user shows when
// the menu is next loaded. It also clears the report number and the picked customer, so that
// neither is carried over from the function before.
void menu::Form_Load() {
    s_.FormActive = 0;
    const auto& w = s_.core.WeekRec;
    Cweek.setCaption(" Current Week " + shared::YmdToDmy(w.WeekStartDate) + "  to  " +
                     shared::YmdToDmy(w.WeekEndDate) + "   (Week " +
                     std::to_string(s_.core.WeekParity) + ")");
    // The firm name is trimmed on the right so that the line break follows its last letter and the
    // version stands on a second line.
    Label1.setCaption(shared::RTrim(s_.cfg.Config1.FirmName()) + '\r' + "  Ver " + s_.Version);
    Label2.setCaption(" User " + s_.UserName);
    s_.core.ReportNo = 0;
    s_.PickedCode.clear();
}

// Both forms open over the menu, which is not unloaded; FuncCode keeps its value.
void menu::Form_KeyDown(int& KeyCode, int) {
    if (KeyCode == forms::vbKeyF1)
        s_.OpenForm("CustSrch");
    else if (KeyCode == forms::vbKeyF7)
        s_.OpenForm("Expenses");
}

// The counterpart of Reports::Choose, storing FuncCode instead of ReportNo. The code is set before
// the form opens, since the form receives only the state. When access is refused the menu has
// already closed, and no form follows.
void menu::Choose(std::string_view button, int index) {
    const MenuFunction* f = FindFunction(MenuKind::Main, button, index);
    if (!f) return;
    // The levy total lives in the state and would otherwise run on from one function to the next.
    // Only the buttons of this column, and Command17, start it again from 0.
    if (button == "Command1") s_.LevyTotal = 0;
    s_.core.FuncCode = static_cast<std::int16_t>(f->code);
    Unload();
    if (Allowed(s_, *f)) s_.OpenForm(std::string(f->form));
}

void menu::Command1_Click(int Index) { Choose("Command1", Index); }
void menu::Command2_Click(int Index) { Choose("Command2", Index); }
void menu::Command3_Click(int Index) { Choose("Command3", Index); }
void menu::Command7_Click(int Index) { Choose("Command7", Index); }
void menu::Command18_Click() { Choose("Command18", -1); }
void menu::Command28_Click() { Choose("Command28", -1); }

// Unlike Choose, this checks access before unloading, so a refused user gets a message and keeps
// the menu. No form is opened from here.
void menu::Command17_Click() {
    s_.LevyTotal = 0;
    const MenuFunction* f = FindFunction(MenuKind::Main, "Command17");
    // The row for Command17 must be in the function table, as the pointer is used without a test.
    if (!Allowed(s_, *f)) {
        MsgBox("You have No Access to this function!", forms::vbOKOnly);
        return;
    }
    Unload();
    s_.core.FuncCode = -1;
    // The main loop shows the reports menu while FuncCode is -1.
}

// Reads the customer search list, then the first configuration record, then the printer settings.
// Label1 is not redrawn here, so a changed firm name appears only when the menu is next loaded.
void menu::Command24_Click() {
    auto& rt = s_.core.Rt;
    rt.setMousePointer(forms::vbHourglass);
    LoadCustSearch(s_, 1);
    // A record that cannot be read is named and the one held stays, the menu going on.
    try {
        shared::ConfigFile(s_.core.DataDir).Read(s_.cfg.Config1);
    } catch (const os::Error& e) {
        // The pointer is put back before the message, so the user does not answer it under an
        // hourglass. Returning here leaves the printer settings as they were, while the customer
        // list has already been loaded again.
        rt.setMousePointer(forms::vbDefault);
        MsgBox(shared::FileUnreadText(e), forms::vbExclamation);
        return;
    }
    shared::ReadPrinterCfg(s_.cfg, s_.PrinterCfg);
    rt.setMousePointer(forms::vbDefault);
}

void menu::Command16_Click() {
    CommonDialog1.setHelpFile(s_.HelpFolder + "vidi32.hlp");
    CommonDialog1.setHelpCommand(forms::cdlHelpContents);
    CommonDialog1.ShowHelp();
}

// Leaves nothing open for the main loop to deal with: the tables of all slots and the numbered
// files are closed before Ended tells the loop to stop.
void menu::Mexit_Click() {
    Unload();
    CloseTables(s_);
    s_.core.Files.closeAll();
    s_.Ended = true;
}

}  // namespace vezo
