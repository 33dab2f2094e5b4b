// CustTran: "Customer Transactions" (report 3) of the reports menu: one customer or all, a
// period, chronological or reconciliation, daily, weekly or monthly, the customers taken in, and
// the statement options (PDF statements for e-mail when custdet exists); the options in record
// 21 of config2.dat. Reads customer, product, prdprice, invprod, custdet, cpayment, prodgrp,
// credit, adjust, payinv, weekend, creditor, contract, paydet; writes report 3's file.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/accounts/Ctrans.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

class CustTran : public forms::Form {
  public:
    explicit CustTran(State& s);

    // 0 "Code", 1 "Name", 2 "Round", 3 "From", 4 " to", 5 "Exclude ....", 6 "Customer Type",
    // 7 "No. per Page", 8 "Min. Lines", 9 the customer's invoice period, 10 the PDF note,
    // 11 the reconciliation note.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 12};
    forms::TextBox Text4{this, "Text4"};  // code
    forms::TextBox Text3{this, "Text3"};  // name search
    forms::ListBox List1{this, "List1"};  // matches of the name search
    // 0 From, 1 to, 2 Round, 3 No. per Page, 4 Min. Lines.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 5};
    forms::Frame Frame1{this, "Frame1"};  // "Report Type"
    forms::OptionButton Option1{this, "Option1"};
    forms::OptionButton Option2{this, "Option2"};
    forms::Frame Frame2{this, "Frame2"};  // "Report Format"
    forms::OptionButton Option5{this, "Option5"};
    forms::OptionButton Option6{this, "Option6"};
    forms::OptionButton Option9{this, "Option9"};
    forms::Frame Frame3{this, "Frame3"};  // "Customers with Invoice Period"
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2", 6};
    // 0 sales detail, 1 contra accounts, 2 statement, 3 drop order, 4 suspended, 5 As PDF,
    // 6 adjustments in the sales totals.
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 7};
    forms::ListBox List2{this, "List2"};     // product groups left out of the detail
    forms::ComboBox Combo2{this, "Combo2"};  // the drop-order day
    forms::ComboBox Combo1{this, "Combo1"};  // customer type
    forms::Frame Frame4{this, "Frame4"};     // "Output"
    forms::OptionButton Option3{this, "Option3"};
    forms::OptionButton Option4{this, "Option4"};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"
    forms::Label ProcessMsg{this, "ProcessMsg"};

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Text4_LostFocus();
    void PickFromList1();
    void Command1_Click();
    // Whether an all-customers run takes the customer record.
    bool Selected(const std::string& cust, int periodMask, int round) const;
    TranOptions Options() const;

    State& s_;
    bool hasCustdet_ = false;
};

}  // namespace vezo
