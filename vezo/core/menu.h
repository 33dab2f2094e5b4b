// The main menu "KORVATH  Dairy/Bread Distributor  Main Menu": the current week, the firm and
// version, the user; buttons that store a function code and show the function's form (through
// the table of Functions.h), the reports menu, "Re&fresh", "&Help" and "E&xit"; F1 the customer
// search and F7 the expenses over the menu.
#pragma once

#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;
struct MenuFunction;

class menu : public forms::Form {
public:
    explicit menu(State& s);

    forms::Label Cweek{this, "Cweek"};
    forms::Label Label1{this, "Label1"};
    forms::Label Label2{this, "Label2"};
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1", 9};
    forms::ControlArray<forms::CommandButton> Command2{this, "Command2", 7};
    forms::ControlArray<forms::CommandButton> Command3{this, "Command3", 5};
    forms::ControlArray<forms::CommandButton> Command7{this, "Command7", 3};
    forms::CommandButton Command18{this, "Command18"};
    forms::CommandButton Command28{this, "Command28"};
    forms::CommandButton Command17{this, "Command17"};
    forms::CommandButton Command24{this, "Command24"};
    forms::CommandButton Command16{this, "Command16"};
    forms::CommandButton Mexit{this, "Mexit"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click(int Index);
    void Command2_Click(int Index);
    void Command3_Click(int Index);
    void Command7_Click(int Index);
    void Command18_Click();
    void Command28_Click();
    void Command17_Click();
    void Command24_Click();
    void Command16_Click();
    void Mexit_Click();

    // Stores the function code, closes the menu and, when the user's level allows it, shows the
    // function's form.
    void Choose(std::string_view button, int index);

    State& s_;
};

}  // namespace vezo
