// Adjust: the customer adjustments ("Customer Adjustments") of the main menu's "&Adjustments":
// an amount with its GST, reason and type saved for a customer, and the deletion of one of the
// customer's adjustments of the open periods. Reads and writes adjust (slot 9), customer (slot
// 1, the balance), genled (slot 7), summary (slot 8), autosusp (slot 3; creditor on slot 4).
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class Adjust : public forms::Form {
  public:
    explicit Adjust(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 8};
    forms::TextBox Adate{this, "Adate"};
    forms::TextBox Text2{this, "Text2"};
    forms::TextBox Text1{this, "Text1"};
    forms::ListBox List2{this, "List2"};
    forms::Label Label9{this, "Label9"};
    forms::TextBox Aamount{this, "Aamount"};
    forms::TextBox Text3{this, "Text3"};
    forms::TextBox Areason{this, "Areason"};
    forms::Frame Frame2{this, "Frame2"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 5};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void ChooseCustomer();
    void GetExistAdj();
    void PickFromList2();
    void FocusCustomer();
    void Command1_Click();
    void Command2_Click();

    State& s_;
    // The adjustments the list shows, in its order.
    shared::LoadStamp listed_;
};

}  // namespace vezo
