// ConfigInv: the letterhead of graphic invoices. For each of the eleven letterhead items whether
// it is printed, its alignment and its line; the graphic style switch and where an invoice's
// body starts. The save takes the update lock, reads records 2 and 3 again, changes only this
// page's fields and writes them; the page stays open.
#pragma once

#include "keldra/config/ConfigPages.h"
#include "platform/forms/Form.h"
#include "shared/records/Config.h"

namespace keldra {

class State;

class ConfigInv : public forms::Form {
  public:
    explicit ConfigInv(State& st);

    static constexpr int kItems = 11;

    forms::ControlArray<forms::Label> Label1{this, "Label1", 11};  // row labels
    forms::ControlArray<forms::Label> Label2{this, "Label2", 8};   // headings and notes
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", kItems};
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2", kItems};
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", kItems};
    forms::ControlArray<forms::CheckBox> Check4{this, "Check4", kItems};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", kItems + 1};
    forms::CheckBox Check5{this, "Check5"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command1_Click();
    void Command2_Click();
    // The boxes from the records as stored.
    void ShowConfig();

    State& st_;
    shared::ConfigRecords loaded_;  // the records the boxes show
    ShownAtLoad shown_;  // what the boxes showed then
};

}  // namespace keldra
