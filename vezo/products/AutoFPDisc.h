// The automatic discount adjustment "Automatically Adjust Discounts": from a given delivery week
// fixed prices rise (or fall) by a flat amount or a percentage, or percentage discounts by a
// number of points, for chosen products or groups and customer types. Each adjusted line ends
// the day before the new date and a new line runs from it to the new expiry date. Works on the
// discount form's open tables: customer (slot 1), product (2), discount (5, tag CUST).
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class AutoFPDisc : public forms::Form {
  public:
    explicit AutoFPDisc(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 12};
    // 0 first day of the new lines, 1 their expiry, 2 the amount for fixed prices, 3 the points
    // for percentage lines.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};
    forms::Frame Frame1{this, "Frame1"};  // " Increase by  "
    // 0 "Flat Amount", 1 "Percentage" (how a fixed price moves); 2 "Fixed Price ", 3 "Percentage"
    // (which lines move).
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 4};
    forms::CheckBox Check1{this, "Check1"};           // "Round to 2 decimal places"
    forms::ListBox List1{this, "List1"};              // products
    forms::ListBox List2{this, "List2"};              // customer types
    forms::CommandButton Command1{this, "Command1"};  // "&Do It"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

  private:
    void Form_Load() override;
    void Option1_Click(int Index);
    void Text1_GotFocus(int Index);
    void Text1_LostFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Command1_Click();
    void Command3_Click();

    State& s_;
};

}  // namespace vezo
