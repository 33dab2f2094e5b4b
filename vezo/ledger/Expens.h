// Expens: "Expenses & Postings Report" (report 35) of the reports menu: the journal postings of
// one ledger account in date order, the expenses collated ledger by ledger from 5001 up, or the
// direct expenses and supplier invoices of one ledger or all. Reads genled (slot 1), expense
// (slot 2), posting (slot 3) and Sinvoice (slot 9); writes the user's report file of report 35.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

class Expens : public forms::Form {
  public:
    explicit Expens(State& s);

    // 0 "Ledger", 1 "From", 2 "to", 3 progress, 5 the note on collating.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 6};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::TextBox Text1{this, "Text1"};  // from
    forms::TextBox Text2{this, "Text2"};  // to
    forms::Frame Frame1{this, "Frame1"};
    forms::OptionButton Option1{this, "Option1"};  // "Expenses"
    forms::OptionButton Option2{this, "Option2"};  // "Postings"
    forms::Frame Frame2{this, "Frame2"};
    forms::OptionButton Option3{this, "Option3"};  // "Screen"
    forms::OptionButton Option4{this, "Option4"};  // "Printer"
    // 0 "Expense Ledgers Only", 1 "Collate Ledgers for Period".
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 2};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();

    // The genled record of code (blanks when there is none).
    std::string Ledger(const std::string& code);
    // Shows the progress and lets events through; true when the loop is to stop.
    bool Progress(const std::string& name, const std::string& date);
    void PostingsReport(const std::string& ledger);
    void BySource(const std::string& ledger);
    void Collated();

    State& s_;
};

}  // namespace vezo
