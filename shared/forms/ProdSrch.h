// ProdSrch ("Product  List  Search Screen"), the product search of the main and auxiliary
// programs: lists the products whose description holds one or two words and hands the code of
// the one picked back to the program. Reads the calling form's product table in the order
// selected there: slot 1 under function codes 41 and 45, slot 3 under 49 (the preliminary
// sales), slot 2 otherwise.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace shared {

class Core;

// The slot of the calling form's product table under the function code.
int ProdSrchSlot(int funcCode);

class ProdSrch : public forms::Form {
  public:
    // picked: the program's hand-back of the chosen code, emptied when none is chosen.
    ProdSrch(Core& core, std::string& picked);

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

    Core& core_;
    std::string& picked_;
};

}  // namespace shared
