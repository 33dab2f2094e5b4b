// The screen "Edit Customer Products": a customer's hand-held product list edited and saved,
// one product added to every customer's list, and the lists of one round printed (report 108);
// and AutoCreate, which builds every list from the sales of recent weeks. Reads customer
// (slot 1), product (2) and invprod (4); writes hhorder (3) and the report file.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"
#include "shared/reports/ReportState.h"

namespace vezo {

class State;

class EdCprod : public forms::Form {
  public:
    explicit EdCprod(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 6};
    forms::TextBox Text1{this, "Text1"};  // customer code
    forms::TextBox Text2{this, "Text2"};  // customer name; typing searches by name
    forms::ListBox List2{this, "List2"};  // name-search matches
    forms::ComboBox Combo2{this, "Combo2"};
    forms::ListBox List1{this, "List1"};              // the customer's list
    forms::CommandButton Command4{this, "Command4"};  // "&Add To List"
    forms::CommandButton Command2{this, "Command2"};  // "&Delete Item"
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command5{this, "Command5"};  // add for all customers
    forms::TextBox Text3{this, "Text3"};              // round
    forms::CommandButton Command6{this, "Command6"};  // "Print Cust Product List"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_LostFocus();
    void Text2_Change();
    void List2_Click();
    void Text3_LostFocus();
    void AddNewProd();
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
    void Command6_Click();
    void FocusCustomer();
    // F2 with the cursor in a customer box: true when the shown customer is the one typed.
    bool ReadyForKeySave();
    // Leaving the code box naming code with the list changed since it was loaded: whether the
    // list stays instead of code's being loaded. The same customer keeps it unasked; another
    // asks first, No the default putting the list's own customer back in the boxes.
    bool KeepChangedList(const std::string& code);

    State& s_;
    shared::ReportEnv env_;
    std::string shownCode_;
    shared::LoadStamp listShown_;  // the records the list of shownCode_ was loaded from
    std::vector<std::string> linesShown_;  // List1 as loaded or saved
};

// "&Auto Create Products": asks, then rebuilds every customer's list under the update lock from
// the current week and the 4 (or, with AutoCreate3Months, 13) before it.
void AutoCreate(State& s);

}  // namespace vezo
