// Pgroup: the product group maintenance ("Product  Group   Maintenance") of the main menu's
// "&Group": browse and find groups in code or description order, create and change them, mark
// every product of a group leviable or not, and open the contract cents per litre of the group.
// Reads and writes prodgrp (slot 1) and product (slot 2, the leviable marks); opens contract
// (slot 14) for GrpContract while the contract feature is on; queues group changes in Webin.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class Pgroup : public forms::Form {
  public:
    explicit Pgroup(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 4};
    forms::TextBox Gcode{this, "Gcode"};
    forms::TextBox Gdesc{this, "Gdesc"};
    forms::CheckBox Ginvent{this, "Ginvent"};
    forms::Label Recs{this, "Recs"};
    forms::TextBox Text1{this, "Text1"};
    forms::Frame Frame1{this, "Frame1"};
    forms::OptionButton Option1{this, "Option1"};
    forms::OptionButton Option2{this, "Option2"};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommandButton Command6{this, "Command6"};
    forms::CommandButton Command8{this, "Command8"};
    forms::CommandButton Command7{this, "Command7"};
    forms::CommandButton Command9{this, "Command9"};
    forms::CommandButton Command10{this, "Command10"};
    forms::CommandButton Command11{this, "Command11"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void DisplayPrdGrp();
    void Browse(int status);
    void ChooseOrder(int tagSlot);
    void Gcode_LostFocus();
    void Text1_Change();
    void List1_Click();
    void Command6_Click();
    void MarkLeviable(bool leviable);
    void Command11_Click();
    void Command8_Click();
    bool Refused();

    // Keeps the group of code as stored now (or "" when it is not on file) as the one shown.
    void Stamp(const std::string& code);

    State& s_;
    std::string shownCode_;  // the group the boxes show and its record ("" when not on file),
    std::string shownRec_;   // compared by the save
    int order_ = 1;  // the chosen order: tag slot 1 (code) or 2 (description)
};

}  // namespace vezo
