// CredList: "Credits List" (report 7) of the reports menu: the customers' credits of a range of
// dates by customer (with litres, the value at the customer's prices or at cost, the credit type,
// subtotals and a total) or the units and litres credited of every stocked product, narrowed by
// customer or contra account, round and suffix, kind of customer and credit types. Reads
// customer, creditor, product, prdprice, credit (discount opened only); writes report 7's file.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

// The names of credit types 0-7, 19 characters each.
extern const std::array<const char*, 8> kCreditTypeNames;

// The choices of one run, settled (a contra account turned into its contract customers).
struct CredListChoice {
    bool byProduct = false;
    std::string from, to;          // yyyymmdd
    std::string fromText, toText;  // the date boxes as shown
    std::string code;              // one customer; empty: all
    std::string custName;          // the customer's or contra account's name for the title
    int contra = 0;                // 1-5: only the customers billed to that contra account
    int round = 0;
    std::string roundText;  // the round box (two characters, right-justified)
    std::string suffix;     // empty: any; " ": customers without a suffix
    bool roundSpecific = true;
    bool customerSchedule = true;  // the value at the credit's own prices; else at cost
    int kind = 0;                  // 0 all, 1 contract, 2 normal customers
    bool anyType = true;
    std::array<bool, 8> types{};
};

struct CredListHeader {
    int fontCode = 8;
    std::string layout, title, heading1, heading2;
};
CredListHeader CredListHeading(const CredListChoice& c);

// The body of a run on the form's slots (customer 1, product 2, prdprice 3, credit 4, creditor
// 7): the walk by customer or by product with its totals. step is called with the progress text
// at each customer or product and returns true to stop the walk (the totals are still written).
// At cost the pricing values are set for cost first (and left so).
std::vector<std::string> CredListLines(State& s, const CredListChoice& c,
                                       const std::function<bool(const std::string&)>& step = {});

class CredList : public forms::Form {
  public:
    explicit CredList(State& s);

    // 0 "From", 1 "To", 2 "Round / Truck", 3 "Round Suffix", 4 "Code", 5 "Name", 6 progress.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 7};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};  // From, To, round, suffix
    // 0 "Rnd Suffix Specific", 1 "Round Specific Credits", 2 "Use CUstomer Schedule".
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 3};
    forms::TextBox Text5{this, "Text5"};  // customer code
    forms::TextBox Text3{this, "Text3"};  // customer name search
    forms::ListBox List1{this, "List1"};  // the name search's matches
    forms::Frame Frame1{this, "Frame1"};  // "Which?"
    forms::ControlArray<forms::OptionButton> Option5{this, "Option5", 3};
    forms::Frame Frame2{this, "Frame2"};              // "Report Type"
    forms::OptionButton Option1{this, "Option1"};     // "By Customer"
    forms::OptionButton Option2{this, "Option2"};     // "By Product"
    forms::ListBox List2{this, "List2"};              // credit types
    forms::Frame Frame3{this, "Frame3"};              // "Output"
    forms::OptionButton Option3{this, "Option3"};     // "Screen"
    forms::OptionButton Option4{this, "Option4"};     // "Printer"
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text5_LostFocus();
    void PickFromList1();
    void Command1_Click();

    State& s_;
    bool suffixOn_ = false;
};

}  // namespace vezo
