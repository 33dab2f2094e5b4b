// ChgPcode ("Change Product  Code"): gives a product a new code in the product record and in
// every record of thirteen other tables that carries it. With Check1 ticked it finishes a change
// that stopped part way (the product already under the new code). The change runs under the
// update lock. Tables: product 1, prdprice 2, invprod 3, truck 4, purchase 5, purcred 6, credit 7,
// daystock 8, order 9, corder 10 (sought by the code), prelim 11, stockman 12, hhorder 13 and
// discount 14 (walked whole).
#pragma once

#include "platform/forms/Form.h"

namespace keldra {

class State;

class ChgPcode : public forms::Form {
public:
    explicit ChgPcode(State& st);

    forms::ControlArray<forms::Label> Label1{this, "Label1", {0, 1, 2, 3, 5}};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};
    forms::CheckBox Check1{this, "Check1"};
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
};

}  // namespace keldra
