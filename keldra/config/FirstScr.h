// FirstScr: the supervisor's start-up form. The supervisor types the password; when it matches
// the one in "\vidi32\code.txt" the program starts its engine, reads "Config1.dat" and shows the
// menu; otherwise it says so and ends. Esc ends the program at once.
#pragma once

#include "platform/forms/Form.h"

namespace keldra {

class State;

// The program: the password form, shown modally; the menu is shown from it once the password
// matched. Returns when the menu closes; a refused password or Esc throws shared::ProgramEnd.
void Main(State& st);

class FirstScr : public forms::Form {
public:
    explicit FirstScr(State& st);

    forms::Label Label1{this, "Label1"};
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton Command1{this, "Command1"};

private:
    void Form_Load() override;
    void Text1_KeyPress(int& KeyAscii);
    void Command1_Click();

    State& st_;
};

}  // namespace keldra
