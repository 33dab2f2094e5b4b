// NFLtran ("Transfer module for National Foods "): the user picks a delivery date, a round, the
// supplier and the contra account, ticks the kinds to make (orders, contract deliveries) and
// creates their transfer files: in the program's own layout into the outbox folder of
// "National.cfg" (NflNoObjects "1"), or through the processor's data components. Reads
// nfldates.dat, config2.dat record 7, customer, supplier, creditor, product, order, OrderFFS,
// PBarCode; writes the order file, number.dat record 5, nfldates.dat and config2.dat record 7.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "pellmar/processors/ProcessorCfg.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;
class OrderFileKV;

// Table and tag slots of the screen (the writers read through them).
inline constexpr int kNflCustSlot = 11;  // customer, CODE in tag slot 11
inline constexpr int kNflSuppSlot = 1;   // supplier, CODE (1)
inline constexpr int kNflCrSlot = 3;     // creditor, CODE (3)
inline constexpr int kNflProdSlot = 2;   // product, CODE (2)
inline constexpr int kNflOrderSlot = 4;  // order, CODE (4); CODEDATE in tag slot 5
inline constexpr int kNflOrderDateTag = 5;
inline constexpr int kNflFfsSlot = 8;      // OrderFFS, CODE (8), when OrderFFS.dbf exists
inline constexpr int kNflDocketSlot = 15;  // docketno, CODE (15), with DocketNoEntry "1"
inline constexpr int kNflOrdNumSlot = 16;  // ordernum, CODE (16), with OrderNoLink "1"
inline constexpr int kNflBarSlot = 6;      // PBarCode, PRODCODE in tag slot 17, BarcodeFile "1"
inline constexpr int kNflBarTag = 17;
inline constexpr int kNflSalesSlot = 5;  // invprod, CCODE (6); TCODE in tag slot 21
inline constexpr int kNflSalesTag = 6;
inline constexpr int kNflSalesTcodeTag = 21;
inline constexpr int kNflSettingsRec = 7;  // config2.dat record 7

// Record 7 of config2.dat, the transfer screens' kept settings, read through file fileNo and
// padded to 128 characters; empty when the record was never written or cannot be read (the
// screen keeps its defaults).
std::string ReadTransferSettings(State& s, int fileNo);

// The money text of the processor files: FormatMoney of the width without its leading blanks,
// zero-filled on the left to the width (24 in 10 gives "0000024.00", -12.5 "0000-12.50").
std::string NfmtZ(double value, int width);

// The order-line rules of the National Foods order writers, over the product record (deletion
// flag first; blanks for a product not on file).
// The supplier's product number: the numeric value of SuppNum (0 leaves the line out of the
// own-layout file).
long SuppProductNumber(std::string_view prodRec);
// The quantity in units: OrderQty, times the crate units (PBarCode's, else UnitsPerCrate) when
// the description begins with ">" (a product ordered in crates).
double OrderLineUnits(State& s, std::string_view orderRec, std::string_view prodRec);
// What a quantity of the product is multiplied by to give units: 1, or for a ">" product the
// crate units (PBarCode's, else UnitsPerCrate; a blank crate size gives 0).
double CrateFactor(State& s, std::string_view prodRec);
// The processor's number of the fee-for-service customer of supplier + round + date in OrderFFS
// (slot 8; the creditor record on slot 3), blanks removed; nothing when the order has none or
// the number is 1 or less. Also the customer's order number (CustOrderNo, as stored).
struct FeeForService {
    std::string SuppContractNo;
    std::string CustOrderNo;
};
std::optional<FeeForService> FeeForServiceOf(State& s, std::string_view key);

class NFLtran : public forms::Form {
  public:
    explicit NFLtran(State& s);

