// Genled: the ledger account maintenance ("General Ledger Maintenance") of the main menu's
// "&General Ledger": add accounts, rename them (their amounts kept) and delete accounts that no
// posting, supplier invoice or direct expense names. Reads and writes genled (slot 1); reads
// posting, Sinvoice and expense (slot 2) for the delete.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class Genled : public forms::Form {
  public:
    explicit Genled(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 3};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::TextBox Text1{this, "Text1"};
    forms::TextBox Text2{this, "Text2"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Combo1_Click();
    void Text1_LostFocus();
    void Command1_Click();
    void Command4_Click();
    void Command3_Click();
    void Command5_Click();
    void Refill();
    // Keeps the account of code as the form shows it (its record, or "" when it is not on file)
    // for the save to compare; whether it is on file, RecStr then its record.
    bool Stamp(const std::string& code);
    // Why the account may not be deleted ("" when it may: RecStr is then its record, slot 1 on
    // it); the update lock is held.
    std::string DeleteRefusal(const std::string& code);
    // Whether a table of the data folder has a record of the code in the tag (an absent table
    // has none).
    bool Named(const char* table, const char* tag, const std::string& code);

    State& s_;
    std::string shownCode_;  // the account the boxes show, as Stamp kept it
    std::string shownRec_;
};

}  // namespace vezo
