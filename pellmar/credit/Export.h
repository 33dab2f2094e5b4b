// Export ("Export Customer Data"): chosen fields of chosen customers to a text file in a folder
// of the user's choice, TAB-separated or in fixed-length fields, after a heading line. The
// customers are chosen by one restriction (owing beyond a number of days, at or over the credit
// limit, picked in the list, all, or penalty-interest customers) and, but for picked ones, by
// round, type, contract status and price schedule. Opens customer 1 and creditor 2; keeps its
// drive and folder in config2 record 17.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class Export : public forms::Form {
  public:
    explicit Export(State& s);

    // 0 days, 1 credit limit, 2 picked in List1, 3 all, 4 penalty interest.
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 5};
    forms::ComboBox Combo3{this, "Combo3"};                          // the days of Option1(0)
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 2};  // exclude / only contract
    forms::ListBox List3{this, "List3"};                             // customer types
    forms::ListBox List1{this, "List1"};                             // the customer search lines
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // fixed / TAB
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 3};           // 1 file name, 2 round
    forms::ComboBox Combo2{this, "Combo2"};                                // price schedule
    forms::ListBox List2{this, "List2"};                                   // the fields
    forms::DriveListBox Drive1{this, "Drive1"};
    forms::DirListBox Dir1{this, "Dir1"};
    // 0 "Customer Type", 1 "Customer selection list", 2 "Round", 3 "Schedule",
    // 4 "Fields (Length)", 5 "Filename".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 6};
    forms::Frame Frame1{this, "Frame1"};              // the restrictions
    forms::Frame Frame2{this, "Frame2"};              // the file's format
    forms::CommandButton Command1{this, "Command1"};  // "&Produce File"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Drive1_Change();
    void Command1_Click();
    void Command2_Click();

    // Whether the customer in CustRec passes the restriction (amount is its amount).
    bool Passes(int restriction, double amount);
    // The folder list at path, a trailing separator dropped (but for a drive's root).
    void SetFolder(const std::string& path);

    State& s_;
};

}  // namespace pellmar
