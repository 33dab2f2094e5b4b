// LitreRep: "Litreage Report" (report 13) of the reports menu: litres, units and crates delivered
// in a period by customer (with head offices collated from their contract branches) or by
// product, the two analyses by round, and the processor contract reports. Reads customer,
// product, prdprice, invprod, prodgrp, creditor, contract, docketno, credit, pbarcode, supplier,
// "location.txt" and "ctype.txt"; keeps its options in config2.dat record 10; writes report 13.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

// What "&Produce Report" gathers from the form and the bodies read.
struct LitreSelection {
    int kind = 1;      // 1 by customer, 2 by product, 3 contract customers, 4/5 by round
    int custKind = 0;  // 1 normal, 2 contract, 3 both, 0 neither ticked
    std::string custCode;
    int contraIndex = 0;
    std::vector<std::string> groups;  // the chosen List1 entries; empty for all groups
    std::array<bool, 100> roundSel{};
    std::array<bool, 100> typeSel{};
    bool typeFilter = false;
    int locationIndex = 0;
    std::string postCode;
    bool postCodeFilter = false;
    std::string suppFilter;
    bool useSuppCode = false;
    std::string productFilter;
    bool roundSpecific = false;
    int dayNo = 1;
    bool summaryOnly = false;
};

// The report's totals the bodies leave for the closing lines.
struct LitreTotals {
    std::array<long, 8> dayUnits{};     // 1..7
    std::array<double, 8> dayLitres{};  // 1..7
    long units = 0, crates = 0, loose = 0;
    double litres = 0, cartage = 0, cartageTax = 0, costEx = 0, costInc = 0;
    int customers = 0;
};

// One customer's (or a collated head office's) figures.
struct CustLitres {
    std::array<long, 8> dayUnits{};
    std::array<double, 8> dayLitres{};
    double litres = 0, cartage = 0, cartageTax = 0, costInc = 0;
    bool noLines = true;  // no line written for it yet
};

// The post code at the end of an address: digits collected from the last character backwards,
// emptied by any other character, stopping at four digits.
std::string TrailingPostCode(const std::string& address);

// Stored text as a report line may hold it (the report-text step), blank-padded to width.
std::string StoredText(std::string_view text, int width);

class LitreRep : public forms::Form {
  public:
    explicit LitreRep(State& s);

    forms::Frame Frame1{this, "Frame1"};  // "Report Type"
    forms::OptionButton Option1{this, "Option1"};
    forms::OptionButton Option2{this, "Option2"};
    forms::ControlArray<forms::CheckBox> Check1{
        this, "Check1", {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    forms::CheckBox Check10{this, "Check10"};
    forms::ControlArray<forms::CheckBox> Check11{this, "Check11", 5};
    forms::Frame Frame3{this, "Frame3"};  // "Contract Reports"
    forms::Frame Frame4{this, "Frame4"};  // "Pre-defined Reports"
    forms::ControlArray<forms::CheckBox> Check12{this, "Check12", 5};
    // 0 customer, 1 supplier, 2 location.
    forms::ControlArray<forms::ComboBox> Combo1{this, "Combo1", 3};
    forms::ListBox List1{this, "List1"};  // product groups
    forms::ListBox List2{this, "List2"};  // customer types
    forms::ListBox List3{this, "List3"};  // rounds
    // 0 from, 1 to, 3 post code, 4 product, 5 litres threshold.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", {0, 1, 3, 4, 5}};
    forms::ControlArray<forms::Label> Label1{this, "Label1", 14};
    forms::Frame Frame2{this, "Frame2"};  // "Output"
    forms::OptionButton Option3{this, "Option3"};
    forms::OptionButton Option4{this, "Option4"};
    forms::Label Label6{this, "Label6"};              // progress
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

    // The hidden sorted List4: the collated branch lines in byte order.
    std::vector<std::string> List4;

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();

    // Shared tests and steps of the bodies.
    bool LitreProductOk(const std::string& prod, bool leviable) const;
    long SlabUnits(const std::string& prod) const;
    bool InWindow(const std::string& week, int d, std::string& date) const;
    bool TypeOk(const std::string& cust) const;
    bool LocationOk(const std::string& code) const;
    std::string ProductLabel(const std::string& prod, bool trimExt) const;
    void ReadRounds();
    void ReadTypes();
    std::string RoundText() const;
    void SelectProductTag(int tagSlot);
    void ClosingLines();

    // Kinds 1 and 3 (CustLitreage.cpp).
    void CustLitreage();
    bool CustomerTaken(const std::string& cust);
    void ProductWalk(const std::string& code, const std::string& name, CustLitres& cf,
                     bool collating);
    void HeadOfficeLines(const std::string& cust, CustLitres& cf);
    void CustomerClosing(CustLitres& cf);
    // Kind 2 (ProdLitreage.cpp); kinds 4 and 5 (RoundLitreage.cpp).
    void ProdLitreage();
    void RoundLitreage();
    // The processor contract reports (NflReports.cpp).
    void NFLreport();
    void NFLreport2();
    void NFLreport3();
    bool NflStart(bool needTo, int maxDays, int fontCode);
    bool NflCustomerOk(const std::string& cust, int roundDay, bool nonContract, bool types) const;
    std::string DocketNo(const std::string& code, const std::string& day, const std::string& truck);
    std::string NflRoundText() const;
    void NflFinish();

    State& s_;
    LitreSelection sel_;
    LitreTotals tot_;
    std::string config_;  // config2.dat record 10 as read
};

}  // namespace vezo
