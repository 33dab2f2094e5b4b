// MissProd ("Missing Product Sales or Orders"): report 109, the customers who took something on
// the same weekday in one of the three weeks before a date but nothing on the date: in mode "1"
// one product of their sales lines, in mode "2" any preliminary order. Reads customer 1 (CODE in
// tag slot 1), product 2 (CODE in 2), invprod 4 (CUSTPRODDT in 12) and prelim 13 (CODE in 13);
// writes report file 109.
#pragma once

#include <array>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class MissProd : public forms::Form {
  public:
    explicit MissProd(State& s);

    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};  // 0 date, 1 round
    // 0 "Date", 1 "Round / Truck", 2 the round note, 3 "Product", 4 and 5 the modes' notes.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 6};
    forms::Frame Frame2{this, "Frame2"};
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // modes "1", "2"
    forms::ComboBox Combo1{this, "Combo1"};                                // the products
    forms::Label ProcessMsg{this, "ProcessMsg"};  // the customer examined, during a run
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // "Screen", "Printer"
    forms::CommandButton Command1{this, "Command1"};                       // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                       // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};                       // "E&xit"

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();
    // The quantity of the customer in CustRec on date (yyyymmdd), day dayNo of its week: of
    // the chosen product in its sales lines (every truck), or of its preliminary orders.
    int SalesQty(const std::string& prod, const std::string& date, int dayNo);
    int PrelimQty(const std::string& date, int roundNo, const std::string& roundText);

    State& s_;
};

}  // namespace pellmar
