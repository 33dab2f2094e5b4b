// The supplier order form "Supplier  Order": for a supplier, a pick-up/delivery date and a round,
// the products with their quantities, the time and the load truck, typed, loaded from the order
// on file or added up from the customers' standing orders, with a Fee-for-Service customer and
// its purchase order number. Reads customer (slot 1), supplier (2), product (3), prdprice (4),
// PBarCode (5), SuppMore (7), creditor (9), comments; the save (sOrderSave.cpp) writes order (6)
// and OrderFFS (8).
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class sOrder : public forms::Form {
  public:
    explicit sOrder(State& s);

    // 0 date, 1 time, 2 round, 3 product, 4 crates, 5 units, 6 Fee-for-Service customer,
    // 7 its purchase order number, 8 load truck, 9 the e-mail's additional comment.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 10};
    forms::ComboBox Combo1{this, "Combo1"};  // suppliers
    forms::ComboBox Combo2{this, "Combo2"};  // products
    forms::ComboBox Combo3{this, "Combo3"};  // the e-mail's standard message
    // 9 the order reference, 13 the Fee-for-Service customer's name; the rest captions.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 17};
    forms::Frame Frame1{this, "Frame1"};  // the line being entered
    forms::ListBox List1{this, "List1"};
    forms::Frame Frame2{this, "Frame2"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // "Week 1", "Week 2"
    // "Total Only", "Total First", "Show #", "Show  Total Crates", "For Specific Supplier Only".
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 5};
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command2{this, "Command2"};  // "&Delete Item"
    forms::CommandButton Command3{this, "Command3"};  // the standing orders
    forms::CommandButton Command4{this, "Command4"};  // "E&xit"
    forms::CommandButton Command5{this, "Command5"};  // print
    forms::CommandButton Command6{this, "Command6"};  // e-mail

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Combo2_Click();
    void List1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command1_Click();  // the save (sOrderSave.cpp)
    // Report 98 of the order on file (sOrderPrint.cpp): on paper, or for the PDF printer with
    // the e-mail commands and then on paper.
    void Command5_Click();
    void Command6_Click();

    // The product box left: padded, the product list set on it, the check.
    void ProductLeft();
    void FfsLeft();
    void ExistOrder();
    int ChkPprodO();
    void AddProdO();
    // The 46-character list line of qty units of the product in ProdRec.
    std::string OrderLine(long qty) const;
    void ShowItem();
    void ShowCounter();
    void SetOrderLabel();
    std::string SupplierCode() const;
    std::string Ymd() const;

    // Leaving a key box: whether lines typed stay instead of the key's being loaded.
    bool KeepTypedLines();

    State& s_;
    bool suppMore_ = false;   // SuppMore.dbf is there: the set-up went on
    bool ffs_ = false;        // OrderFFS.dbf is there
    bool emailPass_ = false;  // Command5_Click writes the e-mail pass
    std::string loaded_;      // supplier + round + date of the order ExistOrder loaded
    std::vector<std::string> loadedLines_;  // List1 as it was loaded
    // What ExistOrder loaded, compared by the save under the lock: the order's records and its
    // Fee-for-Service record.
    shared::LoadStamp orderShown_;
    std::string ffsShown_;
    // The order records and the Fee-for-Service record of supplier, round and date as stored.
    shared::LoadStamp StoredOrder(const std::string& supp, const std::string& round,
                                  const std::string& d);
    std::string StoredFfs(const std::string& supp, const std::string& round, const std::string& d);
};

}  // namespace vezo
