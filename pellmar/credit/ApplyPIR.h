// ApplyPIR ("Apply Penalty Interest"): charges every customer marked for penalty interest in its
// credit-control record the interest of the rate in the configuration on the buckets older than
// its grace weeks, as a "P" adjustment dated the week's last day, with the balance, the current
// week's bucket and the ledger (2140, 4010) posted with it, all under the update lock. Opens
// customer 1, creditor 2, adjust 3 and genled 7 for the run and closes them after it.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

// The interest on the buckets of a customer record older than grace weeks (a character that
// is no digit counting 0) at rate percent a year, taken per week and rounded to cents.
double PenaltyInterest(std::string_view custRec, std::string_view grace, double rate);

class ApplyPIR : public forms::Form {
  public:
    explicit ApplyPIR(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 1};  // what the run does
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 1};  // the minimum charge
    forms::Label Label3{this, "Label3"};                          // the minimum's caption
    forms::Label Label4{this, "Label4"};                          // its explanation
    forms::Label Label5{this, "Label5"};                          // the charge date's caption
    forms::Label Label2{this, "Label2"};                          // the charge date, dd-mm-yyyy
    forms::CommandButton Command1{this, "Command1"};              // "&Do It"
    forms::CommandButton Command3{this, "Command3"};              // "&Help"
    forms::CommandButton Command2{this, "Command2"};              // "E&xit"
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

  private:
    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The charges of one run under the lock; true when a customer charged for the date before
    // was passed over.
    bool Charge();

    State& s_;
};

}  // namespace pellmar
