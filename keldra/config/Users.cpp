// The user file form: load, add, delete, save. The file keeps its line format (ID, ":",
// password, ":", level right-justified in 2); passwords are written as hashes, old scrambled
// ones turned into hashes on the save, which writes the file under the update lock and only
// over the users the list was read from.
#include "keldra/config/Users.h"

#include <cerrno>
#include <stdexcept>

#include "keldra/config/ConfigPages.h"
#include "keldra/config/State.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "shared/forms/Passwords.h"
#include "shared/records/Core.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {
const char* const kLevelNames[6] = {
    "System Manager",      "Full Rights", "No Discount Entry. Can Not Change Cust Sched",
    "No Delete functions", "Sales Only",  "Reports Only"};
const char* const kUserFile = "user.txt";
// The new list while it is written.
const char* const kUserFileNext = "user.new";
const char* const kNotWritten = "Could not write the user file!  The users are as they were.";
}  // namespace

UserLine UserLine::Parse(const std::string& line) {
    UserLine u;
    const auto c1 = line.find(':');
    u.UserName = shared::PadRight(line.substr(0, c1), 2);
    if (c1 == std::string::npos) return u;
    const auto c2 = line.find(':', c1 + 1);
    u.UserPassword = line.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
    if (c2 != std::string::npos)
        u.UserLevel = static_cast<int>(shared::NumVal(line.substr(c2 + 1)));
    return u;
}

std::string UserLine::Text() const {
    return shared::PadRight(UserName, 2) + ":" + UserPassword + ":" +
           shared::IntPadLeft(std::to_string(UserLevel), 2);
}

std::vector<UserLine> ReadUserFile(const std::string& dataDir) {
    std::vector<UserLine> out;
    os::FileTable f;
    // No user file is no user; one that cannot be read is named where the page opens, never
    // shown (and saved) as an empty list.
    try {
        f.open(1, dataDir + kUserFile, os::OpenFor::Input, os::Holds::Settings);
    } catch (const os::Error& e) {
        if (e.err() == ENOENT) return out;
        throw;
    }
    std::string line;
    while (f.lineInput(1, line)) out.push_back(UserLine::Parse(line));
    return out;
}

Users::Users(State& st) : Form(st.Rt, "Users"), st_(st) {
    setCaption("User file");
    Move(0, 0, 7200, 5400);
    Label1.setCaption("User ID");
    Label1.Move(240, 240, 1200, 285);
    Text1.Move(1560, 200, 615, 330);
    Text1.setMaxLength(2);
    Label2.setCaption("Password");
    Label2.Move(240, 720, 1200, 285);
    Text2.Move(1560, 680, 1500, 330);
    Text2.setPasswordChar('*');
    Label3.setCaption("Power");
    Label3.Move(240, 1200, 1200, 285);
    Combo1.Move(1560, 1160, 4200, 330);
    Combo1.setStyle(vbComboDropDownList);
    Command3.setCaption("&Add User to List");
    Command3.Move(1560, 1680, 2000, 420);
    Label4.setCaption("ID   Power");
    Label4.Move(240, 2280, 1500, 285);
    List1.Move(240, 2580, 1500, 2200);
    List1.setFontName("Courier New");
    Command1.setCaption("&Save List");
    Command1.Move(2040, 2580, 1600, 420);
    Command4.setCaption("&Delete Item");
    Command4.Move(2040, 3120, 1600, 420);
    Command2.setCaption("E&xit");
    Command2.Move(2040, 3660, 1600, 420);
    Frame1.Move(3900, 2580, 3180, 1500);
    const char* notes[3] = {"Level 1,2:  All reports",
                            "Level   3 :  No Acc Summary / Sales Analysis",
                            "Level  4  :  No Litreage report"};
    for (int i = 0; i < 3; ++i) {
        Note[i].setContainer(&Frame1);
        Note[i].setCaption(notes[i]);
        Note[i].Move(120, 240 + i * 420, 2940, 405);
    }

    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this] { Command4_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Text1.KeyPress = [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); };
    Text2.KeyPress = [this](int& KeyAscii) { Text2_KeyPress(KeyAscii); };
    Combo1.KeyPress = [this](int& KeyAscii) { Combo1_KeyPress(KeyAscii); };
}

// The list shows the ID and the level only; the stored password stays in the working copy.
std::string Users::ListLine(const UserLine& u) const {
    return shared::PadRight(u.UserName, 2) + std::string(5, ' ') +
           shared::IntPadLeft(std::to_string(u.UserLevel), 2);
}