    // 0 date, 1 round, 2 next suffix, 3 wait time.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};
    forms::ComboBox Combo1{this, "Combo1"};  // suppliers: code, two blanks, name
    // Contra accounts: code, two blanks, name; each entry's ItemData is n of its ContraAcct(n).
    forms::ComboBox Combo2{this, "Combo2"};
    // 0 Orders, 1 CONTRA Info, 2-4 Sell Thru, Customer, Product (disabled), 5 Round Specific
    // Sales, 6 order number in the contra header (disabled, ticked), 7 separate sales.
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 8};
    forms::CheckBox Check2{this, "Check2"};  // "Allow Resend"
    // 0 Test Mode, 1 Selected Customers Only, 2 To File.
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", 3};
    forms::Frame Frame1{this, "Frame1"};  // holds Option1
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 3};
    forms::Frame Frame2{this, "Frame2"};                                   // holds Option2
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // Include, Exclude
    forms::ListBox List1{this, "List1"};  // contract customers: code, name, SuppContractNo
    forms::ListBox List2{this, "List2"};  // customers included by the contra writers
    // 0 the outbox files of the chosen account, 1 the rounds.
    forms::ControlArray<forms::ListBox> List3{this, "List3", 2};
    // 0 "Date", 1 "Round", 4-8 the last created dates of kinds 1-5, 9 "Last created", 11 the
    // progress, 12-21 headings and the own-layout labels (17 the contra file, 19 the outbox).
    forms::ControlArray<forms::Label> Label1{this, "Label1", 22};
    forms::CommandButton Command1{this, "Command1"};  // "&Create File"
    forms::CommandButton Command4{this, "Command4"};  // "&Send"
    forms::CommandButton Command3{this, "Command3"};  // "&Help"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"
    forms::CommandButton Command5{this, "Command5"};  // "Print"
    forms::CommandButton Command6{this, "Command6"};  // "Set Suffix No."
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // What the writers read.
    // The chosen supplier's code (the first four characters of the Combo1 entry).
    std::string SupplierCode() const;
    // n of the chosen contra account's ContraAcct(n); 0 when none is chosen.
    int ChosenContra() const;
    // ContraEdi(n) of the configuration, blanks trimmed ("" for n outside 1-5).
    std::string ContraEdi(int n) const;
    // ContraEdi(n) as stored, 8 characters ("" for n outside 1-5).
    std::string ContraEdiField(int n) const;
    // "National.cfg" when it was read at load (NflNoObjects "1").
    const std::optional<ProcessorCfg>& Cfg() const { return cfg_; }
    bool OrderFfsExists() const { return orderFfs_; }
    bool OrderNoLink() const { return orderNoLink_; }

    // The order file of the own layout (DoOrderKV.cpp).
    void DoOrderKV();
    // The day's orders through the order component (DoOrder.cpp): empty when its file was made,
    // else the text to show.
    std::string DoOrder();
    // The contract deliveries of the day (DoContra.cpp): through the contra component (empty
    // when its file was made, else the error report), or into the own-layout contra file.
    std::string DoContra();
    void DoContraKV();
    // The normal customers' sales, the customer and product master data through their
    // components (NflMasterData.cpp): empty when the file was made, else the error report.
    std::string SellThru();
    std::string DoCust();
    std::string DoProd();

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Combo2_Click();
    void Check3_Click(int Index);
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command3_Click();

    void ReadSettings();
    void WriteSettings();
    // List3(0): the outbox files of the chosen account's EDI code.
    void FillOutbox();
    // The writer of kind k (1-5); its message, empty when it made its file or told the user.
    std::string RunWriter(int kind);
    // The lines of one round of the own-layout order file; true when the round opened an order.
    bool WriteRoundKV(OrderFileKV& out, const std::string& supplier, const std::string& round);

    // The contra writers' shared choice: whether the customer record is a contract customer of
    // the chosen account; the processor's number of a customer ("" when none or its value is 0);
    // each counted line of the invprod records from key (only round's when not empty) with its
    // processor product number, units and round; the voucher reference of a customer's round.
    bool ContraEligible(const std::string& custRec) const;
    std::string ContraNumber(const std::string& code);
    void ContraLines(const std::string& key, const std::string& round,
                     const std::function<void(long number, double units, const std::string& round)>&
                         each);
    std::string ContraReference(const std::string& code, const std::string& round, bool withRound);

    State& s_;
    std::optional<ProcessorCfg> cfg_;
    std::string cfgUnread_;  // why the file that exists could not be read
    bool orderFfs_ = false;
    bool orderNoLink_ = false;
};

}  // namespace pellmar
