// SaleAnal: "Sales Analysis" (report 11) of the reports menu: product by product what was
// delivered and credited in a period, priced again, in seven report kinds, per supplier and per
// customer block. Reads customer, prodgrp, product, prdprice, invprod, credit, supplier, PBarCode,
// creditor and contract; reads and writes record 18 of config2.dat; writes report 11's file.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

namespace saleanal {

inline constexpr int kOptionsRec = 18;
inline constexpr int kOptionsLen = 128;

enum class Sales { All, NonContract, ContractOnly };
// What a contract customer's sales count: the cartage charge, the products, or both.
enum class ContractPart { CartageOnly, ProductOnly, CartageAndCost };
// What the cost of credited goods does to the cost.
enum class CreditCost { Ignore, Add, Subtract };

// The choices of a run, taken from the form, and the block being written.
struct Options {
    int Kind = 2;  // 1 by day .. 7 margin by day
    Sales SalesKind = Sales::All;
    ContractPart Contract = ContractPart::CartageOnly;
    CreditCost CreditCosts = CreditCost::Ignore;
    int Sched = -1;                    // -1 all schedules, 0 cost price, 1-9
    int Contra = 0;                    // 0 any, 1-5 the contra account
    std::array<bool, 100> RoundSel{};  // 0 "All Rounds"
    std::array<bool, 100> TypeSel{};
    bool TypesChosen = false;
    std::string Suffix;  // empty: not applied; a letter or " "
    bool RefIdGiven = false;
    std::string RefId;  // RefIdWidth characters
    int RefIdWidth = 3;
    bool SharedCustomers = false;  // "Shared Discount Customers Only"
    bool ExcludeShared = false;    // "Exclude Shared Discount Customers"
    bool SharedOnly = false;       // the shared discount summary
    bool FinalOnly = false;
    bool IncludeNoSales = false;
    bool CurrentSched = false;  // "Use current Customer Schedule Price"
    std::string RepCust;        // the block's customer; empty for all
    std::string PickedCode;     // the customer of a shared discount summary line
    bool VolumeKinds() const { return Kind == 4 || Kind == 5; }
    bool LitreKinds() const { return VolumeKinds() || Kind == 6; }
    // The code every counted line must belong to, or empty.
    std::string Restriction() const;
};

// A customer's shared discount percentage from its credit-control record (blanks read as 0).
double SharedDiscPct(std::string_view creditorRec);

enum class Record { SalesLine, Credit };
// Which records the tests of a line need looked up.
bool NeedsCustomer(const Options& o, Record kind);
bool NeedsCreditor(const Options& o, Record kind);
// Whether a sales line or a credit counts for the run: the schedule, contract, round, type,
// contra account, shared discount, Ref ID, suffix and customer tests. cust and creditor are the
// line's customer and credit-control records (blanks when not on file or not looked up).
bool Counted(const Options& o, Record kind, std::string_view rec, std::string_view cust,
             std::string_view creditor);

// The figures of one product in the period.
struct Figures {
    std::array<long, 8> DayQty{};  // 1-7
    long QtyTotal = 0;
    double Sales = 0, DiscSum = 0, Credits = 0;
    long CreditQty = 0;
    double Tax = 0, Cost = 0, Levy = 0, LitreSum = 0, LevyCredit = 0, LevyCreditLitres = 0;
    double Base = 0;
    std::array<double, 8> DayMargin{};
    double Nett() const { return Sales - DiscSum - Credits; }
};

// The block's (grand), group and supplier totals.
struct Totals {
    double Sales = 0, DiscSum = 0, Tax = 0, Credits = 0, Cost = 0;
    long QtySum = 0, CreditQty = 0;
    std::array<long, 8> DayQty{};
    std::array<double, 8> DayMargin{};
    std::array<double, 5> Levy{};  // 1 levy, 2 litres, 3 levy of credits, 4 leviable litres
    double Base = 0, TaxableNett = 0;
    double Nett() const { return Sales - DiscSum - Credits; }
};

// The product's sales lines and credits in PeriodFrom..PeriodTo, selected and priced; the day
// quantities, day margins, the volume kinds' leviable litres and taxable nett go to grand.
// Uses invprod (slot 4, tag PCODE), credit (8, PROD), customer (1), creditor (13) and the
// pricing tables; the product table is left on its CODE tag.
Figures ProductFigures(State& s, const Options& o, std::string_view prodCode, Totals& grand);
// Adds a product's figures to the block, group and supplier totals.
void AddFigures(const Options& o, const Figures& f, Totals& grand, Totals& group, Totals& supp);

// The report's lines per kind.
std::string LayoutLine(int kind);
std::string Heading1(int kind);
std::string Heading2(int kind, const std::array<std::string, 8>& dayNames);
std::string ProductLine(int kind, std::string_view code, std::string_view desc, const Figures& f);
std::string TotalsLine(int kind, const Totals& t);
// Empty for the kinds without a group subtotal.
std::string GroupLine(int kind, const Totals& t);
std::string SuppLine(const Totals& t);
// A shared-discount customer's line and its six amounts (Base, Levy, Tax, DiscSum, the firm's
// share, the supplier's share).
std::string SharedLine(std::string_view code, std::string_view name, double pct, const Totals& t,
                       std::array<double, 6>& amounts);
std::string SharedTotalsLine(const std::array<double, 6>& sums);
// The block ending of a volume report written for all customers: the taxable and leviable lines.
std::vector<std::string> VolumeEnding(const Totals& t);
inline const std::string kRule = "# 1" + std::string(230, '-');

}  // namespace saleanal

