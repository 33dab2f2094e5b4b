// DayStock ("Stock Required Report"): the stock required for one round, fortnight week and
// delivery day. Lists the stocked products (by code, product group or pick order) with their day
// stock, carryover and required amount (the 60-character StockLine), takes the day stock typed
// line by line, saves it to daystock, keeps its options in record 14 of "config2.dat", and writes
// report 93 (stock required or pick list). F1 the customer search, F4 Exclude, Esc closes.
// Tables: pbarcode 15 (when present), product 2, truck 3, invprod 4, daystock 5, stockman 6,
// order 16, supplier 17, prodgrp 10.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class DayStock : public forms::Form {
  public:
    explicit DayStock(State& s);

    // 0 round, 1 date, 2 day stock, 3 supplier code, 4 time hh:mm, 5 percentage.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 6};
    // 0 "Round", 1 the round note, 2 "Date", 3 the list heading, 4 "Day Stock", 5 "Week",
    // 6 the date's day name, 7 "Supplier Code", 8 "Time hh:mm", 9 "Ignore Selected Prod Grps",
    // 10 "Don't Round  selected Grp", 13 the supplier's name.
    forms::ControlArray<forms::Label> Label1{
        this, "Label1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}};
    forms::Label Label2{this, "Label2"};                             // the edited line's product
    forms::ControlArray<forms::ComboBox> Combo1{this, "Combo1", 2};  // 0 week, 1 returns day
    forms::ListBox List1{this, "List1"};
    forms::ListBox List3{this, "List3"};                                   // hidden, sorted
    forms::ControlArray<forms::ListBox> List2{this, "List2", 2};           // product groups
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // Screen, Printer
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // vendor, supplier codes
    forms::ControlArray<forms::OptionButton> Option3{this, "Option3", 3};  // carryover method
    // 0 next-day collation, 1 "Subtract Credits", 2 "Pick List", 3 cool-room carryover,
    // 4 "Only Supplier Products", 5 "Selective", 6 "Don't Show Total Crates",
    // 7 "Products  in Group Order", 8 "Products  in Pick List Order".
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2", 9};
    // 0 "Required Amount", 1 "Combine All Rounds" (standing orders), 2 "Round to Crate",
    // 3 "Combine All Rounds" (orders).
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 4};
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", {1}};  // "Previous Week"
    forms::Frame Frame1{this, "Frame1"};                               // "Output"
    forms::Frame Frame2{this, "Frame2"};                               // "  Carryover value"
    forms::Frame Frame3{this, "Frame3"};                               // "For Order Info"
    forms::CommandButton Command1{this, "Command1"};                   // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                   // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};                   // "E&xit"
    forms::CommandButton Command4{this, "Command4"};                   // "&Compute Carryover"
    forms::CommandButton Command5{this, "Command5"};                   // "Sa&ve to DayStock"
    forms::CommandButton Command6{this, "Command6"};                   // "&From Truck Inventory"
    forms::CommandButton Command7{this, "Command7"};                   // "&To Truck Inventory"
    forms::CommandButton Command8{this, "Command8"};                   // "&Help"
    forms::CommandButton Command9{this, "Command9"};                   // "Save To &Order file"
    forms::CommandButton Command10{this, "Command10"};  // "&Get Standing Orders to Daystock"
    forms::CommandButton Command11{this, "Command11"};  // "Collate for Round 99"
    forms::CommandButton Command12{this, "Command12"};  // "GetDS info for Date"
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // Rebuilds the product list with every quantity blank, in the order the boxes ask for.
    void ClearLB();
    // Loads the list for the entered round, week and day: the saved day stock of each product.
    void GetDSinfo();

    // The time box's hhmm: the shared reading, except that "." is no separator here (it reads as
    // the digit 0, as every other character that is not a digit does).
    static std::string ProcTime(const std::string& text);

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void List1_Click();
    void Check2_Click(int Index);
    void Command12_Click();
    void Command5_Click();
    void Command1_Click();  // report 93
    void Command2_Click();
    void Command8_Click();

    // The day name, DayNo and the returns day box for the date in the box (dd-mm-yyyy).
    void SetDay();
    // Enter in the day-stock box: the selected line takes it; on to the next line.
    void StoreDayStock();
    void ReadSettings();
    void WriteSettings();
    // The supplier of the supplier box, its name beside it (blanks when none).
    void ShowSupplier();

    State& s_;
    int edited_ = -1;        // the line whose day stock is being typed
    bool barCodes_ = false;  // the bar-code table is present
    bool loading_ = false;   // the settings are being read: no rebuild on each box
};

}  // namespace pellmar
