// Configure: configuration page 1. The firm's details, the invoice and report printers, the
// invoice options, the hand-held, purchasing, ledger and summary switches, the five "Contract
// Sales to" accounts and the contra EDI accounts, over record 1 and part of record 3 of
// "Config1.dat". The save takes the update lock, reads both records again, changes only this
// page's fields, rewrites this PC's "printer.cfg" when it exists, and closes the page.
#pragma once

#include "keldra/config/ConfigPages.h"
#include "platform/forms/Form.h"
#include "shared/records/Config.h"

namespace keldra {

class State;

class Configure : public forms::Form {
  public:
    explicit Configure(State& st);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 34};
    forms::TextBox cTitle{this, "cTitle"};
    forms::TextBox cACN{this, "cACN"};
    forms::ControlArray<forms::TextBox> txtfld{this, "txtfld", 6};
    forms::ComboBox Combo3{this, "Combo3"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::ComboBox Combo2{this, "Combo2"};
    forms::ControlArray<forms::CheckBox> ChkC{this, "ChkC", 19};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 9};
    forms::ControlArray<forms::TextBox> Text2{this, "Text2", 5};
    forms::ControlArray<forms::Label> SalesNo{this, "SalesNo", 5};  // 1-5 above the boxes
    forms::ComboBox Combo4{this, "Combo4"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text2_LostFocus(int Index);
    // The boxes from the records as stored.
    void ShowConfig();

    State& st_;
    shared::ConfigRecords loaded_;  // the records the boxes show
    ShownAtLoad shown_;             // what the boxes showed then
    int invLoaded_ = -1, repLoaded_ = -1;  // the printer positions the page loaded
};

}  // namespace keldra
