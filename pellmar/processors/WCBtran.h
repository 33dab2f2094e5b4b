// WCBtran ("WCB  Interface"): the user picks a delivery date and a contra account and makes the
// delivery-docket file of the processor WCB: one docket per contract customer with the day's
// products, an XML file in the outbox folder of "WCB.cfg". Reads WCBdates.dat, config2.dat
// record 7, customer, product, invprod, docketno, ordernum; writes the docket file, number.dat
// record 12, WCBdates.dat and config2.dat record 7.
#pragma once

#include <optional>
#include <string>

#include "pellmar/processors/ProcessorCfg.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class WCBtran : public forms::Form {
  public:
    explicit WCBtran(State& s);

    // 0 date, 3 wait time.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", {0, 3}};
    // Contra accounts: code, two blanks, name; each entry's ItemData is n of its ContraAcct(n).
    forms::ComboBox Combo2{this, "Combo2"};
    // 1 Contract Customer Sales, 5 Round Specific Sales.
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", {1, 5}};
    forms::CheckBox Check2{this, "Check2"};  // "Allow Resend"
    // 1 Selected Customers Only, 2 To File.
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", {1, 2}};
    forms::Frame Frame2{this, "Frame2"};                                   // holds Option2
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // Include, Exclude
    forms::ListBox List1{this, "List1"};  // contract customers not suspended: code, name
    forms::ListBox List2{this, "List2"};  // the customers of the file made
    // 0 the docket files in the outbox, 1 the rounds.
    forms::ControlArray<forms::ListBox> List3{this, "List3", 2};
    // 0 "Date", 1 "Round(s)", 2 "EDI Contra Account", 5 the last WCB date, 9 "Last created",
    // 11 the progress, 15 "Customers included", 16 the report file's name, 17 the file made,
    // 18 "Contra File Name", 19 the outbox folder, 20 "Wait time (Secs)".
    forms::ControlArray<forms::Label> Label1{
        this, "Label1", {0, 1, 2, 5, 9, 11, 15, 16, 17, 18, 19, 20}};
    forms::CommandButton Command1{this, "Command1"};  // "&Create File"
    forms::CommandButton Command4{this, "Command4"};  // "&Send"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"
    forms::CommandButton Command5{this, "Command5"};  // "Print"

    // n of the chosen contra account's ContraAcct(n); 0 when none is chosen.
    int ChosenContra() const;
    // "WCB.cfg" when it was read at load.
    const std::optional<ProcessorCfg>& Cfg() const { return cfg_; }
    // "R" on a resend, empty otherwise; set by each run.
    const std::string& ResendMark() const { return resend_; }

    // The delivery-docket file of the date in PeriodFrom (WcbDocketFile.cpp).
    void DoContra();

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Combo2_Click();
    void Check3_Click(int Index);
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();

    void ReadSettings();
    void WriteSettings();
    void FillOutbox();
    // Whether the customer takes part in the file (code, InvoicePeriod, ContraAcct digit).
    bool TakesPart(const std::string& rec) const;

    State& s_;
    std::optional<ProcessorCfg> cfg_;
    std::string cfgUnread_;  // why the file that exists could not be read
    std::string resend_;
};

}  // namespace pellmar
