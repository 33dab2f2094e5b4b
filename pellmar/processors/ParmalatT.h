// ParmalatT ("Parmalat Interface"): the bulk billing file of a day's contract deliveries and the
// distributor order file of a supplier's round, written into the outbox of "Parm.cfg" and kept
// in the transmission log Parmalat; their upload, the outbox check, the report of the customers
// sent and the auxiliary data screen. Reads config2.dat record 7, customer, supplier, creditor,
// product, order, prdprice, credit, docketno, ordernum, PBarCode, invprod; writes the XML files,
// the log, "Upload.log" in the private folder, the sent folder and config2.dat record 7.
#pragma once

#include <string>

#include "pellmar/processors/ParmCfg.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

// Table and tag slots of the screen (ParmAux works on the same slots).
inline constexpr int kParmCustSlot = 11;  // customer, CODE (11)
inline constexpr int kParmSuppSlot = 1;   // supplier, CODE (1)
inline constexpr int kParmCrSlot = 3;     // creditor, CODE (3)
inline constexpr int kParmProdSlot = 2;   // product, CODE (2)
inline constexpr int kParmOrderSlot = 4;  // order, CODE (4); CODEDATE in tag slot 5
inline constexpr int kParmOrderDateTag = 5;
inline constexpr int kParmPriceSlot = 14;   // prdprice, CODE (14)
inline constexpr int kParmCreditSlot = 10;  // credit, CUST (10)
inline constexpr int kParmDocketSlot = 15;  // docketno, CODE (15), with DocketNoEntry "1"
inline constexpr int kParmOrdNumSlot = 16;  // ordernum, CODE (16), with OrderNoLink "1"
inline constexpr int kParmBarSlot = 6;      // PBarCode, PRODCODE in tag slot 17
inline constexpr int kParmBarTag = 17;
inline constexpr int kParmSalesSlot = 5;  // invprod, CCODE (6); TCODE in tag slot 21
inline constexpr int kParmSalesTag = 6;
inline constexpr int kParmSalesTcodeTag = 21;
inline constexpr int kParmLogSlot = 13;  // Parmalat, TDATE (13)

// The four-decimal text of the Parmalat files: value rounded half away from zero to 4 decimals
// (stored back), its shortest decimal text with the decimals completed to 4 (as much of ".0000"
// as fits when it has none), right-justified in blanks to the width.
std::string NFmt4b(double& value, int width);
// A quantity as the files write it: the general number form (at most 15 significant digits).
std::string PlainNumber(double v);

// The log date labels: the DelivDate (dd-mm-yyyy) of the newest record of the kind ("1" or
// "2") that qualifies, walking back through TDATE on slot 13; empty when none does. sent: the
// record's SentMark is "1"; else it is neither "1" nor "X". Bulk billing records count only with
// AllCust "1" and TestOnly "0".
std::string LastLogDate(State& s, char kind, bool sent);

class ParmalatT : public forms::Form {
  public:
    explicit ParmalatT(State& s);

    // 0 date, 1 round, 3 wait time (2 unused).
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};
    forms::ComboBox Combo1{this, "Combo1"};  // suppliers: code, two blanks, name
    // Contra accounts: code, two blanks, name; each entry's ItemData is n of its ContraAcct(n).
    forms::ComboBox Combo2{this, "Combo2"};
    forms::CheckBox Check1{this, "Check1"};  // leave out the "16 No Upload" customers
    // TEST ONLY beside Bulk Billing (0) and Orders (1).
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2", 2};
    // 1 Selected Customers Only, 2 To File (0 unused).
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", 3};
    forms::Frame Frame1{this, "Frame1"};  // what Create File writes
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};
    forms::Frame Frame2{this, "Frame2"};                                   // holds Option2
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};  // Include, Exclude
    forms::Frame Frame3{this, "Frame3"};                                   // what Send uploads
    forms::ControlArray<forms::OptionButton> Option3{this, "Option3", 2};
    forms::ListBox List1{this, "List1"};  // contract customers: code, name, SuppContractNo
    forms::ListBox List2{this, "List2"};  // customers of the last bulk billing file
    // 0 the bulk billing files, 1 the order files of the outbox.
    forms::ControlArray<forms::ListBox> List3{this, "List3", 2};
    // 5, 6 last created bulk billing and order dates; 3, 4 last sent; 11 progress; 17 the file
    // last created; 10 the outbox folder.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 21};
    forms::CommandButton Command1{this, "Command1"};  // "&Create File"
    forms::CommandButton Command4{this, "Command4"};  // "&Send"
    forms::CommandButton Command3{this, "Command3"};  // "Check Integrity of OUTBOX"
    forms::CommandButton Command5{this, "Command5"};  // "Print"
    forms::CommandButton Command6{this, "Command6"};  // "Auxiliary Data"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

    const ParmCfg& Cfg() const { return cfg_; }
    // The writers of Create File (BulkBilling.cpp, DistOrder.cpp).
    void DoContraP();
    void DoOrderP();
    // The price record in force on PeriodFrom of the product: UnitPrice its CostPrice, TaxRate
    // its TaxPct / 100, UnitPrice2 the GST per unit; blanks and 0 when there is none.
    void GetPrice3(const std::string& code);

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Check3_Click(int Index);
    void Combo2_Change();
    void Command1_Click();
    void Command3_Click();  // ParmSend.cpp
    void Command4_Click();  // ParmSend.cpp
    void Command5_Click();
    void Command6_Click();

    void ReadSettings();
    void WriteSettings();
    void FillBulkOutbox();
    void FillOrderOutbox();
    void ShowLogDates();
    // The item block of one product line (the product record in ProdRec's place: prodRec).
    void ItemBlock(std::string& out, const std::string& prodRec, double qty);
    // The units of a quantity of the product: times the crate units for a ">" product.
    double Units(const std::string& prodRec, double qty);
    // Writes the file into the outbox; one that cannot be written is removed, the user told and
    // false returned (BulkBilling.cpp).
    bool WriteOutboxFile(const std::string& fileName, const std::string& text);
    // Appends the written file's log record (kind "1" bulk billing or "2" orders, the delivery
    // date, all customers or selected, TEST ONLY, the round or blank); the user is told when it
    // could not be stored.
    void AppendLog(const std::string& fileName, const char* kind, const std::string& date,
                   bool allCust, bool test, const std::string& round);

    State& s_;
    ParmCfg cfg_;
    std::string PartnerId;
    bool orderNumOpen_ = false;
};

}  // namespace pellmar
