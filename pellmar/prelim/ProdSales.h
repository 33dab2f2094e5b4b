// ProdSales ("Product Sales/Deliveries"): report 79, the units of every stocked product sold or
// delivered on a date and on the same weekday of the three weeks before (crates, units, total),
// with the overage to have on hand (the date's or the four weeks' average, raised by a
// percentage); or the pick list of the overage in crates and units with the supplier's product
// number. Limited to a round (the round typed with the sale), customers, customer types and
// product groups. On request the overage of each printed product becomes the day stock of the
// round and weekday (week "1"). F1 the customer search, F2 produces, Esc closes.
// Tables: customer 1 (CODE), product 2 (CODE or GROUP), prodgrp 3, invprod 4 (PCODE),
// daystock 5 (PROD).
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class ProdSales : public forms::Form {
  public:
    explicit ProdSales(State& s);

    // 0 date, 1 round, 2 overage percentage.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 3};
    // 0 "Date", 1 "Round", 2 the round note, 3 "Show overage of", 4 "%", 5 the date's weekday,
    // 6 what the report shows, 7 "Customer Type".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 8};
    // 0 "Show Product if zero quantity", 1 overage on the average, 2 "Send to Stock Required
    // file", 3 "Alternative Report (Pick List)".
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 4};
    forms::Frame Frame2{this, "Frame2"};                                   // "Product  Order "
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // Code, Group
    forms::ListBox List1{this, "List1"};                                   // customer types
    forms::ControlArray<forms::ListBox> List2{this, "List2", 2};           // customers, groups
    forms::Frame Frame1{this, "Frame1"};                                   // "Output"
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // Screen, Printer
    forms::CommandButton Command1{this, "Command1"};                       // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                       // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};                       // "E&xit"
    forms::Label ProcessMsg{this, "ProcessMsg"};  // the product being worked on

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();  // report 79
    void Command2_Click();
    void Command3_Click();

    // Whether a listed entry (by its first 4 characters) is left unselected in list.
    static bool LeftOut(const forms::ListBox& list, const std::string& code);
    // Stores the overage of a product as its day stock of rdwkday under the update lock; false
    // when the lock could not be taken or the write failed (the user has been told).
    bool ToDayStock(const std::string& code, const std::string& rdwkday, long overage);

    State& s_;
};

}  // namespace pellmar
