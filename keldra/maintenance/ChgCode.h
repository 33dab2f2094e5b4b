// ChgCode ("Change Customer Code"): gives a customer a new code in the customer record and in
// every record of thirteen other tables that carries it, and renames the customer's note file.
// The change runs under the update lock. Tables: customer 1, cpayment 2, invprod 3, adjust 4,
// creditor 5, hhorder 6, credit 7, cmessage 8, payinv 9, corder 10, weekend 11, discount 12,
// dateadd 13 and custdet 14 (these two only when they exist).
#pragma once

#include "platform/forms/Form.h"

namespace keldra {

class State;

class ChgCode : public forms::Form {
public:
    explicit ChgCode(State& st);

    forms::ControlArray<forms::Label> Label1{this, "Label1", {0, 1, 2, 3}};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_KeyPress(int index, int& KeyAscii);
    void Text1_LostFocus(int index);
    void Command1_Click();

    State& st_;
    bool dateAdd_ = false, custDet_ = false;
};

}  // namespace keldra
