// The new supervisor password, stored as a hash in the code file's line format.
#include "keldra/config/Password.h"

#include <stdexcept>

#include "keldra/config/State.h"
#include "shared/forms/Passwords.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {
const char* const kNotSaved = "Could not write the password file!  The password is as it was.";
}  // namespace

Password::Password(State& st) : Form(st.Rt, "Password"), st_(st) {
    setCaption("New Password");
    Move(0, 0, 4800, 2400);
    Label1.setCaption("New Password");
    Label1.Move(240, 360, 1500, 285);
    Text1.Move(1860, 320, 2000, 330);
    Text1.setPasswordChar('*');
    Command1.setCaption("&Save");
    Command1.Move(960, 1200, 1200, 420);
    Command2.setCaption("E&xit");
    Command2.Move(2400, 1200, 1200, 420);
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

void Password::Command1_Click() {
    const std::string password = shared::Trim(Text1.Text());
    if (!password.empty()) {
        // A failure to hash or to write leaves the old password in place.
        try {
            shared::WriteCodeFile(password);
        } catch (const os::Error&) {
            MsgBox(kNotSaved);
            return;
        } catch (const std::runtime_error&) {
            MsgBox(kNotSaved);
            return;
        }
    }
    Unload();
}

void Password::Command2_Click() {
    Unload();
}

}  // namespace keldra
