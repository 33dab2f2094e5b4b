// Readjust ("Readjust Data"): puts stored totals back in step with the transactions they sum.
// The supervisor selects segments in List1 (customer balances, general ledger, supplier
// balances, summary file) and, for the customers, one customer or all of them in Combo1; "&Do It"
// runs the selected segments, always in that order, under the update lock. Customers whose
// balance text changed are listed in List2 and in "check.lst" in the data folder, shown again
// when the form next opens. Tables: customer 1, product 2, prdprice 3 (and those of each
// segment while it runs), "cartgst.dat" as file 6.
#pragma once

#include <string>

#include "platform/forms/Form.h"

namespace keldra {

class State;
struct Pricing;

class Readjust : public forms::Form {
  public:
    explicit Readjust(State& st);
    ~Readjust() override;

    // The segments in List1's order, which is the order they run in.
    enum Segment { kCustomerBalances = 0, kGeneralLedger, kSupplierBalances, kSummaryFile };

    forms::Label Label1{this, "Label1"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::Label Label2{this, "Label2"};
    forms::ListBox List1{this, "List1"};
    forms::CheckBox Check1{this, "Check1"};
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::Label> Label4{this, "Label4", 2};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};
    forms::Frame Frame2{this, "Frame2"};
    forms::CheckBox Check2{this, "Check2"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::Label Label3{this, "Label3"};
    forms::Label Label5{this, "Label5"};
    forms::ListBox List2{this, "List2"};

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();
    void Command2_Click();

    // The segments. Each runs inside the run's lock and reports a refusal through Refuse.
    void CustomerBalances(Pricing& p);
    void SupplierBalances();
    // The general ledger rebuild (AdjustGLGST when the business keeps GST, else AdjustGenLed) and
    // the daily summary rebuild from Text1(0) to Text1(1) (ReadjustLedger.cpp).
    void AdjustGenLed();
    void AdjustGLGST();
    void AdjustSummary();

    // A customer or supplier whose record was left as it was: the text is shown.
    void Refuse(const std::string& text);

    State& st_;
    bool stopped_ = false;  // the run was asked to stop
    bool refused_ = false;  // a record was left as it was, or the chosen customer is not on file
};

}  // namespace keldra
