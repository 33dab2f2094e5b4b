// ParmAux ("Auxiliary Data"): the weekly auxiliary data file for Parmalat. The user types the
// first day of a delivery week and "&Create File" writes "AUX_" partner week time ".XML" into
// the outbox folder of "Parm.cfg": the customers (contract customers excepted) that took
// products of supplier "9009" in the week, and per customer and product the week's deliveries by
// day with prices, discounts and returns; with the box ticked also "AUXCHK.TAB" in the data
// folder, which "Sort Supplier Products for each Customer" regroups into "AUXCHK2.TAB". Shown
// over ParmalatT, whose tables it reads in their slots; it opens and closes none itself.
#pragma once

#include <string>

#include "pellmar/processors/ParmCfg.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

// The slots of the tables ParmalatT holds open while ParmAux is shown.
inline constexpr int kAuxCustSlot = 11;    // customer, CODE
inline constexpr int kAuxCrSlot = 3;       // creditor, CODE
inline constexpr int kAuxProdSlot = 2;     // product, CODE
inline constexpr int kAuxPriceSlot = 14;   // prdprice, CODE
inline constexpr int kAuxCreditSlot = 10;  // credit, CUST
inline constexpr int kAuxBarSlot = 6;      // PBarCode, PRODCODE in tag slot 17
inline constexpr int kAuxBarTag = 17;
inline constexpr int kAuxSalesSlot = 5;  // invprod, CCODE in tag slot 6
inline constexpr int kAuxSalesTag = 6;

inline constexpr const char* kAuxCheck = "AUXCHK.TAB";
inline constexpr const char* kAuxCheck2 = "AUXCHK2.TAB";

class ParmAux : public forms::Form {
  public:
    explicit ParmAux(State& s);

    forms::ControlArray<forms::TextBox> Text1{this, "Text1", {0}};  // the week's first day
    forms::CheckBox Check1{this, "Check1"};                         // also write AUXCHK.TAB
    forms::ComboBox Combo2{this, "Combo2"};  // the contra accounts (no effect on the file)
    // 0 "Week  Starting  Date", 2 "EDI  Account", 11 the progress, 15 "Customers included",
    // 17 the last file's name, 18 "Auxiliary Data File Name", 19 the outbox list's caption.
    forms::ControlArray<forms::Label> Label1{this, "Label1", {0, 2, 11, 15, 17, 18, 19}};
    forms::ListBox List2{this, "List2"};  // the last run's customers: code, blank, name
    // 0 the AUX files of the outbox, 1 the codes of the customers with sales, 2 the sorter.
    forms::ControlArray<forms::ListBox> List3{this, "List3", 3};
    forms::CommandButton Command3{this, "Command3"};  // "Sort Supplier Products ..."
    forms::CommandButton Command1{this, "Command1"};  // "&Create File"
    forms::CommandButton Command4{this, "Command4"};  // "&Send", disabled
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

    const ParmCfg& Cfg() const { return cfg_; }
    const std::string& PartnerId() const { return partnerId_; }

    // The file of the week in PeriodFrom and TransWeek (AuxData.cpp).
    void AuxData();
    // List3(1): the codes of the customers taken that have a Parmalat line of the week with a
    // quantity (AuxData.cpp).
    void GetCustwithSales();
    // The dated price of a product on PeriodFrom at PriceLvl (AuxData.cpp).
    void GetPrice4(const std::string& prodCode);

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void FillOutbox();

    State& s_;
    ParmCfg cfg_;
    std::string partnerId_;
};

}  // namespace pellmar
