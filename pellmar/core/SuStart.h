// SuStart: the auxiliary program's password form. The user types the password and continues
// (Enter and Esc do the same); however the form is closed, the password is checked against
// "user.txt": the user's name and level are kept, or the program ends.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class SuStart : public forms::Form {
  public:
    explicit SuStart(State& s);

    forms::Image Image1{this, "Image1"};
    forms::Label Label1{this, "Label1"};
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton Command1{this, "Command1"};

  private:
    void Form_Load() override;
    void Text1_KeyPress(int& KeyAscii);
    void Command1_Click();
    void Form_Unload(int& Cancel) override;

    State& s_;
};

}  // namespace pellmar
