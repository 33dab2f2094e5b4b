// The discount form "Discounts": a user gives a customer (or all customers) a percentage, cents
// per litre or a fixed price for a product, a group or everything between two delivery weeks,
// deletes the line chosen among the existing ones, prints the discount lists (report 98) and
// changes many lines at once. Reads customer (slot 1), product (2) and prodgrp (3); reads and
// writes discount (slot 5, tag CUST). The entry half is Discount.cpp, the lists and bulk
// changes DiscountLists.cpp.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"
#include "shared/reports/ReportState.h"

namespace vezo {

class State;

// The line of the existing-discounts list for a discount record (51 characters).
std::string DiscountEntry(const std::string& rec);
// The fixed-price text of a value, with as many decimals as fit width, right-justified.
std::string FitPrice(double value, int width);

class Discount : public forms::Form {
  public:
    Discount(State& s, shared::ReportEnv& env);

    // Captions; Label1(10) is the chosen customer's summary line.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 21};
    forms::TextBox Text3{this, "Text3"};  // customer code
    forms::TextBox Text2{this, "Text2"};  // customer name; typing searches by name
    forms::ListBox List1{this, "List1"};
    forms::ComboBox Combo2{this, "Combo2"};  // product
    forms::ComboBox Combo3{this, "Combo3"};  // group
    forms::ComboBox Combo4{this, "Combo4"};  // schedule
    forms::TextBox Disc{this, "Disc"};
    // 3 cents per litre, 2 fixed price; 0 and 4 the range of expiry dates, 1 the new expiry date.
    forms::ControlArray<forms::TextBox> Text4{this, "Text4", 5};
    forms::TextBox Dfrom{this, "Dfrom"};
    forms::TextBox Dto{this, "Dto"};
    forms::ComboBox Combo5{this, "Combo5"};           // existing discounts
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command2{this, "Command2"};  // "&Delete Selected Discount"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"
    forms::CommandButton Command4{this, "Command4"};  // "&Help"
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // Lists and bulk changes.
    forms::Frame Frame1{this, "Frame1"};  // "Output"
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 3};
    forms::CommandButton Command5{this, "Command5"};  // "&Print Discount List"
    forms::CommandButton Command8{this, "Command8"};  // "Print Discounts Expiring List "
    forms::CommandButton Command6{this, "Command6"};  // "D&elete ALL Discounts "
    forms::CommandButton Command7{this, "Command7"};  // "&Change Expiry date"
    forms::CommandButton Command10{this,
                                   "Command10"};      // "De&lete Discounts Expiring in date range"
    forms::CommandButton Command9{this, "Command9"};  // "Auto Increase Discounts"

  private:
    void Layout();
    void LayoutLists();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void Text3_LostFocus();
    void Text2_GotFocus();
    void Text2_Change();
    void Text2_LostFocus();
    void List1_Click();
    void Disc_KeyPress(int& KeyAscii);
    void Disc_LostFocus();
    void Dfrom_LostFocus();
    void Dto_LostFocus();
    void Text4_LostFocus(int Index);
    void Text4_KeyPress(int Index, int& KeyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    void Command5_Click();
    void Command8_Click();
    void Command6_Click();
    void Command7_Click();
    void Command10_Click();
    void Command9_Click();

    // The cursor's place when the form is ready for the next customer.
    void FocusCustomer();
    // A date box's entry checked and moved to the first (or last) day of its delivery week.
    std::string WeekDate(const std::string& entry, bool lastDay);
    // Empties and fills the list of existing discounts, showing its first entry.
    void RefreshCombo5();
    // The four header lines of report 98.
    void ListHeader(const std::string& title, const std::string& heading);
    // Closes the report file, makes its page index, and shows or prints it.
    void ShowList();
    // Whether the key that runs the save may save: a code box naming another customer than the
    // one shown loads it instead; the focused box is normalised as leaving it would.
    bool ReadyForKeySave();

    State& s_;
    shared::ReportEnv& env_;
    std::string shownCode_;     // the customer whose name and summary are shown
    shared::LoadStamp listed_;  // the lines Combo5 lists, in table order
};

}  // namespace vezo
