// The supplier payments report "Supplier Payments" (report 24, reports menu "Payments"): the
// payments to one supplier or to all between two dates, with cheque numbers, amounts, the
// details texts when the details file is in use, and their total, written to the user's report
// file with its page index and shown or printed. Reads Spayment (slot 6), SPdetail (slot 5) and
// supplier (slot 1).
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/ReportState.h"

namespace vezo {

class State;

class SupPay : public forms::Form {
  public:
    SupPay(State& s, shared::ReportEnv& env);

    forms::ComboBox Combo1{this, "Combo1"};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};  // from, to
    forms::ControlArray<forms::Label> Label1{this, "Label1", 3};  // "Supplier", "From", "to"
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // "Screen", "Printer"
    forms::CommandButton Command1{this, "Command1"};                       // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                       // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};                       // "E&xit"

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Command1_Click();
    void Command2_Click();

    State& s_;
    shared::ReportEnv& env_;
    bool extended_ = false;
};

}  // namespace vezo
