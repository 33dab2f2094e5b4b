// DelivDkt ("Print Delivery Dockets"): the screen of report 43, the delivery dockets of one
// delivery date. Opens the customer, sales, orders, payments, messages and product tables the
// run reads (ordernum, autosusp, docketno and pbarcode where configured); keeps the user's
// choices in record 1 of "config2.dat"; restores the firm details at closing.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/reports/ReportState.h"
#include "vezo/deliveries/Docket.h"

namespace vezo {

class State;

// The most copies of each docket "&Produce Report" takes, and its refusal of more.
inline constexpr int kMostCopies = 99;
inline constexpr const char* kTooManyCopies = "The number of copies cannot be more than 99!";

class DelivDkt : public forms::Form {
  public:
    explicit DelivDkt(State& s);

    forms::TextBox Text1{this, "Text1"};                          // round
    forms::TextBox Text2{this, "Text2"};                          // from: name
    forms::TextBox Text3{this, "Text3"};                          // to: name
    forms::TextBox Text4{this, "Text4"};                          // date
    forms::TextBox Text5{this, "Text5"};                          // from: code
    forms::TextBox Text6{this, "Text6"};                          // to: code
    forms::ControlArray<forms::TextBox> Text7{this, "Text7", 4};  // lines, copies, order, suffix
    forms::ListBox List1{this, "List1"};
    forms::ListBox List2{this, "List2"};
    forms::ControlArray<forms::ComboBox> Combo1{this, "Combo1", 3};  // font, location, group
    forms::ComboBox Combo2{this, "Combo2"};                          // message
    forms::ComboBox Combo3{this, "Combo3"};                          // contra account
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 42};
    forms::ControlArray<forms::Label> Label1{this, "Label1", 16};
    forms::Frame Frame1{this, "Frame1"};  // "Output"
    forms::OptionButton Option1{this, "Option1"};
    forms::OptionButton Option2{this, "Option2"};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"
    forms::CommandButton Command4{this, "Command4"};  // "Sa&ve Order# "
    forms::Label Label5{this, "Label5"};
    forms::ListBox List3{this, "List3"};  // the run's sorted work list

    // The form's choices as a run reads them, once.
    DocketOptions Options() const;

    // The form-level values shared with the run and the writers.
    std::string SavedFirmName, SavedAbn;
    std::string SavedFirmAddr[3];  // 1 and 2
    int SuffixEnabled = 0;
    DocketValues Values;

    void Command1_Click();  // the docket run
    void Command4_Click();  // the order number's save

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command2_Click();
    void Command3_Click();
    void List_Click(int which, int Item);
    void Text_KeyPress(forms::TextBox& t, int& KeyAscii);
    void Text7_KeyPress(int Index, int& KeyAscii);
    void Code_LostFocus(forms::TextBox& code, forms::TextBox& name);
    void ReadSettings();
    void WriteSettings();

    State& s_;
    shared::ReportEnv env_;
};

// Record 1 of "config2.dat" as the form keeps it, and back.
struct DocketSettings {
    std::string Round, FromName, ToName, FromCode, ToCode, Date, Lines;
    std::array<int, 42> Check{};
    int FontItem = 0;
};
DocketSettings ParseDocketSettings(std::string rec);
std::string DocketSettingsRecord(const DocketSettings& d);

}  // namespace vezo
