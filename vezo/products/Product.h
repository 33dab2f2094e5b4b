// Product ("Product  Details    <F4> Search"): browses, finds, creates, changes and deletes the
// products and their bar-code records, and shows a product's latest base prices and today's levy.
// Reads and writes product (slot 1), PBarCode (6) and prdprice (2, deleted with a product); reads
// prodgrp (3), invprod (4), purchase (5) and supplier (7); queues web change notes (Webin).
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class Product : public forms::Form {
  public:
    explicit Product(State& s);

    forms::Label LblCode{this, "Label2"};
    forms::TextBox Pcode{this, "Pcode"};
    forms::Label LblGroup{this, "Label3"};
    forms::ComboBox Combo1{this, "Combo1"};
    // Captions of txtinfo(0)-(9), the supplier, the link's "Product" and the levy.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 13};
    // 0 description, 1 units per crate, 2 litres, 3 stock, 4 supplier number, 5 bar code,
    // 6 linked product, 7 units in a crate, 8 GTIN, 9 pick order.
    forms::ControlArray<forms::TextBox> txtinfo{this, "txtinfo", 10};
    forms::CheckBox Check1{this, "Check1"};                      // "Tagged Product"
    forms::ControlArray<forms::CheckBox> Pinv{this, "Pinv", 3};  // flags 1, 2, 4
    forms::CheckBox Pdiscon{this, "Pdiscon"};
    forms::ComboBox Combo2{this, "Combo2"};  // the supplier of PBarCode
    forms::Label LinkedDesc{this, "Label6"};
    forms::Label Levy{this, "Label7"};
    // How a selling price is made up, beside the prices and the levy.
    forms::ControlArray<forms::Label> PriceNote{this, "Label8", 4};
    forms::ControlArray<forms::Frame> Frame1{this, "Frame1", 2};  // 0 "Tag", 1 the link options
    // 0-3 the orders Code, Group, Description, Supp #; 4-6 the link kind.
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 7};
    forms::Label LblFind{this, "Label4"};
    forms::TextBox Pfind{this, "Pfind"};
    forms::Label LblList{this, "Label5"};
    forms::ListBox List1{this, "List1"};
    forms::Frame Frame2{this, "Frame2"};  // " Current Base Prices "
    forms::ControlArray<forms::Label> lblHead{this, "lblHead", 11};
    forms::ControlArray<forms::Label> lblPrice{this, "lblPrice", 11};
    forms::CommandButton Command1{this, "Command1"};  // "&First"
    forms::CommandButton Command2{this, "Command2"};  // "&Last"
    forms::CommandButton Command3{this, "Command3"};  // "&Next"
    forms::CommandButton Command4{this, "Command4"};  // "&Prev"
    forms::CommandButton Command5{this, "Command5"};  // "N&ew"
    forms::CommandButton Command7{this, "Command7"};  // "Sa&ve"
    forms::CommandButton Command6{this, "Command6"};  // "&Delete"
    forms::CommandButton Command8{this, "Command8"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;
    void Pcode_LostFocus();
    void txtinfo_LostFocus(int Index);
    void txtinfo_KeyPress(int Index, int& KeyAscii);
    void Pfind_Change();
    void List1_Click();
    void Option1_Click(int Index);
    void Browse(int how);  // 1 first, 2 last, 3 next, 4 prev
    void Command5_Click();
    void Command7_Click();
    void Command6_Click();

    // Shows the current record of slot 1, or an empty product when RetCode is 3. With kept and
    // keptBarcode (a refused save's merges: what is stored with the user's changes that
    // clashed with nothing) the boxes show those while the stamps hold what is stored.
    void DisplayProduct(const std::string& kept = "", const std::string& keptBarcode = "");
    // Looks a code up by the code order (RecStr, RetCode) and selects the chosen order again.
    bool FindCode(const std::string& code);
    // Shows the product of the code typed in Pcode, when it is on file.
    void LookUpPcode();
    std::string LinkedDescription(const std::string& code);

    State& s_;
    int curTag_ = 1;
    bool barcode_ = false, linked_ = false, extended_ = false;
    std::string shownCode_, shownStock_;  // the product and stock box as last shown
    // The product record and its bar-code record as last shown (blank for a new product), for
    // the save to compare under the lock with what is stored then.
    std::string shownRec_, shownBarcode_;
    // The product record the save writes: r with the boxes written over it (onFile: over the
    // stored record of the product shown, whose stock stays unless the box was changed).
    std::string FormRecord(std::string r, bool onFile) const;
    // The bar-code record the save writes, from the boxes.
    std::string FormBarcode() const;
};

}  // namespace vezo
