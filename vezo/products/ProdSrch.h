// ProdSrch ("Product  List  Search Screen"): lists the products whose description holds one or
// two words and hands the code of the one picked back in PickedProd. Reads the caller's product
// table (slot 1 under function codes 41 and 45, slot 2 otherwise) in the order selected there.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class ProdSrch : public forms::Form {
  public:
    explicit ProdSrch(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 3};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};  // "Contains", "and"
    forms::CommandButton Command2{this, "Command2"};              // "&Search"
    forms::ListBox List2{this, "List2"};
    forms::CommandButton Command1{this, "Command1"};  // "Bac&k"

  private:
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Command2_Click();
    void List2_Pick();

    State& s_;
};

}  // namespace vezo
