// DropSeq ("Drop Sequence Bulk Adjust"): lists the unsuspended customers of one round on one
// delivery day in drop order, lets the user type new drop positions line by line, re-sorts the
// list, and writes the round and the drop positions of every listed customer into that day's
// block of the customer record in one pass under the update lock. Reads and writes customer.
#pragma once

#include <string>

#include "pellmar/prelim/ListedRecords.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class DropSeq : public forms::Form {
  public:
    explicit DropSeq(State& s);

    // 0 "Round", 1 "Day", 2 the list's heading, 3 the selected line's code and name, 4 "Drop
    // Position", 5 the round-change warning, 6 the number of customers listed.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 7};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};  // 0 round, 1 drop position
    forms::ComboBox Combo1{this, "Combo1"};
    forms::CommandButton Command2{this, "Command2"};  // "Get Existing Drop Positions"
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command4{this, "Command4"};  // "Refresh List"
    forms::CommandButton Command1{this, "Command1"};  // "&Update"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"
    forms::ListBox List2{this, "List2"};              // hidden, sorted: the work list of Refresh

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Text1_GotFocus(int Index);
    void Text1_LostFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Combo1_KeyPress(int& KeyAscii);
    void List1_Click();
    void List1_KeyPress(int& KeyAscii);
    void Command2_Click();
    void Command4_Click();
    void Command1_Click();
    void Command3_Click();

    // Shows the selected line in the drop box and the label; the focus goes to the drop box.
    void ShowLine();
    // Enter in the drop box: the selected line takes the typed position; on to the next line.
    void ChangeLine();

    State& s_;
    // The day (1 to 7) and round the list was taken for; day 0 while nothing is listed.
    int listedDay_ = 0;
    std::string listedRound_;
    ListedRecords listed_;  // the customers as listed
};

}  // namespace pellmar
