// AltInvoice ("Alternate Invoice / Statement"): the period, the customer range with its name
// searches, the filters and options of the alternate invoices and statement envelopes, kept in
// record 4 of "config2.dat"; "&Produce Report" writes report 89 (AltInvRun.cpp) or, with
// "Statement Envelopes" ticked, report 101 (StateEnvelop.cpp); "&Display Report" shows or prints
// the last one. Opens customer 1, product 2, prdprice 3, invprod 4, cpayment 6, credit 8,
// adjust 9, weekend 12, creditor 13, contract 14, cmessage 15; writes no table.
#pragma once

#include <string>

#include "pellmar/invoices/AltSelect.h"
#include "pellmar/invoices/InvoiceScreens.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

// The grave-accent font code of the column engine: bold, italic, size in 2, x (twips) in 5.
std::string InlineFontCode(bool bold, bool italic, int size, int x);

class AltInvoice : public forms::Form, public AltInvoiceScreen {
  public:
    explicit AltInvoice(State& s);

    // 0 round, 1 first code, 2 its name, 3 last code, 4 its name, 5 and 6 the period (dd-mm-yyyy),
    // 7 Ref ID, 8 envelope height (mm).
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 9};
    forms::TextBox Text2{this, "Text2"};  // "Page Lines"
    // 0-9 the box labels; 10 the customer being written (hidden); 11 and 12 the list and the
    // invoice period labels.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 13};
    forms::ListBox List1{this, "List1"};     // customer types
    forms::ListBox List2{this, "List2"};     // name search of the first customer
    forms::ListBox List3{this, "List3"};     // name search of the last customer
    forms::ComboBox Combo1{this, "Combo1"};  // "Use Message"
    forms::ComboBox Combo2{this, "Combo2"};  // "Print Order"
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 13};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    std::string HeightText() const override;

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyDown(int Index, int& KeyCode, int Shift);
    void Text1_Change(int Index);
    void Text1_LostFocus(int Index);
    void ListPick(int index, forms::ListBox& list);
    void Command1_Click();
    void Command2_Click();

    void ReadSettings();
    void WriteSettings();
    void Name1(int index);
    void FindCust(int index, forms::ListBox& list);
    // A name search line (name 25, two blanks, code 4) into the name and code boxes of the
    // customer at index; the focus goes on past the name.
    void TakeCustomer(int index, const std::string& entry);
    AltSelection Selection(AltSelection::Writer writer) const;
    // The checks before a run: the dates, then the report file; false when refused.
    bool StartRun(int reportNo);
    void EndRun();

    // Report 89 (AltInvRun.cpp).
    void AltInvRun();
    void Invoice(const std::string& rec);
    void NPage(int n);
    void InvBottom(const double& SalesTotal, const double& DiscTotal, const double& TaxTotal);
    // Report 101 (StateEnvelop.cpp).
    void StateEnvelop();

    State& s_;
    int pageLines_ = 50;
    int lineCount_ = 0;
};

}  // namespace pellmar
