// The supplier invoices report "Supplier Invoices" (report 25, reports menu "Invoices"): the
// supplier invoices and expenses of one supplier or of all between two dates, with the ledger
// account charged, amount, GST and details, and the totals of both amounts, written to the
// user's report file with its page index and shown or printed. Reads Sinvoice (slot 9),
// supplier (slot 1) and genled (slot 7).
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/ReportState.h"

namespace vezo {

class State;

class SupInv : public forms::Form {
  public:
    SupInv(State& s, shared::ReportEnv& env);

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
};

}  // namespace vezo
