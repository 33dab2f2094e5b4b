// The supervisor menu: version, firm name, and the buttons that show the supervisor's forms
// (by their registered names, keldra/config/Forms.cpp).
#include "keldra/config/Mmenu.h"

#include "keldra/config/State.h"
#include "platform/forms/Runtime.h"

namespace keldra {

using namespace forms;

namespace {
// Lays out the supervisor menu and turns its button clicks into form openings. The constructor
// places the buttons from one table and connects each to a handler; most handlers just pass a
// fixed name to st_.OpenForm, while the help button asks the runtime for the help file and the
// quit button unloads the menu. The firm name comes from the configuration in st_, so that has to
// be read before the menu loads.
struct Button {
    CommandButton& b;
    const char* caption;
    int left, top;
};
}  // namespace

Mmenu::Mmenu(State& st) : Form(st.Rt, "Mmenu"), st_(st) {
    setCaption("Supervisor  Menu ");
    Move(0, 0, 9600, 6900);
    setBorderStyle(vbFixedSingle);
    setMinButton(false);
    setMaxButton(false);
    Label1[0].setCaption("Edit ...");
    Label1[0].setFontBold(true);
    Label1[0].Move(240, 120, 2400, 285);
    Label1[1].Move(6600, 4560, 2700, 285);
    Label1[2].setBorderStyle(1);
    Label1[2].Move(6600, 4920, 2700, 330);

    // A step of 480 leaves 60 between buttons 420 high. Columns start at 240, 3420 and 6600, so
    // with a width of 2700 the gap between them is 480 (240 + 2700 = 2940).
    const int w = 2700, h = 420, step = 480;
    // Each row is button, caption, left, top. The ninth button of the left column, for example,
    // sits at 480 + 8 * 480 = 4320. The table holds references to the form's own members, so it
    // can be dropped when the constructor ends.
    const Button buttons[] = {
        {Command1, "&User  File", 240, 480},
        {Command2, "&Customer Types", 240, 480 + step},
        {Command3, "&Price Schedules", 240, 480 + 2 * step},
        {Command16, "C&artage  GST%", 240, 480 + 3 * step},
        {Command17, "&Levy Value", 240, 480 + 4 * step},
        {Command21, "Locations", 240, 480 + 5 * step},
        {Command4, "&Set up", 240, 480 + 6 * step},
        {Command6, "&New Password", 240, 480 + 7 * step},
        {Command9, "&Housekeeping", 240, 480 + 8 * step},
        {Command8, "C&LOSE PERIOD", 3420, 480},
        {Command5, "&Utilities", 3420, 480 + step},
        {Command12, "C&onfigure  Page 1", 3420, 480 + 2 * step},
        {Command15, "Co&nfigure  Page 2", 3420, 480 + 3 * step},
        {Command18, "Configure Invoice Form", 3420, 480 + 4 * step},
        {Command20, "Move Current Week Forward Manually", 3420, 480 + 5 * step},
        {Command13, "Chan&ge Customer Code", 6600, 480},
        {Command19, "Change Product Code", 6600, 480 + step},
        {Command14, "Move G L. Transactions", 6600, 480 + 2 * step},
        {Command11, "Close &Financial Year", 6600, 480 + 3 * step},
        {Command10, "&Help", 6600, 5400},
        {Command7, "&Quit", 6600, 5880},
    };
    for (const Button& b : buttons) {
        b.b.setCaption(b.caption);
        b.b.Move(b.left, b.top, w, h);
    }
    Command4.setToolTipText("Set Beginning of Accounting Period etc");
    for (CommandButton* b : {&Command8, &Command5, &Command12, &Command15, &Command18, &Command20,
                             &Command10, &Command7}) {
        b->setStyle(1);
        // Bold for the buttons in this list except Command10, the help button.
        b->setFontBold(b != &Command10);
    }

    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command16.Click = [this] { Command16_Click(); };
    Command17.Click = [this] { Command17_Click(); };
    Command21.Click = [this] { Command21_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    Command8.Click = [this] { Command8_Click(); };
    Command20.Click = [this] { Command20_Click(); };
    Command11.Click = [this] { Command11_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    Command12.Click = [this] { Command12_Click(); };
    Command15.Click = [this] { Command15_Click(); };
    Command18.Click = [this] { Command18_Click(); };
    Command10.Click = [this] { Command10_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    // These four open their forms straight from the lambda and have no handler method of their
    // own.
    Command9.Click = [this] { st_.OpenForm("Housekp"); };
    Command13.Click = [this] { st_.OpenForm("ChgCode"); };
    Command14.Click = [this] { st_.OpenForm("MoveGL"); };
    Command19.Click = [this] { st_.OpenForm("ChgPcode"); };
}

void Mmenu::Form_Load() {
    Label1[1].setCaption(kVersion);
    // Filled at load, not in the constructor. FirstScr calls StartUp before it makes this menu, so
    // the configuration is there by now.
    Label1[2].setCaption(st_.Config.Config1.FirmName());
}

void Mmenu::Command1_Click() {
    // The name must match the key used at registration letter for letter; this holds for each
    // OpenForm call below.
    st_.OpenForm("Users");
}

void Mmenu::Command2_Click() {
    st_.OpenForm("Ctype");
}

void Mmenu::Command3_Click() {
    st_.OpenForm("PrSched");
}

void Mmenu::Command16_Click() {
    st_.OpenForm("CartGST");
}

void Mmenu::Command17_Click() {
    st_.OpenForm("LevyVal");
}

void Mmenu::Command21_Click() {
    // Opens the same Ctype class as the customer types button; the opener registered as
    // "Locations" selects the other file.
    st_.OpenForm("Locations");
}

void Mmenu::Command4_Click() {
    st_.OpenForm("Setup");
}

void Mmenu::Command5_Click() {
    st_.OpenForm("Util");
}

void Mmenu::Command8_Click() {
    st_.OpenForm("CPeriod");
}

void Mmenu::Command20_Click() {
    st_.OpenForm("AdvanceWeek");
}

void Mmenu::Command11_Click() {
    st_.OpenForm("YearEnd");
}

void Mmenu::Command6_Click() {
    st_.OpenForm("Password");
}

void Mmenu::Command12_Click() {
    st_.OpenForm("Configure");
}

void Mmenu::Command15_Click() {
    st_.OpenForm("ConfigPg2");
}

void Mmenu::Command18_Click() {
    st_.OpenForm("ConfigInv");
}

void Mmenu::Command10_Click() {
    runtime().showHelp(HelpRequest{"\\vidi32\\supervis.hlp", cdlHelpContents, ""});
}

// Ends the modal Show in FirstScr::Command1_Click, after which Main returns.
void Mmenu::Command7_Click() { Unload(); }

}  // namespace keldra
