// The purchases report "Purchases Report" (report 23, reports menu "Purch&ases"): what was bought
// from suppliers and credited back in a period, valued at cost with tax, by supplier, by product
// for all suppliers, by supplier in supplier-number order, spread over the days of the week, or
// by delivery docket; written to the user's report file with its page index and shown or
// printed. Reads supplier, product, prdprice, purchase and purcred (slots 1-4, 6).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

class PurchRep : public forms::Form {
  public:
    explicit PurchRep(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1",
                                             5};  // supplier, round, from, to, docket
    forms::ComboBox Combo1{this, "Combo1"};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};  // round, from, to, docket
    forms::Frame Frame1{this, "Frame1"};                          // "Type"
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 4};
    forms::Frame Frame2{this, "Frame2"};  // "Order"
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 3};
    forms::CheckBox Check2{this, "Check2"};           // "Show Crates / Units "
    forms::CheckBox Check3{this, "Check3"};           // "Summary values only (Docket Report)"
    forms::CheckBox Check1{this, "Check1"};           // "Show Levy Total"
    forms::Frame Frame3{this, "Frame3"};              // "Output"
    forms::OptionButton Option3{this, "Option3"};     // "Screen"
    forms::OptionButton Option4{this, "Option4"};     // "Printer"
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

    // What the purchases or the credits of one product came to in the period.
    struct Figures {
        long qty = 0;
        double amount = 0, tax = 0, litres = 0;
        bool lines = false;
        std::array<long, 8> days{};  // quantity by day of the week, 1-7
    };
    // The totals of the product walk.
    struct Totals {
        long crates = 0, loose = 0, qty = 0;
        double amount = 0, tax = 0, litres = 0;
    };

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void LeaveText1(int Index);
    void Command1_Click();
    void Command2_Click();

    // The product walk in the chosen order: each product's counted purchases and credits,
    // added to the walk's totals, given to each with the product record.
    void ProductWalk(const std::function<void(const std::string& prod, const Figures& bought,
                                              const Figures& credited)>& each);
    void Count(int slot, int dateCol, int truckCol, int docketCol, const std::string& prod,
               Figures& f);
    // Amount and tax of qty units of prodCode on ymd at cost.
    std::pair<double, double> Price(const std::string& prodCode, const std::string& ymd, long qty);
    void ByProductLines();  // kinds 1, 2 and 4
    void DayFormat();       // kind 3
    void ByDocket();        // kind 5
    void DocketSection(int slot, int tagSlot, int docketCol, std::array<double, 3>& totals);
    int DayIndex(const std::string& ymd) const;

    State& s_;
    int credDocketWidth_ = 0;
    // The run's values.
    int kind_ = 1, round_ = 0;
    std::string code_;
    long docketFilter_ = 0;
    Totals bought_, credited_;
};

}  // namespace vezo
