// DrivRep ("Driver Report"): report 96, for each round of a range of rounds and for a range of
// dates, the sales, the margin and the driver's share of the margin per driver, the driver of a
// sale being the one its sales line records for the day. The share is the percentage typed in
// "Use % ", or each customer's own driver percentage of its credit-control record. Reads
// customer 1, product 2, prdprice 3, invprod 4, creditor 7, driver 14 (and opens discount 5,
// cpayment 6, credit 8, adjust 9, weekend 12 for the pricing procedures); writes report file 96.
#pragma once

#include <array>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class ReportRun;
class State;

// The working figures of one round by driver number, 0 standing for sales with no driver
// recorded: the sales ("Total"), the margin and the driver's amount.
struct DriverFigures {
    std::array<double, 100> Sales{};
    std::array<double, 100> Margin{};
    std::array<double, 100> Amount{};
};

class DrivRep : public forms::Form {
  public:
    explicit DrivRep(State& s);

    // 0 first round, 1 last round, 2 "From", 3 "to" (dd-mm-yyyy), 4 "Use % ".
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 5};
    // 0 "Round", 1 "to", 2 "From", 3 "to", 4 "Use % ".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 5};
    forms::Label Label2{this, "Label2"};              // what "Use % " means
    forms::Frame Frame1{this, "Frame1"};              // "Output"
    forms::OptionButton Option1{this, "Option1"};     // "Screen"
    forms::OptionButton Option2{this, "Option2"};     // "Printer"
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"
    forms::Label Label5{this, "Label5"};              // progress, shown while the report is written

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_KeyDown(int Index, int& KeyCode, int Shift);
    void Text1_LostFocus(int Index);
    void Command1_Click();  // report 96, in DriverReport.cpp
    void Command2_Click();
    void Command3_Click();

    // Adds the counted days of the customer in CustRec (its sales lines of truck R from the week
    // of PeriodFrom) at percentage pct.
    void AddCustomer(const std::string& R, int pct, DriverFigures& f);
    // The round's block: its two heading lines and a line per driver whose amount is not 0.
    void WriteRound(ReportRun& run, const std::string& R, const DriverFigures& f);

    State& s_;
};

}  // namespace pellmar
