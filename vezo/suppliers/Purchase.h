// The purchase form "Purchases": what was bought from a supplier on a date for a truck (and, by
// the firm's option, per delivery docket), as a list of item lines in crates and units valued at
// cost. Reads supplier (slot 1), product (2), prdprice (3), purchase (4), PBarCode (5), truck (6);
// the save (PurchaseSave.cpp) writes purchase and posts stock, truck loading, the supplier's
// balance, genled (7), summary (8) and the day's audit file.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class Purchase : public forms::Form {
  public:
    explicit Purchase(State& s);

    // 0 date, 1 truck, 2 product, 3 crates, 4 units, 5 docket.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 6};
    forms::ComboBox Combo1{this, "Combo1"};  // suppliers
    forms::ComboBox Combo2{this, "Combo2"};  // products
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", {0, 4}};
    // 0 "Date", 1 "Truck No.", 2 "Supplier", 3 the list heading, 4 "Docket No", 5 "Product",
    // 6 "Crates", 7 " From Purchase Order for ..", 8 "Units", 9 "Truck/Round", 10 "Base   Inc
    // Levy", 11 "Pickup Date".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 12};
    forms::Frame Frame1{this, "Frame1"};  // the item being entered
    forms::Frame Frame2{this, "Frame2"};  // " Summary  "
    forms::Label Label7{this, "Label7"};
    forms::Label Label8{this, "Label8"};
    forms::Label Label9{this, "Label9"};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};                          // "Sa&ve"
    forms::ControlArray<forms::CommandButton> Command2{this, "Command2", 2};  // delete item, all
    forms::CommandButton Command3{this, "Command3"};                          // "E&xit"
    // The quantities taken from standing orders and supplier orders.
    forms::Frame Frame3{this, "Frame3"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // "Week 1", "Week 2"
    forms::CommandButton Command4{this, "Command4"};
    forms::ControlArray<forms::TextBox> Text6{this, "Text6", 2};  // round, pick-up date
    forms::CommandButton Command5{this, "Command5"};

    // The list line of qty units of the product in ProdRec valued on ymd (67 characters).
    std::string ItemLine(long qty, const std::string& ymd);

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Combo1_LostFocus();
    void Combo2_Click();
    void List1_Click();
    void Command2_Click(int Index);
    void Command3_Click();
    void Command1_Click();  // the save (PurchaseSave.cpp)

    // The list filled from orders (PurchaseOrders.cpp): the standing-order quantities of the
    // day and truck, the saved supplier order of a round and pick-up date, and the order boxes.
    void WireOrderBoxes();
    void Command4_Click();
    void Command5_Click();
    void Text6_KeyPress(int Index, int& KeyAscii);
    void Text6_LostFocus(int Index);
    // Appends the line of qty units of product prod valued on ymd (none when not on file).
    void AddOrderLine(const std::string& prod, long qty, const std::string& ymd);
    // After a fill (the purchase on file or orders): totals, counters past the last line, empty
    // item boxes.
    void OrderLinesDone();

    int ChkPprod();
    // False when the line was refused for a total the purchase record cannot hold (said).
    bool AddProd();
    void CalcTotal();
    void ExistPurch();
    // The product box left: the code zero-padded, the product list set on it, the check.
    void ProductLeft();
    // The item boxes show line ItemNo (empty after the last line).
    void ShowItem();
    // Supplier code + truck + date (+ docket with purchases by docket) of the boxes.
    std::string PurchaseKey();

    // Leaving a key box: whether lines typed stay instead of the key's being loaded.
    bool KeepTypedLines();

    State& s_;
    shared::PricingValues pricing_;  // at cost; the tax level turns once for the form's life
    std::string loaded_;             // PurchaseKey of the purchase ExistPurch loaded
    std::vector<std::string> loadedLines_;  // List1 as it was loaded
    shared::LoadStamp onFile_;       // its records as loaded, compared by the save under the lock
    // The purchase records of the boxes' supplier, truck, date (and docket), as the save reverses
    // them.
    shared::LoadStamp StampOnFile();
};

}  // namespace vezo
