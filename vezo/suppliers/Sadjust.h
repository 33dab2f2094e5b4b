// The supplier adjustments form "Supplier Adjustments" (main menu "Ad&justments"): an opening
// balance (type "0") or another adjustment (type "1") of a supplier saved with its GST and
// reason, the supplier's adjustments of the open periods listed newest first, and a listed one
// deleted. Reads supplier (slot 1, the balance written) and genled (slot 7); writes sadjust
// (slot 9) and counter 4 of "number.dat".
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class Sadjust : public forms::Form {
  public:
    explicit Sadjust(State& s);

    forms::TextBox Text1{this, "Text1"};  // date
    forms::ComboBox Combo1{this, "Combo1"};
    forms::TextBox Text2{this, "Text2"};           // total
    forms::TextBox Text4{this, "Text4"};           // GST
    forms::TextBox Text3{this, "Text3"};           // reason
    forms::Frame Frame1{this, "Frame1"};           // " Type "
    forms::OptionButton Option1{this, "Option1"};  // "Opening Balance  (0)"
    forms::OptionButton Option2{this, "Option2"};  // "Other Adjustment (1)"
    // 0 "Date", 1 "Supplier", 2 "TOTAL", 3 "Including GST of ", 4 "Reason", 5 what the form is
    // for, 6 the note on signs, 7 the list's caption, 8 its column heading.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 9};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command2{this, "Command2"};  // "&Delete Selected Adjustment"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void ExistSadjust();
    void Command1_Click();
    void Command2_Click();

    State& s_;
    // The records the list shows, in its order.
    shared::LoadStamp listed_;
};

}  // namespace vezo
