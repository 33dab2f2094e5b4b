// Mmenu: the supervisor menu. Each button shows its function's form modally over the menu;
// closing the menu ends the program. The buttons of functions not registered do nothing.
#pragma once

#include "platform/forms/Form.h"

namespace keldra {

// Declares the menu's controls and handlers; what a button opens is decided in the handlers by
// name, so this header needs no other form's header. The constructor sets up the controls, and
// Form_Load then fills in the version and firm name. Command9, Command13, Command14 and Command19
// have no method below because the constructor connects them directly to State::OpenForm.
class State;

class Mmenu : public forms::Form {
public:
    explicit Mmenu(State& st);

    // Index 0 is the "Edit ..." heading, 1 the version and 2 the firm name.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 3};
    // Left column.
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command16{this, "Command16"};
    forms::CommandButton Command17{this, "Command17"};
    forms::CommandButton Command21{this, "Command21"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command6{this, "Command6"};
    forms::CommandButton Command9{this, "Command9"};
    // Middle column.
    forms::CommandButton Command8{this, "Command8"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommandButton Command12{this, "Command12"};
    forms::CommandButton Command15{this, "Command15"};
    forms::CommandButton Command18{this, "Command18"};
    forms::CommandButton Command20{this, "Command20"};
    // Right column.
    forms::CommandButton Command13{this, "Command13"};
    forms::CommandButton Command19{this, "Command19"};
    forms::CommandButton Command14{this, "Command14"};
    forms::CommandButton Command11{this, "Command11"};
    forms::CommandButton Command10{this, "Command10"};
    forms::CommandButton Command7{this, "Command7"};

private:
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command16_Click();
    void Command17_Click();
    void Command21_Click();
    void Command4_Click();
    void Command5_Click();
    void Command8_Click();
    void Command20_Click();
    void Command11_Click();
    void Command6_Click();
    void Command12_Click();
    void Command15_Click();
    void Command18_Click();
    void Command10_Click();
    void Command7_Click();

    // Held by reference, so the state must outlive the menu.
    State& st_;
};

}  // namespace keldra
