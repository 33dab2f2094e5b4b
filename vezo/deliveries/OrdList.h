// OrdList ("Orders List (Print Standing Orders)"): the screen of report 42, the standing orders
// of chosen days as run sheets per round and customer, or the general order information. Opens
// customer, product, prdprice, corder, custdet, prelim, creditor, cmessage, discount and
// prodgrp; keeps its options in record 12 of "config2.dat"; writes report file 42.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/StandingOrders.h"
#include "shared/reports/ReportState.h"

namespace vezo {

class State;

class OrdList : public forms::Form {
  public:
    explicit OrdList(State& s);

    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 4};  // round, from, to, suffix
    forms::ControlArray<forms::Label> Label1{this, "Label1", {0, 1, 2, 3, 4, 5, 18}};
    forms::ControlArray<forms::Label> Label2{this, "Label2", 2};
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 6};
    forms::ControlArray<forms::CheckBox> Check3{this, "Check3", 7};
    forms::ComboBox Combo1{this, "Combo1"};  // week
    forms::ComboBox Combo2{this, "Combo2"};  // font size
    forms::ComboBox Combo3{this, "Combo3"};  // spacing lines
    forms::ComboBox Combo4{this, "Combo4"};  // "Order on" day
    forms::Frame Frame1{this, "Frame1"};     // "Order"
    forms::OptionButton Option3{this, "Option3"};
    forms::OptionButton Option4{this, "Option4"};
    forms::OptionButton Option5{this, "Option5"};
    forms::ControlArray<forms::CheckBox> wkday{this, "wkday", 7};
    forms::ListBox List1{this, "List1"};  // product groups
    forms::Frame Frame2{this, "Frame2"};  // include / exclude
    forms::ControlArray<forms::OptionButton> Option6{this, "Option6", 2};
    forms::Frame Frame3{this, "Frame3"};  // "Output"
    forms::OptionButton Option1{this, "Option1"};
    forms::OptionButton Option2{this, "Option2"};
    forms::CommandButton Command1{this, "Command1"};  // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};  // "&Display"
    forms::CommandButton Command3{this, "Command3"};  // "&E&xit"

    void Command1_Click();

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Command2_Click();
    void Command3_Click();
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);

    // What one production works with (worked out at its start).
    struct Run {
        std::vector<int> days;  // the selected delivery days 1-7
        int keyDay = 1;
        int tag = 1;  // tag slot of the customer order
        int parity = 1;
        int round = 0;
        std::string suffix;  // empty: no suffix filter
        bool groupsOn = false, exclude = false;
        std::vector<std::string> groups;
        std::string toCode;
        int spacing = 1;
    };
    Run Prepare();
    bool Selected(int d) const;
    std::string RoundText(const Run& r) const;
    // The walk over the customers: calls list for each customer that passes the round and
    // round-suffix filters of the key day, until the end, the To code or a stop request.
    void Walk(const Run& r, const std::function<void(const std::string&)>& list);
    // The run sheet of one day from the preliminary sales (report 42).
    void FromPrelim();
    void ListCustomer(const Run& r, const std::string& cust, const shared::OrderHoliday& hol);
    void GeneralLine(const std::string& cust, const shared::OrderHoliday& hol, int& count);
    void PrintCustHead(const Run& r, const std::string& cust);
    void PrelimCustomer(const Run& r, const std::string& cust, bool crates);
    double PriceOrderLine(const std::string& cust, const std::string& prod, long q);

    State& s_;
    shared::ReportEnv env_;
    bool suffixMode_ = false;
};

}  // namespace vezo
