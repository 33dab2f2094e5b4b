// DirectDeb ("Direct Debit Operation"): the debit list of the customers with bank details in
// their credit-control record who owe money at a date, the bank direct-entry file of that list
// (written owner-only into this machine's private folder) and, unless the file only is asked
// for, a direct-deposit payment for each debit with the balance, the ledger (2140, 2110) and the
// daily summary; the list printed as report 86. Each debit is what the customer still owes of its
// balance at the date (its payments and credits since taken off, save what of the payments paid
// accounts begun after the date); a customer debited after the date, or left with 0.10 or less,
// is named and left out, and one debited less than its balance at the date is named. The list is
// made before the update lock: the run, under it, first makes each listed debit again, and a
// debit no longer as listed (another PC's payment or credit, or the same list already paid there)
// writes nothing and lists again. Opens customer 1, product 2, prdprice 3, invprod 4, cpayment 6,
// genled 7, credit 8, adjust 9, payinv 10, weekend 12, creditor 17 and summary 13. Its boxes are
// kept in config2 record 11.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class DirectDeb : public forms::Form {
  public:
    explicit DirectDeb(State& s);

    // 0 the balance date, 1 the payment date.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};
    forms::TextBox Text2{this, "Text2"};  // "Bank BSB" of the total record
    forms::TextBox Text3{this, "Text3"};  // "BANK " abbreviation
    // 0 file only, 1 limit to the credit limit, 2 suspended customers, 3 the payment date in
    // the file.
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 4};
    forms::ListBox List2{this, "List2"};  // customer types
    forms::ListBox List1{this, "List1"};  // the debit list
    // 0-7 fixed captions, 8 the bank file, 9 the count and total.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 10};
    forms::CommandButton Command3{this, "Command3"};  // "Create &List"
    forms::CommandButton Command4{this, "Command4"};  // "&Print  List"
    forms::CommandButton Command1{this, "Command1"};  // " Create &File  &&    Payments"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

    // The debit lines with the account numbers in full, as the file takes them.
    const std::vector<std::string>& DebitLines() const { return lines_; }
    // The sum of the listed (rounded) amounts.
    double ListTotal() const { return total_; }

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    void ReadSettings();
    void WriteSettings();
    // The file's name in the private folder: DebitFileName when it is a safe name, else
    // "CBA.ABA".
    std::string BankFileName() const;
    // The message of the first check that fails, last in order; empty when all pass.
    std::string FileChecks() const;
    // The payments of the list, under the update lock the caller holds; a refused write
    // throws.
    void EnterPayments();
    // One debit's payment for the customer of CustRec.
    void Payment(double amount, const std::string& payDate);
    // The list line shown: the account number masked but for level 1.
    std::string Shown(const std::string& line) const;
    void ClearList();
    // The list at listDate_ by the choices of Create List kept in listed_, in name order, with
    // the count and total.
    void FillList();
    // Whom the list leaves out and why, by code: debited after the balance date (by an
    // earlier run for it), or owing 0.10 or less of that balance after their payments and
    // credits since; and whom it debits less than that balance by their payments, and by their
    // credits, since.
    struct LeftOut {
        std::vector<std::string> debited;
        std::vector<std::string> paidSince;
        std::vector<std::string> lessPaid;
        std::vector<std::string> lessCredited;
    };
    // The debit line of the customer record by those choices, or "" when it is not debited
    // (suspended, of another type, without bank details, owing nothing at the balance date, or
    // left out, noted in leftOut when given). The amount is the balance at the balance date less
    // the payments since, cut to the credit limit when asked.
    std::string DebitLine(const std::string& custRec, LeftOut* leftOut = nullptr);
    // The lines of the list's message that name whom it left out, and whom it debits less than
    // the balance at the date, and why.
    std::string LeftOutLines() const;
    // The lines that name whom the list debits less than the balance at the date, and why.
    std::string LessLines() const;
    // Under the update lock: the codes of the listed customers whose debit line is no longer as
    // the list was made from them.
    std::vector<std::string> ChangedMeanwhile();

    // What Create List was asked for: the customer types marked (none when all), suspended
    // customers too, amounts cut to the credit limit.
    struct Choices {
        std::array<bool, 100> types{};
        bool typeFilter = false;
        bool suspended = false;
        bool limit = false;
    };

    State& s_;
    std::vector<std::string> lines_;
    LeftOut leftOut_;
    Choices listed_;
    double total_ = 0;
    // The balance date of the list (yyyymmdd): its debits pay the weeks up to it.
    std::string listDate_;
};

}  // namespace pellmar