class SaleAnal : public forms::Form {
  public:
    explicit SaleAnal(State& s);

    forms::ControlArray<forms::Label> Label1{
        this, "Label1", {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 18}};
    // 0 from, 1 to, 2 customer name, 3 customer code, 4 Ref ID, 5 round suffix.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 6};
    // 0 customer types, 1 rounds, 2 groups, 3 name matches (hidden), 4 suppliers.
    forms::ControlArray<forms::ListBox> List1{this, "List1", 5};
    // 0 schedule, 2 contra account.
    forms::ControlArray<forms::ComboBox> Combo1{this, "Combo1", {0, 2}};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 12};
    forms::Frame Frame1{this, "Frame1"};  // "  Report Type  "
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 6};
    forms::Frame Frame2{this, "Frame2"};           // " Order "
    forms::OptionButton Option3{this, "Option3"};  // "Code"
    forms::OptionButton Option4{this, "Option4"};  // "Group"
    forms::Frame Frame3{this, "Frame3"};
    forms::OptionButton Option7{this, "Option7"};    // "All Sales"
    forms::OptionButton Option8{this, "Option8"};    // "Non Contract"
    forms::OptionButton Option9{this, "Option9"};    // "Contract Only"
    forms::Frame Frame4{this, "Frame4"};             // " Margin "
    forms::OptionButton Option10{this, "Option10"};  // "Ignore"
    forms::OptionButton Option11{this, "Option11"};  // "Add"
    forms::OptionButton Option12{this, "Option12"};  // "Subtract"
    forms::Frame Frame5{this, "Frame5"};             // "For Contract Customers"
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 3};
    forms::Frame Frame6{this, "Frame6"};           // " Output "
    forms::OptionButton Option5{this, "Option5"};  // "Screen"
    forms::OptionButton Option6{this, "Option6"};  // "Printer"
    forms::Label ProcessMsg{this, "ProcessMsg"};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void PickMatch();
    void Command1_Click();

    void ReadOptions();
    void WriteOptions();
    saleanal::Options RunOptions();
    std::string Title(const saleanal::Options& o) const;
    // The block loop of one supplier pass: one block, or one per customer that passes.
    void Blocks(saleanal::Options& o, const std::vector<std::string>& groups);
    void Block(saleanal::Options& o, const std::vector<std::string>& groups, int custFormat);
    void ProductWalk(saleanal::Options& o, const std::vector<std::string>& groups, int custFormat);
    bool ProductPasses(const std::string& prod, const std::vector<std::string>& groups) const;
    bool CustomerPasses(saleanal::Options& o, const std::string& cust,
                        const std::vector<std::string>& groups);
    bool AnyThere(const saleanal::Options& o, const std::vector<std::string>& groups);
    void EndBlock(const saleanal::Options& o, int custFormat);
    void GroupSubtotal(const saleanal::Options& o);

    State& s_;
    int RefIdWidth_ = 3;
    bool BarcodeOpen_ = false;
    bool SuffixOn_ = false;
    std::string RepSupp_;
    std::string CurGroup_;
    std::array<double, 6> SharedTotals_{};
    saleanal::Totals Grand_, Group_, Supp_;
};

}  // namespace vezo
