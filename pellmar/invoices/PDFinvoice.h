// PDFinvoice ("Email PDF Invoice"): the choices of the e-mailed invoices (range, rounds, types,
// Ref ID, invoice type, period end, threshold, message, pause, options), kept in record 26 of
// "config2.dat"; "&Create Invoices" writes report 300 (EmailRun.cpp), "&Send Emails" prints it
// on the PDF printer, "Print List" writes report 198. Opens customer 1, product 2, prdprice 3,
// invprod 4, custdet 5, cpayment 6, credit 8, adjust 9, prodgrp 10, weekend 12, creditor 13,
// contract 14, cmessage 15, ordernum 17, docketno 18, PBarCode 19.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "pellmar/core/NameSearch.h"
#include "pellmar/invoices/InvoiceScreens.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

// What one "&Create Invoices" run chose and the state the document writers read.
struct EmailRun {
    int Kind = 1;  // -1 monthly, 1 weekly, 2 fortnightly
    int PeriodKind = 1;
    int GroupOrder = 0;
    int BranchPass = 0;
    std::array<std::string, 6> InvPeriods;  // 1-5
    std::string EmailAddr;
    int CustPirFlag = 0, CustTermsCode = 0, CustGraceCode = 0;
    int IncDiscCust = 0;
    int HeadCount = 0;    // the head-office count of the customer
    int ContraIndex = 0;  // 1-5 for a contra account, else 0
    // What the form held when the run started: the option values (Check1, 0 and 4-24), the
    // period end as typed, the e-mail message, "Products per Page" and the selected days
    // (List1(4), day numbers 1-7).
    std::array<int, 25> Opt{};
    std::string PeriodText, Message, ProductsPerPage, UseMessage;
    std::vector<std::string> ExcludedGroups;  // the group codes selected in List3
    std::vector<int> SelectedDays;
    int NewRecord = 0;
    // The page state of the document being written.
    int PageNo = 1, LineCount = 0, PageLines = 30;
    std::vector<std::string> List2;     // the entries of the customers taken, sorted at the end
    std::vector<std::string> Unusable;  // codes whose address cannot go into the mail commands
    std::vector<std::string> ContraLeftOut;  // contra accounts while charge-back is on
};

// Writes the document of the customer in CustRec into report file 300.
using DoInvoiceFn = std::function<bool(State&, EmailRun&)>;

class PDFinvoice : public forms::Form, public PdfInvoiceScreen, public NameSearchTarget {
  public:
    explicit PDFinvoice(State& s);

    // 0 From code, 1 its name, 2 To code, 3 its name, 4 products per page, 5 period end,
    // 6 Ref ID, 7 threshold, 8 message in the e-mail, 9 pause between invoices.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 10};
    forms::ControlArray<forms::Label> Label1{this, "Label1", 16};
    // 0/1 name search results, 2 rounds, 3 customer types, 4 the days.
    forms::ControlArray<forms::ListBox> List1{this, "List1", 5};
    forms::ListBox List2{this, "List2"};  // the customers invoiced by the last run
    forms::ListBox List3{this, "List3"};  // product groups left off
    forms::ListBox List6{this, "List6"};  // the weekly bodies' work list (hidden)
    forms::ComboBox Combo1{this, "Combo1"};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 3};
    // 0 and 4-24; 1-3 are not on the form.
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 25};
    forms::Label ProcessMsg{this, "ProcessMsg"};
    forms::CommandButton Command1{this, "Command1"};  // "&Create Invoices"
    forms::CommandButton Command2{this, "Command2"};  // "&Send Emails"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"
    forms::CommandButton Command4{this, "Command4"};  // "Print List"

    void BPAYheading() override;
    std::string PauseText() const override;
    void SetText1(int index, const std::string& text) override;
    void FocusText1(int index) override;

    // The document writer of each customer taken (DoInvoice unless a test replaces it).
    DoInvoiceFn DoInvoice;
    EmailRun Run;
    int RefIdLen = 3;

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyDown(int Index, int& KeyCode, int Shift);
    void Text1_Change(int Index);
    void Text1_LostFocus(int Index);
    void List1_ItemCheck(int Index, int Item);
    void Command1_Click();  // EmailRun.cpp
    void Command2_Click();  // EmailRun.cpp
    void Command3_Click();
    void Command4_Click();  // EmailRun.cpp

    void ReadSettings();
    void WriteSettings();
    void LoadCode(int box);
    // The customer filters and the choice of a customer of the run (EmailRun.cpp).
    bool Takes(const std::vector<bool>& rounds, const std::vector<bool>& types, bool anyType,
               bool single, double threshold);

    State& s_;
    std::string fixedPriceSaved_;
};

}  // namespace pellmar
