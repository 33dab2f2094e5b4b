// ProdPickLst ("Product Pick List"): lists the stocked products (inventory, not discontinued) in
// pick order, lets the user type new pick orders line by line, writes every listed product's
// pick order back in one pass under the update lock, and writes the list as report 83 ("Pick
// Order Report") to be shown or printed. Reads and writes product; writes report file 83.
#pragma once

#include "pellmar/prelim/ListedRecords.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class ProdPickLst : public forms::Form {
  public:
    explicit ProdPickLst(State& s);

    // 0 the list's heading, 1 "Pick order  ", 2 the note on updating, 3 the selected line's code
    // and description.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 4};
    forms::ListBox List1{this, "List1"};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", {1}};         // pick order
    forms::CommandButton Command1{this, "Command1"};                       // "&Update"
    forms::CommandButton Command4{this, "Command4"};                       // "&Produce Report"
    forms::CommandButton Command5{this, "Command5"};                       // "&Display Report"
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // "Screen", "Printer"
    forms::CommandButton Command3{this, "Command3"};                       // "E&xit"

    // Adds the line of every listed product, walking the table in code order (the list is not
    // cleared first).
    void Fill_List();

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void List1_Click();
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();

    State& s_;
    ListedRecords listed_;  // the products as listed
};

}  // namespace pellmar
