// MarginRep ("Margin Report"): report 111 in one of three kinds. "Margin Report" lists, for one
// product, the customers whose net unit price lies below its unit cost plus a margin, with the
// rebate that would bring them up to it; "Price Range rep" the customers whose unit price lies
// within a range; "Shared Discount" per customer and product the part of the discount the
// supplier carries beyond the distributor's share. Reads customer 1, product 2, prdprice 3,
// invprod 4, prodgrp 7, credit 8, creditor 13; keeps its options in config2.dat record 25.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class ReportRun;
class State;

// The customer selection of one run: the rounds and customer types chosen.
struct MarginSelection {
    std::array<bool, 100> Rounds{};  // 0 "All Rounds", n round n
    std::array<bool, 100> Types{};   // by type number
    bool TypeFilter = false;
    std::string Text;  // the rounds and types as the heading names them
};

// The first pricing of a customer's lines: the four amounts of one unit.
struct UnitAmounts {
    double Amount = 0;  // unit price plus levy
    double Disc = 0;
    double Tax = 0;
    double Cost = 0;
};

class MarginRep : public forms::Form {
  public:
    explicit MarginRep(State& s);

    // 0 margin, 1 "From", 2 " to ", 3 distributor discount %, 4 "Prices From", 5 " to ".
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 6};
    // 0 customer types, 1 rounds.
    forms::ControlArray<forms::ListBox> List1{this, "List1", 2};
    forms::ComboBox Combo1{this, "Combo1"};  // the products
    forms::ListBox List2{this, "List2"};     // product groups
    forms::Frame Frame1{this, "Frame1"};     // " Report Type "
    // 0 "Margin Report", 1 "Shared Discount", 2 "Price Range rep".
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 3};
    // 0 GST, 1 supplier product code, 2 only discounted products, 3 credits.
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 4};
    forms::Frame Frame2{this, "Frame2"};  // product order
    forms::Frame Frame3{this, "Frame3"};  // " Order " of the customers
    // 0 "Product Code Order (KV)", 1 "Product Group Order", 2 "Code", 3 "Name".
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 4};
    // 1 the margin report's note, 5 progress; the others are the boxes' labels.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 14};
    forms::Frame Frame4{this, "Frame4"};              // " Output "
    forms::OptionButton Option5{this, "Option5"};     // "Screen"
    forms::OptionButton Option6{this, "Option6"};     // "Printer"
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    MarginSelection ReadSelection() const;
    // Contract customers and the type filter; a customer passing them shows in the progress
    // label and lets window events through.
    bool Passes(const MarginSelection& sel) const;
    void ShowProgress();
    // The lines of the customer in CustRec for prod from TransWeek to PeriodTo in the chosen
    // rounds, in the sales lines (slot 4) or the credits (slot 8); each is handed to take,
    // which returns false to stop the reading.
    void WalkLines(const MarginSelection& sel, bool credits, const std::string& prod,
                   const std::function<bool(const std::string&)>& take) const;
    // The days of a sales line that fall within the period.
    long DaysQty(const std::string& line) const;
    // The unit amounts of a customer's first line (its terms, its fixed price as stored, the
    // price in force on PeriodFrom).
    UnitAmounts PriceFirstLine(const std::string& line);

    void MarginReport(ReportRun& run, const MarginSelection& sel);      // MarginReports.cpp
    void PriceRangeReport(ReportRun& run, const MarginSelection& sel);  // MarginReports.cpp
    void SharedDiscReport(ReportRun& run, const MarginSelection& sel);  // SharedDiscount.cpp

    State& s_;
};

}  // namespace pellmar