void Users::Form_Load() {
    Combo1.Clear();
    for (int lvl = 1; lvl <= 6; ++lvl)
        Combo1.AddItem(shared::IntPadLeft(std::to_string(lvl), 2) + "  " + kLevelNames[lvl - 1]);
    Combo1.setListIndex(2);
    shared::Core& core = st_.core();
    core.Files.open(1, st_.DataDir + kUserFile, os::OpenFor::Append);
    core.Files.close(1);
    ShowUsers();
}

namespace {
std::vector<std::string> LinesOf(const std::vector<UserLine>& users) {
    std::vector<std::string> out;
    for (const UserLine& u : users) out.push_back(u.Text());
    return out;
}
}  // namespace

void Users::ShowUsers() {
    users_ = ReadUserFile(st_.DataDir);
    shown_ = LinesOf(users_);
    List1.Clear();
    for (const UserLine& u : users_) List1.AddItem(ListLine(u));
}

void Users::Command3_Click() {
    if (shared::Trim(Text1.Text()).empty()) {
        MsgBox("No User ID!");
        return;
    }
    UserLine u;
    u.UserName = shared::PadRight(Text1.Text(), 2);
    u.UserLevel = Combo1.ListIndex() + 1;
    const std::string password = shared::Trim(Text2.Text());
    if (!password.empty()) {
        for (const UserLine& other : users_) {
            if (other.UserName == u.UserName) continue;
            if (shared::PasswordMatches(other.UserPassword, password, shared::UserFileShift)) {
                MsgBox("That password is already used by another user!");
                Text2.SetFocus();
                return;
            }
        }
        try {
            u.UserPassword = shared::HashPassword(password);
        } catch (const std::runtime_error&) {
            MsgBox("The password could not be stored!  The user is not added.");
            return;
        }
    }
    users_.push_back(u);
    List1.AddItem(ListLine(u));
    Text1.setText("");
    Text2.setText("");
    Text1.SetFocus();
    MsgBox("User Added!");
}

void Users::Command4_Click() {
    const int i = List1.ListIndex();
    if (i < 0) {
        MsgBox("No User selected to delete!");
        return;
    }
    List1.RemoveItem(i);
    users_.erase(users_.begin() + i);
}

void Users::Command1_Click() {
    // Old scrambled passwords are turned back into the typed text and stored as hashes; the
    // hashes are made on a copy, so a failure leaves the list and the file as they were.
    std::vector<UserLine> next = users_;
    try {
        for (UserLine& u : next) {
            if (u.UserPassword.empty() || shared::IsPasswordHash(u.UserPassword)) continue;
            const std::string plain =
                shared::Trim(shared::ScramblePassword(u.UserPassword, 256 - shared::UserFileShift));
            u.UserPassword = plain.empty() ? std::string() : shared::HashPassword(plain);
        }
    } catch (const std::runtime_error&) {
        MsgBox(kNotWritten);
        return;
    }
    // The file is written whole: under the update lock, and only while it still holds the
    // users the list was read from, so that a change saved on another PC is not undone.
    shared::UpdateLock lock = LockForSave(st_, *this);
    if (!lock) return;
    if (LinesOf(ReadUserFile(st_.DataDir)) != shown_) {
        lock.Release();
        MsgBox(shared::ChangedMeanwhileText("the user list"));
        ShowUsers();
        return;
    }
    users_ = std::move(next);
    // The list is written beside the file and put in its place whole, so a failed write leaves
    // the users as they were instead of a cut file that locks everyone out.
    shared::Core& core = st_.core();
    const std::string file = os::resolve(st_.DataDir + kUserFile);
    const std::string beside = os::resolve(st_.DataDir + kUserFileNext);
    try {
        core.Files.open(1, beside, os::OpenFor::Output);
        for (const UserLine& u : users_) core.Files.print(1, u.Text());
        core.Files.close(1);
        os::renameFile(beside, file);
    } catch (const os::Error&) {
        core.Files.close(1);
        lock.Release();
        MsgBox(kNotWritten);
        return;
    }
    lock.Release();
    MsgBox("User List Updated!");
    Unload();
}

void Users::Command2_Click() {
    Unload();
}

void Users::Text1_KeyPress(int& KeyAscii) {
    EnterMovesTo(KeyAscii, Text2, Esc::Unloads);
}

void Users::Text2_KeyPress(int& KeyAscii) {
    EnterMovesTo(KeyAscii, Combo1, Esc::Unloads);
}

void Users::Combo1_KeyPress(int& KeyAscii) {
    EnterMovesTo(KeyAscii, Command1, Esc::Unloads);
}

}  // namespace keldra
