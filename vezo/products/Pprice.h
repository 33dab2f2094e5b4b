// Pprice ("Product Prices     ..  Base Price Entry"): the dated price records of the products,
// browsed in product and date order, entered as base or final prices, kept at their margins,
// saved and deleted; shows the automatic price adjustment over the same tables. Reads and writes
// prdprice (slot 1); reads product (slot 2) and the levy rate file; writes the levy values of
// the pricing state for its display.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class Pprice : public forms::Form {
  public:
    explicit Pprice(State& s);

    forms::ControlArray<forms::Label> Label20{this, "Label20", 12};  // the fixed captions
    forms::ComboBox Combo1{this, "Combo1"};
    forms::TextBox Text2{this, "Text2"};
    forms::TextBox Ppdate{this, "Ppdate"};
    forms::TextBox Pptax{this, "Pptax"};
    forms::Label Label25{this, "Label25"};
    forms::Label Label7{this, "Label7"};
    forms::ControlArray<forms::Label> Label3{this, "Label3", 10};
    forms::ControlArray<forms::Label> Label15{this, "Label15", 10};
    forms::ControlArray<forms::Label> Label10{this, "Label10", 10};
    forms::ControlArray<forms::Label> Label1{this, "Label1", 11};  // 1-10 used
    forms::ControlArray<forms::Label> Label5{this, "Label5", 9};
    forms::ControlArray<forms::Label> Label17{this, "Label17", 3};  // 2 used
    forms::ControlArray<forms::TextBox> Ppsched{this, "Ppsched", 10};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 10};
    forms::CheckBox Check1{this, "Check1"};             // "Retain Prices"
    forms::CheckBox Check2{this, "Check2"};             // "Edit Final Price"
    forms::CheckBox Check3{this, "Check3"};             // "From Schedule 1"
    forms::CommandButton Command1{this, "Command1"};    // "&First"
    forms::CommandButton Command2{this, "Command2"};    // "&Last"
    forms::CommandButton Command3{this, "Command3"};    // "&Next"
    forms::CommandButton Command4{this, "Command4"};    // "&Prev"
    forms::CommandButton Command5{this, "Command5"};    // "&New"
    forms::CommandButton Command6{this, "Command6"};    // "Sa&ve"
    forms::CommandButton Command7{this, "Command7"};    // "E&xit"
    forms::CommandButton Command8{this, "Command8"};    // "&Automatic Price Adjustment"
    forms::CommandButton Command9{this, "Command9"};    // "&Help"
    forms::CommandButton Command10{this, "Command10"};  // "&Maintain Margin"
    forms::CommandButton Command11{this, "Command11"};  // "&Delete"

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;
    void Check2_Click();
    void Combo1_LostFocus();
    void Text2_LostFocus();
    void Ppdate_LostFocus();
    void Price_KeyPress(bool final, int Index, int& KeyAscii);
    void Browse(int how);  // 1 first, 2 last, 3 next, 4 prev
    void Command6_Click();
    void Command10_Click();
    void Command11_Click();

    void GetLastPrice();
    void DispProdPr(bool empty);
    // Whether the price in box fits the price record; if not, says so and keeps the focus there.
    bool PriceHeld(forms::TextBox& box);
    void ShwPriceInc();
    void ShwBasePr();
    // The levy of one unit of ProdRec on a day, kept in the pricing values.
    double Levy(const std::string& ymd);
    std::string ComboCode() const;
    // The product's price records as the form shows them, kept to be compared under the lock
    // by the save and the delete; the position of slot 1 is kept.
    void StampPrices(const std::string& code);
    // Whether the price record of key (code and date) is stored as the form loaded it (or is
    // still absent); slot 1 is left on it when found.
    bool AsLoaded(const std::string& key);

    State& s_;
    bool filling_ = false;
    std::string stampCode_;     // the product stamped
    shared::LoadStamp prices_;  // its price records in date order
};

}  // namespace vezo
