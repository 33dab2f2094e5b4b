// ProdList: "Product List" (report 12) of the reports menu: every product's cost and nine
// schedule prices, a price list of one schedule or one customer, the product master data or the
// stock valued at cost, at a price date; or each customer's hand-held product list at its own
// prices. Reads product, prdprice, prodgrp, customer, discount, hhorder, supplier, PBarCode;
// writes report 12's file.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/reports/ReportRun.h"

namespace vezo {

class State;

class ProdList : public forms::Form {
  public:
    explicit ProdList(State& s);

    forms::Frame Frame1{this, "Frame1"};           // "Report Type"
    forms::OptionButton Option1{this, "Option1"};  // "All Schedules"
    forms::OptionButton Option2{this, "Option2"};  // "Price List"
    forms::OptionButton Option3{this, "Option3"};  // "General Info"
    forms::OptionButton Option9{this, "Option9"};  // "Inventory"
    forms::Frame Frame2{this, "Frame2"};           // "Order"
    forms::OptionButton Option6{this, "Option6"};  // "Code"
    forms::OptionButton Option7{this, "Option7"};  // "Group + Code"
    forms::OptionButton Option8{this, "Option8"};  // "Supplier Number"
    forms::Frame Frame3{this, "Frame3"};           // "Output"
    forms::OptionButton Option4{this, "Option4"};  // "Screen"
    forms::OptionButton Option5{this, "Option5"};  // "Printer"
    // 0 "Group", 1 "Supplier", 2 "Prices at", 3 "Stock Totals less than", 4 "Schedule",
    // 5 "Use Tax Base", 6 the note on the customer-specific prices, 7 "Customer", 8 "Round",
    // 9 "For Price List ....".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 10};
    // 0 the group filter, 1 the supplier filter.
    forms::ControlArray<forms::ComboBox> Combo1{this, "Combo1", 2};
    // 0 the price date, 1 the round, 2 the stock limit.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 3};
    // 0-3 the price columns and the code column, 4 "Add Levy", 5 "Add GST ", 6 price change on
    // the date only, 7 "Customer Specific Price", 8-14 the product filters.
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 15};
    forms::ComboBox Combo2{this, "Combo2"};  // schedule
    forms::ComboBox Combo3{this, "Combo3"};  // tax base
    forms::ComboBox Combo4{this, "Combo4"};  // customer
    forms::Label ProcessMsg{this, "ProcessMsg"};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    ReportRun Run;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Text1_LostFocus(int Index);
    void Command1_Click();

    void ProductWalk();
    bool PassedOver(const std::string& prod) const;
    // The product's price record in force on the price date (100 blanks when none); exact tells
    // whether one begins on that date.
    std::string PriceRecord(const std::string& code, bool& exact);
    // "Add Levy" checked and the product leviable: its line ends with " L".
    bool Levied(const std::string& prod) const;
    double LevyPerUnit(const std::string& prod) const;
    // The price and tax of the current customer for a product (GetDiscount's terms).
    void CustomerPrice(const std::string& code, const std::string& price, double& amount,
                       double& tax);
    std::string LineStart(const std::string& prod) const;
    // The chosen price columns (ex tax, tax, inc tax), each in width 12, or 5 blanks and 7.
    std::string PriceColumns(double price, double tax, bool wide) const;
    // Customer-specific mode (ProdListCustomer.cpp).
    void CustomerPrices();

    State& s_;
    int Type_ = 1;   // 1 "All Schedules", 2 "Price List", 3 "General Info", 4 "Inventory"
    int Order_ = 1;  // 1 "Code", 2 "Group + Code", 3 "Supplier Number"
    int Group_ = 0;
    std::string Supp_;
    long StockLimit_ = 0;
    bool ChangeOnly_ = false;
    int Sched_ = 0, TaxBase_ = 0;
    std::string Date_;
    int LevyRate_ = 0;
    bool Customer_ = false;  // a customer is chosen for the price list
};

}  // namespace vezo
