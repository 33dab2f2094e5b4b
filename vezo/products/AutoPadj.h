// AutoPadj ("Automatic Price Adjustment"): raises or lowers by one percentage, from a chosen
// date, the prices of every product of the groups selected, each from its latest earlier price
// record, optionally rounding the selling prices to whole cents. Shown over price entry: reads
// and writes prdprice (slot 1) and reads product (slot 2) as that form left them; opens prodgrp
// (slot 3) for itself.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class AutoPadj : public forms::Form {
  public:
    explicit AutoPadj(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 7};
    forms::TextBox Text2{this, "Text2"};  // "Take effect on"
    forms::TextBox Text1{this, "Text1"};  // the percentage
    forms::ListBox List1{this, "List1"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::CheckBox Check1{this, "Check1"};           // round the selling prices
    forms::TextBox Text3{this, "Text3"};              // thousandths added before rounding
    forms::CheckBox Check2{this, "Check2"};           // "Include Cost Price"
    forms::CommandButton Command1{this, "Command1"};  // "&DO  AUTO ADJUST"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"
    forms::Label Label7{this, "Label7"};

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Text2_LostFocus();
    void Command1_Click();

    State& s_;
};

}  // namespace vezo
