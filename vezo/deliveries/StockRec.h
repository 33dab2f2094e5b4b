// StockRec ("Stock Reconciliation"), the reports menu's "Stock &Reconciliation" (report 14): each
// inventory product's listed stock against the day's returns of all trucks and its purchases,
// as a report, and the listed stock set to that figure. Reads truck (2) and purchase (3); reads
// and writes product (1); writes report file 14.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

// A product's line of report 14: code, description and List, Calc and Diff in 10 each.
std::string StockRecLine(const std::string& code, const std::string& desc, long list, long calc);

class StockRec : public forms::Form {
  public:
    explicit StockRec(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 4};  // text, Date, note, progress
    forms::TextBox Text1{this, "Text1"};                          // the day
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // Screen, Printer
    forms::CommandButton Command1{this, "Command1"};                       // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                       // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "&Reconcile Product List"
    forms::CommandButton Command4{this, "Command4"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    // The date checks; true when the day may be used (PeriodFrom and DayNo set).
    bool DateChecked();
    // Calc of a product for the checked day: its returns on all trucks and its purchases.
    long Calc(const std::string& code);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    State& s_;
};

}  // namespace vezo
