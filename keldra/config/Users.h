// Users: the user file "user.txt" of the data folder edited as a list (ID, access level and
// password of each user of the main and auxiliary programs) and rewritten whole on save.
// Passwords are stored as salted hashes; the list never shows a stored password, and a new one
// is taken only as typed. A password that another user already has is refused, since the
// logins tell users apart by password alone.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace keldra {

class State;

// One line of "user.txt": "ID:password:level".
struct UserLine {
    std::string UserName;      // 2 characters
    std::string UserPassword;  // a hash, an old scrambled password, or empty
    int UserLevel = 0;
    static UserLine Parse(const std::string& line);
    std::string Text() const;  // the file line
};

// The lines of "user.txt" in the data folder (file number 1); none when it is missing.
std::vector<UserLine> ReadUserFile(const std::string& dataDir);

class Users : public forms::Form {
public:
    explicit Users(State& st);

    forms::Label Label1{this, "Label1"};
    forms::TextBox Text1{this, "Text1"};
    forms::Label Label2{this, "Label2"};
    forms::TextBox Text2{this, "Text2"};
    forms::Label Label3{this, "Label3"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::CommandButton Command3{this, "Command3"};
    forms::Label Label4{this, "Label4"};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command2{this, "Command2"};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::Label> Note{this, "Note", 3};

    // The form's working copy, one entry per list line.
    const std::vector<UserLine>& users() const { return users_; }

private:
    void Form_Load() override;
    void Command3_Click();
    void Command4_Click();
    void Command1_Click();
    void Command2_Click();
    void Text1_KeyPress(int& KeyAscii);
    void Text2_KeyPress(int& KeyAscii);
    void Combo1_KeyPress(int& KeyAscii);
    std::string ListLine(const UserLine& u) const;
    // The user file read into the list, kept as shown.
    void ShowUsers();

    State& st_;
    std::vector<UserLine> users_;
    std::vector<std::string> shown_;  // the file's lines as the list was read from them
};

}  // namespace keldra
