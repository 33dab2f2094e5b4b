// CPeriod ("Close Period"): closes weekly periods. Closing a week stores, for every ordinary
// customer and each contra account, the balance at the end of the week's last day in the
// weekend table; the latest week-ending date there is the closed period of the whole system. The
// form also re-opens the last closed week (its records freed for reuse) or all of them (the
// table emptied). Every run holds the update lock. Tables: customer, product, prdprice, invprod,
// discount, cpayment, credit, adjust, weekend, creditor and contract (contract pricing), and
// "cartgst.dat" (file 6).
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace keldra {

class State;
struct Pricing;

class CPeriod : public forms::Form {
  public:
    explicit CPeriod(State& st);
    ~CPeriod() override;

    forms::Label Label1{this, "Label1"};
    forms::Label Label2{this, "Label2"};
    forms::Label Label3{this, "Label3"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::Label Label5{this, "Label5"};
    forms::Label Label4{this, "Label4"};
    forms::Label Label7{this, "Label7"};
    forms::Label Label6{this, "Label6"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command3{this, "Command3"};

  private:
    // The last closed week (else the week before the earliest sales; blanks with none) and the
    // open weeks after it up to the one before the current week, as the list shows them.
    struct Periods {
        std::string from;
        std::vector<std::string> open;
        bool operator==(const Periods&) const = default;
    };

    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command3_Click();

    // The periods as the data folder holds them now (the week file and the weekend table read
    // again).
    Periods OpenPeriods();
    // Under the update lock: "" while the periods are still those shown at load, else the
    // refusal to show. Another run may have closed or re-opened a week meanwhile, or a close
    // left half done was put back when the lock was taken: nothing may then be done.
    std::string ChangedSinceShown();
    // Closes the week ending on PeriodTo_ for every counted customer; "" when done, otherwise
    // what could not be stored.
    std::string CloseWeek(Pricing& p);
    // The balance at the end of PeriodTo_ of the customer in CustRec_, from its last closing.
    double BalanceAt(Pricing& p);
    // The same for contra account n (1-5), whose customer record is in CustRec_.
    double BalanceAtC(Pricing& p, int n);

    State& st_;
    std::string PeriodFrom_ = std::string(8, ' ');
    std::string PeriodTo_ = std::string(8, ' ');
    std::string CustRec_;
    Periods shown_;
};

}  // namespace keldra
