// Wedit: the weekly edit of sales ("Weekly Edit") of the main menu's "&Week Edit": a customer's
// invprod lines of one delivery week and truck, one line per product with its seven day
// quantities, priced, with the customer's brought-forward, payments, adjustments and credits of
// the week. Reads customer (slot 1), product (2), prdprice (3), invprod (4), discount (5),
// cpayment (6), credit (8), adjust (9), weekend (12), creditor (13) and contract (14); the save
// (WeditSave.cpp) writes invprod and posts to product, truck (10), customer, genled (7), summary
// (15) and the day's audit file, and sets the week's paid marks from payinv (11).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

// The amounts of a week line at full precision (the list line carries them cut to 9 characters).
struct WeekLineFigs {
    double Amount = 0, Discount = 0, Tax = 0, Cost = 0;
    double Nett() const { return Amount - Discount + Tax; }
};

// payinv, in its DATE order, for the paid marks of a week saved.
inline constexpr int kWeditPayInvSlot = 11;
inline constexpr int kWeditPayInvTag = 20;

class Wedit : public forms::Form {
  public:
    explicit Wedit(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 8};
    forms::TextBox WEdate{this, "WEdate"};
    forms::Label Label17{this, "Label17"};
    forms::TextBox Text2{this, "Text2"};
    forms::TextBox Text1{this, "Text1"};
    forms::ListBox List2{this, "List2"};
    forms::TextBox WEtruck{this, "WEtruck"};
    forms::TextBox Text3{this, "Text3"};
    forms::CheckBox Check1{this, "Check1"};
    forms::TextBox Text4{this, "Text4"};
    forms::ComboBox Combo2{this, "Combo2"};
    forms::Label Label8{this, "Label8"};
    forms::ControlArray<forms::TextBox> WEday{this, "WEday", 7};
    forms::Label Label2{this, "Label2"};
    forms::Label Label3{this, "Label3"};
    forms::ListBox List1{this, "List1"};
    forms::ControlArray<forms::Label> lblSum{this, "lblSum", 8};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command7{this, "Command7"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommandButton Command6{this, "Command6"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // The amounts of a line of List1 (full precision when the form priced it).
    WeekLineFigs FigsOf(const std::string& line) const;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void WEdate_LostFocus();
    void Text2_LostFocus();
    void List2_Pick();
    void WEtruck_LostFocus();
    void Text4_LostFocus();
    void Check1_Click();
    void List1_Click();
    void MoveCustomer(int direction);  // Next (1) and Prev (-1) Customer
    void ShowCustomer(const std::string& rec);
    void FocusCustomerBox();

    // 0 an ordinary customer; a contract customer 1 (charged back from ChargeBackStart), else 2.
    int ContractMode() const;
    // Prices the week's quantities of a product into a week line (List1's layout); stored is
    // the invprod line when the week is loaded (its cartage then comes from the stored terms).
    std::string PriceWeekLine(const std::string& prod, const long (&qty)[7],
                              const std::string& stored, WeekLineFigs& figs);
    void GetWEinfo();
    void GetWEinfo2();
    void CalcWEtotals();
    // The panel's figures blanked: no customer's week is loaded.
    void ClearTotals();
    void WEnextItem();
    void DayKeyPress(int day, int& KeyAscii);

    void Command3_Click();  // the save (WeditSave.cpp)
    // Whether the customer, week and truck on screen are the ones whose lines the list holds.
    bool ListMatchesScreen() const;
    // A box left naming another customer, week or truck with lines typed since the list was
    // loaded: whether the list stays instead of the screen's week being loaded. The same key
    // keeps it unasked; another asks first, No the default putting the list's own customer,
    // week and truck back on screen.
    bool KeepTypedWeek();
    std::string Week() const;  // WEdate as yyyymmdd
    // The stored lines of the customer's week (key: code and week start) on truck, as far as
    // the list shows them, sorted.
    shared::LoadStamp StoredLines(const std::string& key, int truck);

    State& s_;
    std::map<std::string, WeekLineFigs> figs_;  // by list line
    double otherTrucks_ = 0;
    // What the list holds: customer code, week start, truck ("" before any load).
    std::string loadedCust_, loadedWeek_, loadedTruck_;
    bool loaded_ = false;
    std::vector<std::string> loadedLines_;  // List1 as loaded
    // The truck's lines of the week as the list was loaded from them.
    shared::LoadStamp stamp_;
};

}  // namespace vezo
