// Corder: "Customer Orders" of the main menu's "C&reate Order": a customer's standing and
// temporary orders per product and day, for every week or one week of the fortnight, and the
// customer's holiday. Reads customer (slot 1), product (2) and creditor (3); writes corder (9),
// custdet (10), the web change queue (Webin, slot 25) and the day's audit file. The saves are in
// CorderSave.cpp.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class Corder : public forms::Form {
  public:
    explicit Corder(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 19};
    forms::TextBox Text2{this, "Text2"};
    forms::TextBox Text1{this, "Text1"};
    forms::ListBox List2{this, "List2"};
    forms::CheckBox Check1{this, "Check1"};
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", 2};
    forms::Label Label12{this, "Label12"};
    forms::TextBox Text3{this, "Text3"};
    forms::ComboBox Combo2{this, "Combo2"};
    forms::ControlArray<forms::Label> Label3{this, "Label3", 7};
    forms::ControlArray<forms::TextBox> txtDay{this, "txtDay", 7};
    forms::CommandButton Command7{this, "Command7"};
    forms::CommandButton Command3{this, "Command3"};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommandButton Command2{this, "Command2"};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", {0, 2}};
    forms::ControlArray<forms::TextBox> Text4{this, "Text4", 4};
    forms::CommandButton Command1{this, "Command1"};
    forms::Frame Frame2{this, "Frame2"};
    forms::ControlArray<forms::CommandButton> Command8{this, "Command8", 2};
    forms::CommandButton Command6{this, "Command6"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

  private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text2_LostFocus();
    void List2_Pick();
    void GetExistOrd(int kind);
    void Text3_LostFocus();
    void Combo2_LostFocus();
    void OrdNxtItem();
    void List1_Click();
    void Command3_Click();
    void FindProd(const std::string& code);
    void FocusFirstBox();
    void Command1_Click();           // the order save (CorderSave.cpp)
    void Command8_Click(int Index);  // the holiday save (CorderSave.cpp)
    // What the list and the holiday boxes were loaded from, for the saves to compare under the
    // lock (CorderSave.cpp): the customer's corder records and the holiday of its custdet record.
    void StampLoaded(const std::string& code);
    // Leaving the code box naming code with order lines typed since the list was loaded:
    // whether they stay instead of code's orders being loaded. The same customer keeps them
    // unasked; another asks first, No the default putting the list's own customer back.
    bool KeepTypedOrder(const std::string& code);
    shared::LoadStamp StampOrders(const std::string& code);
    std::string StoredHoliday(const std::string& code);
    // Another PC changed what the form shows meanwhile: the user told, the customer shown again.
    void ShowChanged(const std::string& what);

    State& s_;
    bool filling_ = false;  // the product list is being filled or moved by the form itself
    bool active_ = false;   // shown: a week box's click may move the focus
    bool quiet_ = false;    // the save ticks the week boxes without moving the focus
    std::string stampCode_;     // the customer the stamps below are of
    std::vector<std::string> loadedLines_;  // List1 as loaded
    shared::LoadStamp orders_;  // its corder records as the list was loaded
    std::string holiday_;       // its holiday columns as the holiday boxes were loaded
};

}  // namespace vezo
