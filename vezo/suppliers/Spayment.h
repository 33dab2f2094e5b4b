// The supplier payments form "Supplier Payments" (main menu "Pay&ments"): a payment to a
// supplier saved with its cheque number and, when the details file is in use, a details text;
// the supplier's previous payments listed newest first, and a listed payment deleted. Reads
// supplier (slot 1, the balance written), genled (slot 7); writes Spayment (slot 6, 28 or 38
// characters a record), SPdetail (slot 5) and the day's audit file.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class Spayment : public forms::Form {
  public:
    explicit Spayment(State& s);

    // 0 date, 1 amount, 2 cheque number, 3 details.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};
    // 0 "Date", 1 "Supplier", 2 "Amount", 3 "Cheque No.", 4 "Details", 5 "Previous Payments",
    // 6 the list's column heading.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 7};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command2{this, "Command2"};  // "&Delete  Payment"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    // Whether the table found is the extended one (38 characters, the amount twice).
    bool Extended() const { return extended_; }

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void ExistSpayments();
    void Command1_Click();
    void Command2_Click();

    bool DetailsOn() const;

    State& s_;
    bool extended_ = false;
    // The payments the list shows, in its order.
    shared::LoadStamp listed_;
};

}  // namespace vezo
