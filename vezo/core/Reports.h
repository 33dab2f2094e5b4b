// The reports menu "Reports": buttons that store a report number and show the report's form
// (through the table of Functions.h), "&Help", and "E&xit" back to the main menu.
#pragma once

#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class Reports : public forms::Form {
public:
    explicit Reports(State& s);

    forms::Label Label1{this, "Label1"};
    forms::Label Label2{this, "Label2"};
    forms::Label Label3{this, "Label3"};
    forms::Label Label4{this, "Label4"};
    forms::Label Label5{this, "Label5"};
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1", 7};
    forms::ControlArray<forms::CommandButton> Command4{this, "Command4", 6};
    forms::ControlArray<forms::CommandButton> Command11{this, "Command11", 5};
    forms::CommandButton Command13{this, "Command13"};
    forms::CommandButton Command14{this, "Command14"};
    forms::ControlArray<forms::CommandButton> Command7{this, "Command7", 5};
    forms::CommandButton Command20{this, "Command20"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

private:
    void Form_Load() override;
    void Command1_Click(int Index);
    void Command4_Click(int Index);
    void Command7_Click(int Index);
    void Command11_Click(int Index);
    void Command13_Click();
    void Command14_Click();
    void Command2_Click();
    void Command20_Click();

    // Stores the report number, closes the menu and, when the user's level allows it, shows the
    // report's form.
    void Choose(std::string_view button, int index);

    State& s_;
};

}  // namespace vezo
