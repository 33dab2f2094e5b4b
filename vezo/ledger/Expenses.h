// Expenses: the direct expenses ("Expenses") that F7 on the main menu shows: an amount with its
// GST charged straight to a ledger account, the account's expenses listed newest first, and the
// deletion of one of them; each is posted to the bank (2110), the account and GST (3120). Reads
// genled (slot 1, posted to); reads and writes expense (slot 2, freed records reused).
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class Expenses : public forms::Form {
  public:
    explicit Expenses(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 7};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Combo1_LostFocus();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    // The three postings of an expense of total with gst to account, signed by sign.
    void PostExpense(const std::string& account, const std::string& date, double total, double gst,
                     double sign);

    State& s_;
    // The record behind each line of List1 (its number and bytes), in the list's order.
    shared::LoadStamp listed_;
};

}  // namespace vezo
