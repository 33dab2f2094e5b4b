// The purchase credit form "Purchase Credits": products given back to (or credited by) a
// supplier on a date for a truck, and in the wider table layout per delivery docket, in units
// valued at cost. Reads supplier (slot 1), product (2), prdprice (3), purcred (4); the save
// (PurCredSave.cpp) writes purcred and posts stock, the supplier's balance, genled (7), summary
// (8) and the day's audit file.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class PurCred : public forms::Form {
  public:
    explicit PurCred(State& s);

    // 0 date, 1 truck, 2 product, 3 quantity, 4 docket.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 5};
    forms::ComboBox Combo1{this, "Combo1"};  // suppliers
    // 0 "Date", 1 "Truck", 2 "Supplier", 3 "Product", 4 "Quantity", 5 the list heading,
    // 6 "Products", 8 "Docket No.".
    forms::ControlArray<forms::Label> Label1{this, "Label1", {0, 1, 2, 3, 4, 5, 6, 8}};
    forms::Label Label7{this, "Label7"};  // the item caption
    forms::Label Label8{this, "Label8"};  // the product's description, or the check's message
    forms::ListBox List1{this, "List1"};  // the credit lines
    forms::ListBox List2{this, "List2"};  // every product
    forms::Frame Frame1{this, "Frame1"};  // "Summary"
    forms::Label Label10{this, "Label10"};
    forms::Label Label11{this, "Label11"};
    forms::Label Label12{this, "Label12"};
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command2{this, "Command2"};  // "&Delete Item"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    // Whether purcred has the wider layout with the docket number.
    bool DocketLayout() const { return docketLayout_; }

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Combo1_LostFocus();
    void List1_Click();
    void List2_Click();
    void Command2_Click();
    void Command1_Click();  // the save (PurCredSave.cpp)

    int ChkPCprod();
    void AddPCprod();
    void CalcPCtotal();
    void ExistPurchCred();
    // The product box left: the code zero-padded and checked.
    void ProductLeft();
    // The item boxes show line ItemNo (empty after the last line).
    void ShowItem();
    // The list line of qty units of product prod described desc, valued on ymd.
    std::string CreditLine(const std::string& prod, const std::string& desc, long qty,
                           const std::string& ymd);
    // Whether the docket box takes part (the wider layout and credits by docket).
    bool ByDocket() const;
    std::string CreditKey();

    // Leaving a key box: whether lines typed stay instead of the key's being loaded.
    bool KeepTypedLines();

    State& s_;
    shared::PricingValues pricing_;  // at cost; the tax level turns once for the form's life
    bool docketLayout_ = false;
    std::string loaded_;  // CreditKey of the credit ExistPurchCred loaded
    std::vector<std::string> loadedLines_;  // List1 as it was loaded
    shared::LoadStamp onFile_;  // its records as loaded, compared by the save under the lock
    // The credit records of the boxes' supplier, truck, date (and docket), as the save reverses
    // them.
    shared::LoadStamp StampOnFile();
};

}  // namespace vezo
