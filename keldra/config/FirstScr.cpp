// The supervisor password form: finds the data folder when it loads, checks the password and
// starts the program, or refuses it and ends.
#include "keldra/config/FirstScr.h"

#include "keldra/config/Mmenu.h"
#include "keldra/config/State.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

void Main(State& st) {
    FirstScr first(st);
    first.Show(vbModal);
}

FirstScr::FirstScr(State& st) : Form(st.Rt, "FirstScr"), st_(st) {
    setCaption("KORVATH  Supervisor Operations");
    Move(0, 0, 5400, 3000);
    setBorderStyle(vbFixedSingle);
    Label1.setCaption("Password");
    Label1.Move(600, 900, 1200, 285);
    Text1.Move(1920, 860, 1800, 330);
    Text1.setPasswordChar('*');
    Text1.setFontName("Courier New");
    Command1.setCaption("&This way");
    Command1.Move(1920, 1500, 1800, 495);

    Text1.KeyPress = [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); };
    Command1.Click = [this] { Command1_Click(); };
}

void FirstScr::Form_Load() { st_.DataDir = FindDataDir(); }

void FirstScr::Text1_KeyPress(int& KeyAscii) {
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        Command1_Click();
    } else if (KeyAscii == vbKeyEscape) {
        throw shared::ProgramEnd("");
    }
}

void FirstScr::Command1_Click() {
    const std::string typed = shared::RTrim(Text1.Text());
    Text1.setText(typed);
    bool matched = false;
    int err = 0;
    try {
        err = CheckSupervisorPassword(typed, matched);
    } catch (const os::Error& e) {
        // A code file that cannot be read is no wrong password: it is named.
        const std::string text = shared::FileUnreadText(e);
        MsgBox(text, vbOKOnly);
        throw shared::ProgramEnd(text);
    }
    if (!matched) {
        const std::string msg = "Incorrect or No Password! ( " + std::to_string(err) + ")";
        MsgBox(msg, vbOKOnly);
        throw shared::ProgramEnd(msg);
    }
    // A wait for another PC's save is shown in this form's caption, before it goes.
    const std::string caption = Caption();
    StartUp(st_, [this, caption](const std::string& text) {
        setCaption(text.empty() ? caption : text);
        DoEvents();
    });
    Unload();
    Mmenu menu(st_);
    menu.Show(vbModal);
}

}  // namespace keldra
