// Housekp ("Housekeeping"): removes transaction detail up to a week-ending date. Each ordinary
// customer's and each supplier's history up to the cut-off becomes one balance-forward
// adjustment ("O") dated on it; old audit files are deleted; the thinned tables are packed.
// The run holds the update lock and opens its tables for this program alone (access mode 1).
#pragma once

#include <string>

#include "platform/forms/Form.h"

namespace keldra {

class State;
struct Pricing;

class Housekp : public forms::Form {
public:
    explicit Housekp(State& st);

    forms::Label Label1{this, "Label1"};
    forms::Label Label5{this, "Label5"};
    forms::Label Label6{this, "Label6"};
    forms::Label Label2{this, "Label2"};
    forms::TextBox Text1{this, "Text1"};
    forms::Label Label4{this, "Label4"};
    forms::CheckBox Check1{this, "Check1"};
    forms::CheckBox Check2{this, "Check2"};
    forms::CheckBox Check3{this, "Check3"};
    forms::Label Label3{this, "Label3"};
    forms::Shape Shape1{this, "Shape1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command2_Click();

    // The tables of each part, opened for this program alone; "" or the refusal.
    std::string OpenCustomerTables();
    std::string OpenSupplierTables();
    // The parts (Housekeeping.cpp); each returns "" or what stopped it.
    std::string CustomerPart();
    std::string SupplierPart();
    void AuditPart();
    // The supplier in CustRec_: its balance at the cut-off as money text 10 in RecStr.
    void GetSuppBrFwd();
    // The balance-forward adjustment of code into slot (adjust or sadjust) with counter n.
    std::string WriteBalance(int slot, const char* table, const std::string& code, int counter);

    State& st_;
    std::string PeriodTo_, PeriodFrom_ = std::string(8, ' ');
    std::string CustRec_;
    double BalFwd_ = 0;
    bool extendedPay_ = false;
};

}  // namespace keldra
