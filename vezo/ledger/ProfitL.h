// ProfitL: "Profit & Loss / Balance Sheet" (report 34) of the reports menu: a profit and loss
// account for a month or the year to date, or a balance sheet, for this or last financial year,
// from the month buckets of genled (slot 1). Writes the user's report file of report 34.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

class ProfitL : public forms::Form {
  public:
    explicit ProfitL(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 3};
    forms::CheckBox Check1{this, "Check1"};           // "Year to Date"
    forms::ComboBox Combo1{this, "Combo1"};           // month
    forms::ComboBox Combo2{this, "Combo2"};           // this financial year, last year
    forms::Frame Frame1{this, "Frame1"};              // "Which?"
    forms::OptionButton Option1{this, "Option1"};     // "Profit + Loss"
    forms::OptionButton Option2{this, "Option2"};     // "Balance Sheet"
    forms::OptionButton Option5{this, "Option5"};     // "All  Ledgers"
    forms::ListBox List1{this, "List1"};              // accounts left out of the profit and loss
    forms::Frame Frame2{this, "Frame2"};              // "Output"
    forms::OptionButton Option3{this, "Option3"};     // "Screen"
    forms::OptionButton Option4{this, "Option4"};     // "Printer"
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();

    struct Pair {
        double ty = 0, ly = 0;  // this year, last year
    };
    // The account's value over buckets 1..m (year to date) or bucket m alone.
    Pair Value(const std::string& rec, bool ytd) const;
    bool Excluded(const std::string& code) const;
    // The line of an account, added to (main column) or taken from (sub column) the totals.
    void AccountLine(const std::string& rec, const Pair& v);
    void Heading(const std::string& rec);
    // A total line: label cut or padded to width, then the figure in column B (width 47) or C.
    void Total(const std::string& label, int width, const Pair& v, bool columnD = true);
    void UnderB();
    void UnderC();
    void ProfitAndLoss();
    void BalanceSheet();

    State& s_;
    // Values of the run.
    bool thisYear_ = true;
    int m_ = 1;
    int indent_ = 1;
    Pair section_, result_, stock_;
};

}  // namespace vezo
