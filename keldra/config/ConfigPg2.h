// ConfigPg2: configuration page 2. The report font, the firm's e-mail, ABN, primary title and
// bank details, direct debit and BPAY, charge-back and automatic suspension, and sixty-six
// option flags over the three records of "Config1.dat". The save takes the update lock, reads
// the three records again, changes only this page's fields and writes them; the page stays open.
#pragma once

#include "keldra/config/ConfigPages.h"
#include "platform/forms/Form.h"
#include "shared/records/Config.h"

namespace keldra {

class State;

class ConfigPg2 : public forms::Form {
  public:
    explicit ConfigPg2(State& st);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 16};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::ComboBox Combo2{this, "Combo2"};
    forms::ControlArray<forms::TextBox> Text1{
        this, "Text1", {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 5};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 66};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};

    // The entry of the font list that stands for no font.
    static constexpr const char* kNoFont = "Not Soecified!";

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Normalise(int Index);
    std::string Normalised(int Index, const std::string& text);
    // The boxes from the records as stored.
    void ShowConfig();

    State& st_;
    shared::ConfigRecords loaded_;  // the records the boxes show
    ShownAtLoad shown_;             // what the boxes showed then
};

}  // namespace keldra
