// Driver ("Driver Details"): keeps the driver table, one record per driver with name, address,
// telephone, the round driven on each day of the delivery week, the active flag and the
// "Driver %" character; moves through the drivers in code order, saves the one shown over its
// record or as a new one, and writes the driver list (report 91). F1 the customer search, Esc
// closes. Tables: driver 1 (tag CODE); report file 91.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class Driver : public forms::Form {
  public:
    explicit Driver(State& s);

    // 0 code, 1 name, 2 address, 3 telephone, 4-10 the rounds of days 1-7, 11 "Driver %".
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 12};
    forms::Label Label1{this, "Label1"};                                      // "Driver Code"
    forms::Label Label2{this, "Label2"};                                      // "Name"
    forms::Label Label3{this, "Label3"};                                      // "Address"
    forms::Label Label4{this, "Label4"};                                      // "Telephone"
    forms::Label Label6{this, "Label6"};                                      // "Round for"
    forms::ControlArray<forms::Label> Label5{this, "Label5", 7};              // the day names
    forms::Label Label7{this, "Label7"};                                      // "Driver %"
    forms::CheckBox Check1{this, "Check1"};                                   // "Active"
    forms::CommandButton Command1{this, "Command1"};                          // "Sa&ve"
    forms::ControlArray<forms::CommandButton> Command3{this, "Command3", 4};  // First .. Prev
    forms::CommandButton Command4{this, "Command4"};  // "&Produce Driver Report"
    forms::CommandButton Command5{this, "Command5"};  // "&Display Report"
    forms::Frame Frame1{this, "Frame1"};              // "Output"
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // "Screen", "Printer"
    forms::CommandButton Command2{this, "Command2"};                       // "E&xit"

    // Shows RecStr in the boxes.
    void DispDriv();

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_KeyDown(int Index, int& KeyCode, int Shift);
    void Text1_LostFocus(int Index);
    void Command3_Click(int Index);
    void Command1_Click();
    void Command4_Click();  // report 91, in DriverList.cpp
    void Command5_Click();
    void Command2_Click();

    // Enter in a box: on to the next box, from the last round to "Sa&ve".
    void NextBox(int Index);
    // The driver record of the boxes.
    std::string RecordOfBoxes() const;

    State& s_;
    // The driver shown (blanks for none) and the record the boxes made of it, for the save to
    // write over only what the form showed.
    std::string shown_, shownBoxes_;
};

}  // namespace pellmar
