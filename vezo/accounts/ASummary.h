// ASummary: "Accounts Summary" (report 4) of the reports menu: one line per customer for a
// period in seven column kinds (main, main of % discount customers, two additional, the driver
// report) or the Margin Summary, with contract customers' cartage and contra accounts' figures.
// Reads customer, product, prdprice, invprod, discount, cpayment, credit, adjust, weekend,
// creditor, contract, supplier, PBarCode, location.txt; writes report 4's file, config2.dat 28.
#pragma once

#include <array>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

// The column kinds of report 4 (the Margin Summary is written apart).
enum class SummaryKind {
    MainReport,
    MainDiscount,
    Additional1,
    Additional2,
    Additional2Pct,
    Additional2Shared,
    DriverReport
};

class ASummary : public forms::Form {
  public:
    explicit ASummary(State& s);

    forms::TextBox ASfrom{this, "ASfrom"};
    forms::TextBox ASto{this, "ASto"};
    forms::ListBox List1{this, "List1"};             // customer types
    forms::ListBox List2{this, "List2"};             // "All Rounds", rounds 1-99
    forms::ListBox List3{this, "List3"};             // the Margin Summary's sort list (hidden)
    forms::Frame Frame1{this, "Frame1"};             // "Printing Order"
    forms::Frame Frame2{this, "Frame2"};             // the report kinds
    forms::Frame Frame3{this, "Frame3"};             // "Cartage"
    forms::Frame Frame4{this, "Frame4"};             // "Output"
    forms::OptionButton Option1{this, "Option1"};    // "Numeric"
    forms::OptionButton Option2{this, "Option2"};    // "Alphabetic"
    forms::OptionButton Option3{this, "Option3"};    // "Round"
    forms::OptionButton Option4{this, "Option4"};    // "Main  Report"
    forms::OptionButton Option5{this, "Option5"};    // "Pellmarentary 1"
    forms::OptionButton Option6{this, "Option6"};    // "Pellmarentary 2"
    forms::OptionButton Option9{this, "Option9"};    // "Driver Report"
    forms::OptionButton Option13{this, "Option13"};  // "Margin Summary"
    forms::OptionButton Option10{this, "Option10"};  // "No Cartage"
    forms::OptionButton Option11{this, "Option11"};  // "Cartage Summary"
    forms::OptionButton Option12{this, "Option12"};  // "Individual Cartage"
    forms::OptionButton Option7{this, "Option7"};    // "&Screen"
    forms::OptionButton Option8{this, "Option8"};    // "&Printer"
    forms::CheckBox Check1{this, "Check1"};          // "Include Suspended Customers?"
    // 0 sales test, 1 margin test, 2 supplier rebate.
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2", 3};
    // 0 % discount only, 1 shared discount only, 2 "less", 3 "more", 4 "Normal Customer",
    // 5 "Contract  Customer", 6 "Supp Contract# Order".
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", 7};
    // 0 the value of the tests, 1 "Distributor %".
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};
    // 0 location, 1 supplier.
    forms::ControlArray<forms::ComboBox> Combo1{this, "Combo1", 2};
    // 0 "Period  from", 1 "to", 2 "Rounds", 3 "Customer Types", 4 "than  ", 5 "for period",
    // 6 "Location", 7 "Distributor %", 8 the shared-discount note, 9 the supplier choice.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 10};
    forms::Label ProcessMsg{this, "ProcessMsg"};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command4{this, "Command4"};  // "E&xit"

    ReportRun Run;

    // The nett sales (sales less discounts and credits) and cost of the customer in CustRec for
    // PeriodFrom..PeriodTo, of the chosen supplier's products only when SupplierFilter is set;
    // RecStr = nett (8) + cost (8).
    struct Nett {
        double Nett = 0, Cost = 0;
    };
    Nett GetNettAmount();
    // The supplier rebate of the customer in CustRec for the period: each discounted sales line
    // at the period's first-day unit price times its quantity in the period times its discount
    // less the distributor's percentage; 0 without a shared discount value.
    double GetSuppRebate();

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void MarginSumm();

    // The checks before a run; false (with the message shown) when it may not start.
    bool Validate();
    // Takes the type and round choices and selects the printing order's customer tag.
    void TakeChoices();
    // The tests every kind shares: type, suspended, round.
    bool TypeAndRoundPass(const std::string& rec) const;
    int ContraOf(const std::string& code) const;
    std::string RoundsNote() const;
    // Closes the report file, builds its index with the note showing and gives the focus back.
    void FinishRun();
    // "Number = " and the count in 6, between lead and trail blanks.
    static std::string CountText(int count, int lead, int trail);

    State& s_;
    int LocationFlag_ = 0;
    int BarcodeOpen_ = 0;
    std::string SupplierFilter_;
    std::array<bool, 100> Types_{};
    bool TypesChosen_ = false;
    std::array<bool, 100> Rounds_{};
    bool AllRounds_ = true;
};

}  // namespace vezo
