// Payments: the customer payments ("Customer Payments") of the main menu's "Pa&yments": a
// customer's payment entered with how it was paid, the open accounts it settles ticked, and the
// save (cpayment, paydet, payinv, the balance and ageing, the paid flags, ledger, summary, an
// automatic adjustment, ordernum); the deletion of a payment of the open period, and the removal
// of accounts from the unpaid list. Tables on the slots of vezo/accounts/OpenAccounts.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

// Takes a payment of amount off the balance and the ageing buckets of a customer record: each
// ticked unpaid-list entry (oldest first) off its week's bucket (mode 3: spread over the weeks of
// its month), what is left off bucket 9, then credits netted against the oldest debts; a credit
// balance ends in bucket 1. weekStart is WeekStartDate, weekDay1 the week's first weekday.
void UpdateCustBalRec(std::string& rec, double amount, const std::vector<std::string>& ticked,
                      int mode, std::string_view weekStart, std::string_view weekDay1);

class Payments : public forms::Form {
  public:
    explicit Payments(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 14};
    forms::TextBox Pdate{this, "Pdate"};
    forms::TextBox Text1{this, "Text1"};
    forms::TextBox Text2{this, "Text2"};
    forms::ListBox List3{this, "List3"};
    forms::ControlArray<forms::TextBox> TxtPinfo{this, "TxtPinfo", 8};
    forms::ComboBox Combo2{this, "Combo2"};
    forms::CheckBox Check1{this, "Check1"};
    forms::ControlArray<forms::Label> Label2{this, "Label2", 2};  // the lists' column heads
    forms::ListBox List1{this, "List1"};
    forms::ListBox List2{this, "List2"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command6{this, "Command6"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    int UnpaidMode = 0;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void FocusCustomer();
    void ChooseCustomer();
    void PickFromList3();
    void GetExistPay();
    // The information line of the customer in Text1 as stored (CustRec loaded); whether the
    // customer is on file.
    bool ShowInfoLine();
    void ShowChangedMeanwhile(const std::string& code);
    std::vector<std::string> Ticked() const;
    void List2_LostFocus();
    void UpdateCustBal(int slot);
    void AutoAdjust(const std::string& date);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command6_Click();

    State& s_;
    // The payments List1 shows, in its order.
    shared::LoadStamp listed_;
    bool orderLink_ = false;
};

}  // namespace vezo
