// PayRept: "Payments / Banking" (report 5) of the reports menu: the payments of a range of dates
// by type with type totals, a cheque list when Cheque is the only type, the banking list of every
// type with cheque details and the office's bank lines (bankdep.dat), or the overdue accounts
// with their last payment before the From date. Reads customer, cpayment, paydet (payinv opened
// only) and bankdep.dat; writes report 5's file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

enum class PayKind { Payments, Banking, Overdue };

// The choices of one run.
struct PayReptChoice {
    PayKind kind = PayKind::Payments;
    std::string from, to;          // yyyymmdd
    std::string fromText, toText;  // the date boxes as shown
    std::string custText;          // the chosen customer's code, two blanks, name; empty: all
    int round = 0;                 // 0: all rounds (also whenever a customer is chosen)
    std::string roundText;         // the round box as typed
    std::string ref;               // reference letter; empty: any
    bool unreferencedOnly = false;
    bool bankDetails = false;
    unsigned types = 0x7F;  // bit i: payment type i (0 Cash ... 6 Unspecified)
};

// Whether a customer code box names one customer: its padded code is neither blank nor "0000".
bool CustomerChosen(std::string_view codeBox);

// The tables of the form on their slots: customer 1 (CODE, NAME), cpayment 6 (CUST, DATE),
// payinv 10, paydet 11.
void OpenPayReptTables(State& s);

// The font code and the four header lines (layout, title, heading 1, heading 2) of a run.
struct PayReptHeader {
    int fontCode = 7;
    std::string layout, title, heading1, heading2;
};
PayReptHeader PayReptHeading(const State& s, const PayReptChoice& c);

// The body of a run on the form's slots: the payment or banking lines with bankdep.dat's lines,
// the dash line and the totals, or the overdue accounts. progress gets each listed payment's
// customer text. CustRec is left with the last customer text or record.
std::vector<std::string> PayReptLines(State& s, const PayReptChoice& c,
                                      const std::function<void(const std::string&)>& progress = {});

class PayRept : public forms::Form {
  public:
    explicit PayRept(State& s);

    // 0 "Round", 1 "Customer", 2 "Code", 3 "Payment Type(s)", 4 "From", 5 "to", 6 "Reference".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 7};
    forms::TextBox Text1{this, "Text1"};             // round
    forms::TextBox Text4{this, "Text4"};             // customer code
    forms::TextBox Text5{this, "Text5"};             // customer name search
    forms::ListBox List2{this, "List2"};             // the name search's matches
    forms::ListBox List1{this, "List1"};             // payment types
    forms::TextBox Text2{this, "Text2"};             // From
    forms::TextBox Text3{this, "Text3"};             // to
    forms::TextBox Text6{this, "Text6"};             // reference
    forms::CheckBox Check2{this, "Check2"};          // "Show Non Referenced Only"
    forms::CheckBox Check1{this, "Check1"};          // "Show Bank Details"
    forms::Frame Frame1{this, "Frame1"};             // "Report Type"
    forms::OptionButton Option9{this, "Option9"};    // "Payments"
    forms::OptionButton Option10{this, "Option10"};  // "Banking"
    forms::OptionButton Option1{this, "Option1"};    // "Overdue Accounts"
    forms::Frame Frame2{this, "Frame2"};             // "Output"
    forms::OptionButton Option4{this, "Option4"};    // "Screen"
    forms::OptionButton Option5{this, "Option5"};    // "Printer"
    forms::Label ProcessMsg{this, "ProcessMsg"};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text4_LostFocus();
    void PickFromList2();
    void Command1_Click();

    State& s_;
};

}  // namespace vezo
