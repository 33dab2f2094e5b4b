// ImportPrelim ("Import Preliminary Sales"): turns the preliminary sales of one date (prelim) for
// the rounds picked into recorded sales of a chosen date: per round and customer, the sales
// already recorded for that day on the round's truck taken back when asked, then the weekly
// sales lines (invprod) written and priced, with the stock (product), the truck's day count
// (truck), the balance and ageing (customer, the contra account for a contract customer), the
// ledger (genled), the daily summary (summary) and the audit line, all under the update lock.
// Tables: prelim 9, customer 1, product 2, prdprice 3, invprod 4, discount 5, truck 6, genled 7,
// summary 12, driver 8, creditor 13 and contract 14, open while the form is.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class ImportPrelim : public forms::Form {
  public:
    explicit ImportPrelim(State& s);

    // 0 the date of the preliminary sales, 1 the sales date (dd-mm-yyyy).
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};
    // 0 "Date to be imported", 1 "To Sales on  ...", 2 the customer being posted,
    // 3 "Select Round(s)".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 4};
    forms::ListBox List1{this, "List1"};  // "All Rounds", then the rounds " 1" to "99"
    forms::ListBox List2{this, "List2"};  // the lines of the customer being posted
    forms::ControlArray<forms::CheckBox> Check1{
        this, "Check1", {1}};                         // "Remove any existing sales"
    forms::CommandButton Command1{this, "Command1"};  // "&Do It"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();

    // One preliminary line of a customer: product and quantity text.
    struct PrelimLine {
        std::string Prod, Qty;
    };
    // The import of the picked rounds under the lock; what was not imported goes to skipped_.
    void ImportRounds();
    void ImportRound(int round);
    void PostCustomer(const std::string& cust, const std::vector<PrelimLine>& lines);
    // Why the customer cannot be imported (empty when it can): a day quantity that would not fit
    // its 3 characters.
    std::string QtyTooLarge(const std::string& cust, const std::vector<PrelimLine>& lines);
    // The driver character of the round on DayNo; blank when no active driver drives it.
    char RoundDriver(const std::string& round);

    State& s_;
    std::string prelimYmd_, salesYmd_, round_;
    int truckBase_ = 0;
    double cartGst_ = 0;  // the cartage GST % of the sales date
    bool hasDrivers_ = false;
    std::vector<std::string> skipped_;
    std::vector<std::string> audit_;  // the import's audit lines, written after its commit
};

}  // namespace pellmar
