// ProdSold: "Product to Customers" (report 16) of the reports menu: one product's deliveries over
// a range of dates, customer by customer with quantity, base price, nett amount and cost, the
// customers' credits and sub-totals; or line by line selected by the round each sale was entered
// to. Reads customer, product, prdprice, invprod, credit, prodgrp; keeps its options in record
// 19 of config2.dat; writes report 16's file.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

class ProdSold : public forms::Form {
  public:
    explicit ProdSold(State& s);

    // 0 "Round(s)", 1 "Product", 2 "Price Schedules", 3 "Date", 4 "to", 5 the progress line,
    // 6 "Customer  Types".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 7};
    forms::ListBox List2{this, "List2"};  // "All Rounds", " 1" ... "99"
    // 0 single day's round, 1 suspended, 2 normal, 3 contract, 4 credits, 5 credits only,
    // 6 round specific, 7 customer sub-totals.
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 8};
    forms::TextBox Text2{this, "Text2"};                          // product code
    forms::ComboBox Combo1{this, "Combo1"};                       // the products
    forms::ComboBox Combo2{this, "Combo2"};                       // the price schedules
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 3};  // 1 from date, 2 to date
    forms::ListBox List1{this, "List1"};                          // customer types
    forms::Frame Frame1{this, "Frame1"};                          // "Output"
    // 0 "Screen", 1 "Printer".
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Text2_LostFocus();
    void Command1_Click();

    // The common start of both modes: the checks, the dates, the selections, the header.
    bool Begin(bool roundSpecific);
    void NormalMode();
    void RoundSpecific();
    void End();
    enum class Sel { Pass, Fail, Stop };
    // The customer selection of CustRec: the round by the customer's own round (normal mode)
    // or not at all (round-specific), the schedule tested or not.
    Sel Select(bool byCustomerRound, bool bySchedule);
    bool RoundChosen(int round) const;
    // A sales line or credit priced, written and added to the totals; the quantity written.
    long SalesLine(const std::string& line);
    void CreditLine(const std::string& credit);
    std::string Customer() const;

    State& s_;
    std::string Prod_;
    int SingleDay_ = 0;
    std::array<bool, 100> Types_{};
    bool TypesChosen_ = false;
    int Sched_ = 0;
    long TotalQty_ = 0;
    double TotalNett_ = 0, TotalCost_ = 0;
};

}  // namespace vezo
