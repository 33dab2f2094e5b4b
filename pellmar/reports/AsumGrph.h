// AsumGrph ("Account Summary Graphs"): the options of the accounts summary graph data, "&Do It"
// that writes "Reportg1.fil" when they changed (pellmar/reports/GraphData.h) and then shows the
// graph window ("AsumGraph"). Opens customer 1, product 2, prdprice 3, invprod 4, cpayment 6,
// credit 8, adjust 9, weekend 12, summary 11 when "summary.dbf" is there, creditor 13 and
// contract 14 with contract features; only reads them.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class AsumGrph : public forms::Form {
  public:
    explicit AsumGrph(State& s);

    forms::ComboBox Combo1{this, "Combo1"};  // "Report Type": the ten figures
    forms::ComboBox Combo3{this, "Combo3"};  // "Customer Type"
    // 0 "From Date", 1 "Periods", 2 "From Round", 3 "to".
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};
    // The boxes' labels and the summary option's note (6).
    forms::ControlArray<forms::Label> Label1{this, "Label1", 7};
    forms::Frame Frame1{this, "Frame1"};            // "Period"
    forms::OptionButton Option5{this, "Option5"};   // "Months"
    forms::OptionButton Option4{this, "Option4"};   // "Weeks"
    forms::Frame Frame2{this, "Frame2"};            // " Graph by "
    forms::OptionButton Option1{this, "Option1"};   // "Months/Weeks"
    forms::OptionButton Option2{this, "Option2"};   // "Round"
    forms::OptionButton Option3{this, "Option3"};   // "Customer Type"
    forms::CheckBox Check2{this, "Check2"};         // cartage into nett sales and margin
    forms::CheckBox Check3{this, "Check3"};         // "Use Summary File"
    forms::CheckBox Check1{this, "Check1"};         // "Include Suspended Customers"
    forms::CommandButton Command1{this, "Command1"};  // "&Do It"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"
    forms::Label ProcessMsg{this, "ProcessMsg"};      // progress during a run

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command2_Click();

    State& s_;
};

}  // namespace pellmar
