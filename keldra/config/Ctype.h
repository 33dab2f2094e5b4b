// Ctype: the customer types ("Ctype.txt") or the locations ("Location.txt"), whichever the menu
// put in WorkStr: a list of 20-character names by number, one record each, edited one entry at
// a time.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace keldra {

class State;

class Ctype : public forms::Form {
public:
    explicit Ctype(State& st);

    forms::ListBox List1{this, "List1"};
    forms::Label Label1{this, "Label1"};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

private:
    void Form_Load() override;
    void GetCLlist();
    void List1_Click();
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Command1_Click();
    void CTsaveItem();
    void Command2_Click();

    State& st_;
    std::vector<std::string> listed_;  // the entries as the list shows them
};

}  // namespace keldra
