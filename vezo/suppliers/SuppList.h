// The supplier list "Supplier List" (report 21, reports menu "S&upplier List"): the trial
// balance of the suppliers' stored balances with each one's last payment, their full details,
// or the aged balances worked out from every transaction over this month and the three before,
// written to the user's report file with its page index and shown or printed. Reads supplier,
// product, prdprice, sadjust, purchase, purcred, spayment and Sinvoice (slots 1-8).
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"
#include "vezo/suppliers/SupplierTransactions.h"

namespace vezo {

class State;

class SuppList : public forms::Form {
  public:
    explicit SuppList(State& s);

    forms::Frame Frame1{this, "Frame1"};                                   // "Report Type"
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // trial, details
    forms::CheckBox Check1{this, "Check1"};                                // "Aged Balances"
    forms::Frame Frame2{this, "Frame2"};                                   // "Output"
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // screen, printer
    forms::CommandButton Command1{this, "Command1"};                       // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                       // "&Display"
    forms::CommandButton Command3{this, "Command3"};                       // "E&xit"

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click();
    void Command2_Click();
    void TrialBalance();
    void FullDetails();
    void AgedBal();

    State& s_;
    supp::SupplierTables tables_{5, 6, 7, 4, 8};
};

}  // namespace vezo
