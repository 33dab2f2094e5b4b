// The splash form, the daily start-up behind it and the login.
#include "vezo/core/Form1.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "shared/forms/Login.h"
#include "vezo/core/InitSystem.h"
#include "vezo/core/State.h"

namespace vezo {

// Runs the daily start-up behind a splash, then logs the user in as the splash closes. Busy, which
// Main sets to 1 beforehand, ties the steps together: while it is not 0, the button, the keys and
// the closing of the form are all refused. Form_Load clears it once InitSystem has returned, and
// from then on closing leads to Form_Unload, which passes the typed password to the login and
// keeps the user's name and level in State.
Startup::Startup(forms::Runtime& rt) : Form(rt, "Startup") {
    setCaption("KORVATH Software");
    Move(0, 0, 5160, 1575);
    Image1.Move(120, 120, 975, 975);
    Label1.Move(1300, 360, 3600, 495);
    Label1.setFontName("MS Sans Serif");
    Label1.setFontSize(18);
    Label1.setCaption("   Loading    ......");
}

Form1::Form1(State& s) : Form(s.core.Rt, "Form1"), s_(s) {
    setCaption("KORVATH  Dairy/Bread Distributor Accounting");
    Move(0, 0, 6840, 4395);
    Label1.Move(240, 120, 2400, 600);
    Label1.setCaption("Korvath");
    Label2.Move(240, 660, 2400, 480);
    Label2.setCaption("Dairy and Bread Distributor Accounting");
    Image1.Move(2760, 120, 3840, 1080);
    Shape1.Move(0, 1200, ScaleWidth(), 1215);
    Truck.Move(720, 1320, 975, 975);
    Timer1.setInterval(50);
    Label3.Move(240, 2520, 4200, 855);
    Label3.setCaption("Welcome. The daily start-up brings the week up to date before you log in.");
    Label4.Move(4680, 2520, 1000, 255);
    Label4.setCaption("Password");
    Text1.Move(4680, 2820, 1800, 315);
    Text1.setPasswordChar('*');
    Text1.setMaxLength(8);
    Text1.setFontName("Courier New");
    Text1.setFontSize(9.75);
    Text1.setTabIndex(0);  // the password box has the focus when the splash opens
    Command1.Move(4680, 3240, 1800, 495);
    Command1.setCaption("&Main Menu");

    Command1.Click = [this] { Command1_Click(); };
    Text1.KeyPress = [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

void Form1::Form_Load() {
    Startup loading(runtime());
    loading.Show();
    // Set before InitSystem, so that its progress texts appear in Label3.
    s_.Caption = [this](const std::string& text) { Label3.setCaption(text); };
    InitSystem(s_);
    loading.Unload();
    // Cleared last: if InitSystem throws, Busy stays at 1.
    s_.Busy = 0;
}

void Form1::Form_QueryUnload(int& Cancel, int) {
    if (s_.Busy != 0) Cancel = 1;
}

void Form1::Command1_Click() {
    if (s_.Busy == 0) Unload();
}

void Form1::Text1_KeyPress(int& KeyAscii) {
    // Escape does the same as Return: both close the form, so the login runs with whatever has
    // been typed.
    if ((KeyAscii == forms::vbKeyReturn || KeyAscii == forms::vbKeyEscape) && s_.Busy == 0) Unload();
}

void Form1::Form_Unload(int&) {
    // The function holds a pointer to this form, which Main destroys after Show, so it is dropped
    // here.
    s_.Caption = nullptr;
    const shared::LoginUser user = shared::Login(s_.core, Text1.Text());
    s_.UserName = user.UserName;
    s_.UserLevel = user.UserLevel;
}

void Form1::Timer1_Timer() {
    Truck.setLeft(Truck.Left() + 5);
    // True for the five whole positions from + 1 to from + 5, as wide as the step, so a pass hits
    // exactly once: starting at 720 the truck reaches 755, which lies between 750 and 756.
    auto at = [this](int from) { return Truck.Left() > from && Truck.Left() < from + 6; };
    if (at(5400)) Truck.setLeft(50);
    if (at(3400))
        Label3.setCaption("This program can be linked to a handheld computer for automatic "
                          "downloading of Sales, Orders etc..");
    if (at(2400)) Label3.setCaption("With thanks to the distributors whose daily rounds shaped it.");
    if (at(1500))
        Label3.setCaption(std::string("A program specially designed for Vezo Distributors.") + '\r' +
                          "Rounds, invoices, accounts and stock in one place.");
    if (at(750))
        Label3.setCaption(std::string("Fast and reliable.") + '\r' +
                          "32 Bit Program uses FoxPro indexes for fast operation. ");
}

}  // namespace vezo
