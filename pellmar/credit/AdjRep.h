// AdjRep ("Adjustments Report"): report 87, the customer (adjust) or supplier (sadjust)
// adjustments of a date range for one account or all, of the kinds ticked, with amount, GST and
// total per line and in total, shown on the screen or printed. Opens customer 1 (CODE, NAME in
// tag slot 2), adjust 9 (CUST, DATE in tag slot 3), sadjust 10 (CODE, DATE in tag slot 4) and
// supplier 5 while it is open.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class AdjRep : public forms::Form {
  public:
    explicit AdjRep(State& s);

    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // customer / supplier
    // 0 "Customer", 1 "Supplier", 2 "From", 3 "to", 4 the name box's caption, 5 progress.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 6};
    // 0 customer code, 1 customer name, 2 "From", 3 "to" (dd-mm-yyyy).
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};
    forms::ListBox List1{this, "List1"};     // name matches: name, 2 blanks, code
    forms::ComboBox Combo1{this, "Combo1"};  // "**** All Suppliers", then code, 2 blanks, name
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 6};        // the kinds
    forms::Frame Frame1{this, "Frame1"};                                   // "Output"
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // screen / printer
    forms::CommandButton Command1{this, "Command1"};                       // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                       // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};                       // "E&xit"

    // The name search of box cc + 1: the customers whose name begins with its text.
    void FindCust2(int cc, forms::ListBox& list);

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_Change(int Index);
    void Text1_LostFocus(int Index);
    void List1_ItemCheck(int Item);
    void Command1_Click();
    void Command2_Click();
    // The name box from the code box: "All customers" for the all code, else the customer's.
    void ShowCustomer();
    // The report file's lines after its header (the caller opened file 1).
    void WriteReport(bool supplier, const std::string& code, bool one);

    State& s_;
};

}  // namespace pellmar
