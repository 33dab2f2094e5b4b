// Csales: "Sales to Customers" (report 6) of the reports menu: the customers served per delivery
// day of one round, round by round or of a range of rounds together, with how many took more
// than a number of litres and their names (Type 1); or one customer's deliveries day by day with
// their rounds and docket numbers (Type 2). Reads customer, invprod, product, docketno; writes
// report 6's file.
#pragma once

#include <array>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

class Csales : public forms::Form {
  public:
    explicit Csales(State& s);

    // 0 "From", 1 "to", 2 "From Round", 3 "Show number over", 4 "To Round", 5 "Litres ",
    // 6 "Customer Code", 7 "Name", 11 the Type 2 customer's address and telephone.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 12};
    // 0 from date, 1 to date, 2 from round, 3 litre threshold, 4 to round, 5 customer code,
    // 6 customer name search.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 7};
    // 0 "Type 1 Sale Nos.", 1 "Type 2 Sale Details".
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};
    forms::Label Label3{this, "Label3"};
    forms::Frame Frame1{this, "Frame1"};     // "For Type 1 report"
    forms::CheckBox Check1{this, "Check1"};  // "Include Names"
    forms::CheckBox Check2{this, "Check2"};  // "Exclude customer if non inventory sales only"
    forms::CheckBox Check4{this, "Check4"};  // "No Round Detail"
    // 0 "Normal Customers", 1 "Contract Customers", 2 "Drop Order  for".
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", 3};
    forms::ComboBox Combo1{this, "Combo1"};  // the day names
    forms::Frame Frame2{this, "Frame2"};     // "For Type 2 report"
    forms::ListBox List2{this, "List2"};     // matches of the name search
    forms::Frame Frame3{this, "Frame3"};     // "Output"
    // 0 "Screen", 1 "Printer".
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display "
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void PickFromList2();
    void Command1_Click();

    // Which sales lines a Type 1 walk counts: one round's text, or a range of round numbers.
    struct Rounds {
        bool range = false;
        std::string round;  // 2 characters, right-justified
        int first = 0, last = 0;
        bool Counts(const std::string& truck) const;
    };
    struct Counts {
        int customers = 0;
        std::array<long, 8> days{}, over{};
    };
    // The Type 1 counts (CsalesCounts.cpp): the customer walk writing the names lines, the
    // litre test of one customer and day, the summary lines.
    Counts CustomerWalk(const Rounds& rounds);
    bool GetLitres(int d, const Rounds& rounds);
    void Summary(const Counts& n, const std::string& total);
    void Type1Header(bool range);
    void AllRounds(int first, int last);
    void AllNoDetail(int first, int last);
    void DocketReport();

    State& s_;
    long Threshold_ = 0;
};

}  // namespace vezo
