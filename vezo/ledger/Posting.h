// Posting: the journal postings ("Postings to General Ledger") of the main menu's "Posti&ngs":
// an amount moved between two ledger accounts by the class rule, the postings of an account
// listed, and the deletion of one that reverses it. Reads genled (slot 1, posted to); reads and
// writes posting (slot 2, tags CODE1 and CODE2, freed records reused).
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class Posting : public forms::Form {
  public:
    explicit Posting(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 8};
    forms::TextBox Text1{this, "Text1"};
    forms::OptionButton Option1{this, "Option1"};
    forms::OptionButton Option2{this, "Option2"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::ComboBox Combo2{this, "Combo2"};
    forms::TextBox Text2{this, "Text2"};
    forms::TextBox Text3{this, "Text3"};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void GetExistPost();
    void Command1_Click();
    void Command4_Click();
    void Command3_Click();
    // Posts both sides of a posting of amount by the class rule.
    void PostBoth(const std::string& code1, const std::string& code2, char side,
                  const std::string& date, double amount);

    State& s_;
};

}  // namespace vezo
