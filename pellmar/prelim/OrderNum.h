// OrderNum ("Order # Linked Sales"): report 84, the customer order numbers recorded with sales
// and preliminary sales (table ordernum) by a date range, for one customer or all, or by an
// order-number range of one customer, with each order's amount and payment; "Only Contract
// Customers" lists contract customers alone under their contract numbers. Shown on screen or
// printed by the column engine. Reads customer 1 (CODE in tag slot 1, NAME in 2), ordernum 3
// (CODE 3, ORDERNO 4, DATE 5) and creditor 6 (CODE 6); writes report file 84.
#pragma once

#include <string>

#include "pellmar/core/NameSearch.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class OrderNum : public forms::Form, private NameSearchTarget {
  public:
    explicit OrderNum(State& s);

    // 0 customer code, 1 name, 2 and 3 the dates from and to, 4 and 5 the order numbers.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 6};
    // 0 "Customer", 1 "Date", 2 "From", 3 "To", 4 "Order #", 5 "For Specific customer only".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 6};
    forms::ListBox List1{this, "List1"};                                   // name matches
    forms::Frame Frame1{this, "Frame1"};                                   // "Report Type"
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // date, order# range
    // 0 "Only Contract Customers", 1 "Revid".
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 2};
    forms::Frame Frame2{this, "Frame2"};                                   // "Output"
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // Screen, Printer
    forms::CommandButton Command1{this, "Command1"};                       // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                       // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};                       // "E&xit"

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Text1_Change(int Index);
    void List1_ItemCheck(int Item);
    void Command1_Click();

    void SetText1(int index, const std::string& text) override;
    void FocusText1(int index) override;

    State& s_;
};

}  // namespace pellmar
