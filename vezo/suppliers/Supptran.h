// The supplier transactions statement "Supplier transactions" (report 22, reports menu
// "Tra&nsactions"): one supplier's purchases, credits, payments, adjustments and invoices of a
// period in date order with the running balance from the balance brought forward, or its
// payments alone with their running total, written to the user's report file with its page
// index and shown or printed. Reads supplier, product, prdprice, purchase, purcred, Spayment,
// sadjust and Sinvoice (slots 1-4, 6-9).
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"
#include "vezo/suppliers/SupplierTransactions.h"

namespace vezo {

class State;

class Supptran : public forms::Form {
  public:
    explicit Supptran(State& s);

    forms::Label Label1{this, "Label1"};  // "Supplier"
    forms::ComboBox Combo1{this, "Combo1"};
    forms::CheckBox Check1{this, "Check1"};  // "Include Purchase details"
    forms::CheckBox Check2{this, "Check2"};  // "Payments Only"
    forms::Label Label2{this, "Label2"};     // "From"
    forms::TextBox Text1{this, "Text1"};
    forms::Label Label3{this, "Label3"};  // "to"
    forms::TextBox Text2{this, "Text2"};
    forms::Frame Frame1{this, "Frame1"};              // "Output"
    forms::OptionButton Option1{this, "Option1"};     // "Screen"
    forms::OptionButton Option2{this, "Option2"};     // "Printer"
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

    // The balance brought forward of the supplier whose code leads CustRec at the start of
    // PeriodFrom, left in RecStr as a 10-character money text.
    void GetSuppBfwd();

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click();
    void Command2_Click();
    void WriteBody(bool paymentsOnly);

    State& s_;
    supp::SupplierTables tables_{4, 6, 7, 8, 9};
};

}  // namespace vezo
