// SOstock ("Standing Order Stock"): the stock the standing orders take on a date for the chosen
// rounds and week of the fortnight, per product in crates and units, as report 15. Opens
// customer, product, corder and custdet; writes report file 15.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/reports/ReportState.h"

namespace vezo {

class State;

class SOstock : public forms::Form {
  public:
    explicit SOstock(State& s);

    forms::Label Label1{this, "Label1"};  // what the report shows
    forms::Label Label2{this, "Label2"};  // "Date"
    forms::TextBox Text2{this, "Text2"};
    forms::Label Label4{this, "Label4"};  // the weekday of the date
    forms::Label Label3{this, "Label3"};  // "Round(s)"
    forms::ListBox List1{this, "List1"};
    forms::Frame Frame1{this, "Frame1"};  // "Order"
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 3};
    forms::Frame Frame2{this, "Frame2"};  // "Week"
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};
    forms::Frame Frame3{this, "Frame3"};  // "Output"
    forms::ControlArray<forms::OptionButton> Option3{this, "Option3", 2};
    forms::Label Label5{this, "Label5"};              // progress
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Text2_LostFocus();
    void Command1_Click();
    void Command2_Click();

    State& s_;
    shared::ReportEnv env_;
};

}  // namespace vezo
