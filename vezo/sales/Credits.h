// Credits: the customer credits ("Customer Credits") of the main menu's "Cr&edits": for a credit
// date, a delivery date, a customer and a truck, the credited product lines with their credit
// types, priced like sales lines. Reads customer (slot 1), product (2), prdprice (3), credit (4),
// discount (5); the save (CreditsSave.cpp) writes credit and posts to the customer's balance,
// genled (slot 7), summary (slot 8) and the day's audit file.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

// The credit types in the order of their stored digit.
inline constexpr const char* kCreditTypes[] = {
    "Picking Error",       "Damaged ",       "Out of Date",  "Sale or Return",
    "Leaking/Underfilled", "Free of Charge", "Keying Error", "Not Available"};

class Credits : public forms::Form {
  public:
    explicit Credits(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 10};
    forms::TextBox CrDate{this, "CrDate"};
    forms::TextBox Cdeldate{this, "Cdeldate"};
    forms::Label CrDay{this, "CrDay"};
    forms::TextBox Text2{this, "Text2"};
    forms::ListBox List2{this, "List2"};
    forms::TextBox Text3{this, "Text3"};
    forms::TextBox Text1{this, "Text1"};
    forms::Frame Frame1{this, "Frame1"};
    forms::TextBox Cprod{this, "Cprod"};
    forms::Label cprodname{this, "cprodname"};
    forms::TextBox Cqty{this, "Cqty"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::ListBox ProdList{this, "ProdList"};
    forms::ListBox List1{this, "List1"};
    forms::Frame Frame2{this, "Frame2"};
    forms::Label Label7{this, "Label7"};
    forms::Label Label8{this, "Label8"};
    forms::Label Label9{this, "Label9"};
    forms::Label Label10{this, "Label10"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void CrDate_LostFocus();
    void Cdeldate_LostFocus();
    void Text3_LostFocus();
    void Text1_LostFocus();
    void List2_Pick();
    void ExistCreds();
    int CheckCrProd();
    // The list line of the product in Cprod at the quantity of Cqty (right-justified in 3), priced
    // for the current customer on the delivery date, with the type of Combo1.
    std::string BuildLine(const std::string& qty);
    void PlaceLine(const std::string& line);
    void TakeLine();
    void Recaption();
    void ScrollToEntry();
    void Command2_Click();
    void Command3_Click();
    void Command1_Click();  // the save (CreditsSave.cpp)
    // The credit lines on file of key (customer code and credit date) delivered on deliv
    // (yyyymmdd) on truck, as the save takes them back.
    shared::LoadStamp CreditSet(const std::string& key, const std::string& deliv,
                                const std::string& truck);

    State& s_;
    std::string truck_;  // the truck ExistCreds listed for
    // The set the list was loaded from: its key, delivery date and truck ("" when none was
    // loaded) and its lines as they were.
    std::string loadedSet_;
    shared::LoadStamp stamp_;
    std::vector<std::string> loadedLines_;  // List1 as loaded
    // Leaving the customer or truck box with credit lines typed since the list was loaded:
    // whether they stay instead of the boxes' set being listed. The same set keeps them
    // unasked; another asks first, No the default putting the list's own customer and truck
    // back.
    bool KeepTypedCredits();
};

}  // namespace vezo
