// DateAdd ("Date Added Report"): report 117, the customers added between two dates (their date
// in table dateadd), optionally of chosen customer types and first-day rounds, with their count.
// Reads customer 1 (CODE in tag slot 1), dateadd 8 (CODE in tag slot 8) and "ctype.txt";
// writes report file 117.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class DateAdd : public forms::Form {
  public:
    explicit DateAdd(State& s);

    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};  // "From", "to" (dd-mm-yyyy)
    // 0 "From", 1 "to", 2 "Customer Types", 3 "Round(s)".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 4};
    forms::ListBox List1{this, "List1"};  // "** All Customer Types", then the types
    forms::ListBox List2{this, "List2"};  // "All Rounds", then "R: 1" to "R:99"
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // "Screen", "Printer"
    forms::CommandButton Command1{this, "Command1"};                       // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                       // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};                       // "E&xit"

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();

    State& s_;
};

}  // namespace pellmar
