// BusAct: "Business Activity Statement Information" (report 45) of the reports menu: the sales
// dissection of a period customer by customer (GST-free, taxable, GST, the levy carried above
// eleven times the GST) priced again from invprod, credit and adjust, or the acquisitions by
// supplier. Reads customer, product, prdprice, invprod, supplier, credit, adjust, purchase,
// purcred, creditor, contract, expense, genled, sadjust, Sinvoice; writes report 45's file.
#pragma once

#include <array>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

class BusAct : public forms::Form {
  public:
    explicit BusAct(State& s);

    // 0-3 the captions of the boxes, 4 the progress line.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 5};
    // 0 customer code, 1 name, 2 from, 3 to, 4 round.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 5};
    forms::ListBox List1{this, "List1"};  // matches of the name search
    forms::Label Label2{this, "Label2"};  // "Supplier"
    forms::ComboBox Combo1{this, "Combo1"};
    forms::Label Label3{this, "Label3"};  // "Select Customer Types"
    forms::ListBox List2{this, "List2"};
    forms::CheckBox Check1{this, "Check1"};  // "Include suspended customers"
    forms::CheckBox Check2{this, "Check2"};  // "Include F7 type Expenses"
    forms::Frame Frame1{this, "Frame1"};
    forms::Frame Frame2{this, "Frame2"};
    // 0 "Customer Invoice Totals ", 1 "Supplier Invoice Totals".
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};
    // 0 "&Screen", 1 "Pri&nter".
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 2};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"
    forms::CommandButton Command4{this, "Command4"};  // "&Help"
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void PickFromList1();
    void Command1_Click();

    // The sales dissection: the customer walk, each customer's figures and line, the totals.
    void SalesDissection(int round);
    bool LeftOut(const std::string& rec, int round) const;
    void CustomerFigures(const std::string& code, int contra);
    // The acquisitions statement (BusActSupp.cpp).
    void Acquisitions();

    State& s_;
    std::array<bool, 100> Types_{};
    bool TypesChosen_ = false;
    double Litres_ = 0;
    // Per customer: net (GST excluded), GST-free, GST, levy adjustment.
    double Net_ = 0, Free_ = 0, Gst_ = 0, Levy_ = 0;
};

}  // namespace vezo
