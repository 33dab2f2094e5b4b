// The reports menu.
#include "vezo/core/Reports.h"

#include "platform/forms/Constants.h"
#include "vezo/core/Functions.h"
#include "vezo/core/State.h"

namespace vezo {
namespace {

// Shows the reports menu and turns a click into a report number and a form. The constructor places
// the buttons and takes the report captions from the function table; the click handlers pass their
// button's name and index to Choose, which looks up the same table, so captions and actions cannot
// drift apart. FuncCode tells the main loop what to do after the menu closes: loading sets it to
// -1, and "E&xit" sets it to 0.
template <class Array>
void Column(Array& buttons, std::string_view name, int left, int top) {
    // Each button is 435 high on a step of 495, leaving a gap of 60; with top 480, index 2 stands
    // at 480 + 990 = 1470. A button without a row in the table gets no caption here.
    for (int i = buttons.LBound(); i <= buttons.UBound(); ++i) {
        buttons[i].Move(left, top + i * 495, 2040, 435);
        if (const auto* f = FindFunction(MenuKind::Reports, name, i))
            buttons[i].setCaption(std::string(f->caption));
    }
}

}  // namespace

Reports::Reports(State& s) : Form(s.core.Rt, "Reports"), s_(s) {
    setCaption("Reports");
    Move(0, 0, 8760, 6585);
    forms::StdFont font;
    font.Name = "Arial";
    font.Size = 9.75;
    setFont(font);
    Label1.Move(120, 120, 2040, 285);
    Label1.setCaption("Customer");
    Label2.Move(2280, 120, 2040, 285);
    Label2.setCaption("Product");
    Label3.Move(4440, 120, 2040, 285);
    Label3.setCaption("Supplier");
    Label4.Move(4440, 3240, 2040, 285);
    Label4.setCaption("General Ledger");
    Label5.Move(6600, 120, 2040, 285);
    Label5.setCaption("Other");

    Column(Command1, "Command1", 120, 480);
    Column(Command4, "Command4", 2280, 480);
    Column(Command11, "Command11", 4440, 480);
    Column(Command7, "Command7", 6600, 480);
    Command13.Move(4440, 3600, 2040, 435);
    // The result is used without a test, so the function table must keep a reports row for
    // Command13, and likewise for Command14 below.
    Command13.setCaption(std::string(FindFunction(MenuKind::Reports, "Command13")->caption));
    // 3600 + 495, the same step as in the columns.
    Command14.Move(4440, 4095, 2040, 435);
    Command14.setCaption(std::string(FindFunction(MenuKind::Reports, "Command14")->caption));
    Command20.Move(6600, 5400, 960, 435);
    Command20.setCaption("&Help");
    Command2.Move(7680, 5400, 960, 435);
    Command2.setCaption("E&xit");

    using forms::CommandButton;
    // A control array has one handler for all its buttons and hands it the index of the one
    // clicked.
    Command1.on(&CommandButton::Click, [this](int Index) { Command1_Click(Index); });
    Command4.on(&CommandButton::Click, [this](int Index) { Command4_Click(Index); });
    Command7.on(&CommandButton::Click, [this](int Index) { Command7_Click(Index); });
    Command11.on(&CommandButton::Click, [this](int Index) { Command11_Click(Index); });
    Command13.Click = [this] { Command13_Click(); };
    Command14.Click = [this] { Command14_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command20.Click = [this] { Command20_Click(); };
}

// With FuncCode at -1 the main loop comes back to this menu after a report form closes, until
// "E&xit" changes it.
void Reports::Form_Load() {
    s_.core.FuncCode = -1;
    s_.Busy = 0;
}

// The menu is unloaded before the access check, so a refused user sees it close too; FuncCode is
// still -1, and the main loop shows the menu again.
void Reports::Choose(std::string_view button, int index) {
    const MenuFunction* f = FindFunction(MenuKind::Reports, button, index);
    // A button without a row does nothing: the menu stays up and ReportNo keeps its value.
    if (!f) return;
    // Stored before the form opens, because an opener is given only the state and the report
    // number travels in it.
    s_.core.ReportNo = static_cast<std::int16_t>(f->code);
    Unload();
    if (Allowed(s_, *f)) s_.OpenForm(std::string(f->form));
}

void Reports::Command1_Click(int Index) { Choose("Command1", Index); }
void Reports::Command4_Click(int Index) { Choose("Command4", Index); }
void Reports::Command7_Click(int Index) { Choose("Command7", Index); }
void Reports::Command11_Click(int Index) { Choose("Command11", Index); }
// Single buttons have no index and are looked up with -1.
void Reports::Command13_Click() { Choose("Command13", -1); }
void Reports::Command14_Click() { Choose("Command14", -1); }

void Reports::Command2_Click() {
    s_.core.FuncCode = 0;
    Unload();
}

void Reports::Command20_Click() {
    CommonDialog1.setHelpFile(s_.HelpFolder + "reports.hlp");
    CommonDialog1.setHelpCommand(forms::cdlHelpContents);
    CommonDialog1.ShowHelp();
}

}  // namespace vezo
