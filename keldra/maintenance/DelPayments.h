// DelPayments ("Delete Payments"): removes a bulk batch of customer payments, every payment of
// one date whose reference is "D" (direct debit) or "C" (card payments by CardFast). Each is
// freed, its ledger posting reversed (2140 back up, 2110 down) and its amount taken off the day's
// summary; the balances are left for the readjustment. The run holds the update lock. Tables:
// customer, cpayment, genled and summary (by option).
#pragma once

#include "platform/forms/Form.h"

namespace keldra {

class State;

class DelPayments : public forms::Form {
public:
    explicit DelPayments(State& st);

    forms::Label Label2{this, "Label2"};
    forms::TextBox Text1{this, "Text1", 0};
    forms::Label Label3{this, "Label3"};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::ControlArray<forms::Label> Label1{this, "Label1", {4, 5, 6}};

private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Text1_GotFocus();
    void Text1_KeyPress(int& KeyAscii);
    void Text1_LostFocus();
    void Command1_Click();
    void Command2_Click();

    State& st_;
};

}  // namespace keldra
