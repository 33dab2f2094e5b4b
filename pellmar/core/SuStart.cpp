// The password form and the login behind it.
#include "pellmar/core/SuStart.h"

#include "pellmar/core/State.h"
#include "pellmar/core/SuppMenu.h"
#include "platform/forms/Constants.h"
#include "shared/forms/Login.h"

namespace pellmar {

// Builds the password form and sends every way of leaving it down one path: the button and the
// Enter and Esc keys only call Unload, and the login itself runs in Form_Unload. Form_Load first
// puts today's date into the shared State. Form_Unload then stores the user's name and level
// there, where the menu reads them for its user label and its level tests.
SuStart::SuStart(State& s) : Form(s.core.Rt, "SuStart"), s_(s) {
    setCaption(kMenuTitle);
    Move(0, 0, 6240, 3300);
    setBorderStyle(forms::vbFixedSingle);
    setMaxButton(false);
    setBackColor(kGrey);
    forms::StdFont font;
    font.Name = "Arial";
    font.Size = 9.75;
    setFont(font);
    Image1.Move(120, 120, 2880, 2640);
    Image1.setStretch(true);
    Image1.setBorderStyle(1);
    Label1.Move(3240, 720, 1440, 285);
    Label1.setCaption("Password");
    Label1.setBackColor(kGrey);
    Label1.setFontName("Arial");
    Label1.setFontSize(9.75);
    Text1.Move(3240, 1080, 2640, 375);
    Text1.setPasswordChar('*');
    Text1.setFontName("Arial");
    Text1.setFontSize(9.75);
    Text1.setTabIndex(0);  // the password box has the focus when the form opens
    Command1.Move(3240, 1800, 2640, 495);
    Command1.setCaption("&Continue");
    Command1.setStyle(1);
    Command1.setBackColor(kLightBlue);
    Command1.setFontName("Arial");
    Command1.setFontSize(9.75);
    Command1.setFontBold(true);

    Text1.KeyPress = [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); };
    Command1.Click = [this] { Command1_Click(); };
}

void SuStart::Form_Load() {
    s_.Today = s_.core.TodayYmd();
}

// Esc does not cancel: it submits the entry as Enter does.
void SuStart::Text1_KeyPress(int& KeyAscii) {
    if (KeyAscii == forms::vbKeyReturn || KeyAscii == forms::vbKeyEscape) Unload();
}

void SuStart::Command1_Click() {
    Unload();
}

// The password box is read here, while the form's controls still exist. Cancel is left unnamed and
// untouched, so this handler does not hold the form open.
void SuStart::Form_Unload(int&) {
    const shared::LoginUser user = shared::Login(s_.core, Text1.Text());
    s_.UserName = user.UserName;
    s_.UserLevel = user.UserLevel;
}

}  // namespace pellmar
