// LinkedPay: "Previous Payments Report" (report 105), opened from the payment screen: the chosen
// customer's payments in a range of dates, each with the accounts it was allocated to and the
// part applied to each. Reads cpayment and payinv on the payment screen's slots (payinv's order
// is put back to DATE after a run) and CustRec; writes report 105's file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

// The form's label for a customer record: code and name, a carriage return, the invoice period.
std::string LinkedPayLabel(std::string_view custRec);
// The report's lines of the customer's payments from through to (yyyymmdd) on the payment
// screen's cpayment (tag CUST) and payinv slots: a payment with its first allocation, then one
// line per further allocation. Leaves payinv on its DATE order.
std::vector<std::string> LinkedPayLines(State& s, std::string_view code, std::string_view from,
                                        std::string_view to);

class LinkedPay : public forms::Form {
  public:
    explicit LinkedPay(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 3};  // 0 the customer, 1 From, 2 to
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};  // 0 From, 1 To
    forms::Frame Frame1{this, "Frame1"};                          // "Output"
    forms::OptionButton Option4{this, "Option4"};                 // "Screen"
    forms::OptionButton Option5{this, "Option5"};                 // "Printer"
    forms::CommandButton Command1{this, "Command1"};              // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};              // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};              // "E&xit"

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click();

    State& s_;
};

}  // namespace vezo
