// CredCtrlR ("Customer Credit Reports"): report 95 in seven types (balances against the credit
// limit, percentage of the limit, out of terms, the action diary, the customer list, the card
// report with its card payment file and card payments, the free-vezo months) over the customers
// and their credit-control records, then shown or printed. Reads customer 1, creditor 5,
// discount 7 and, for the balances at a date, product 2, prdprice 3, invprod 4, cpayment 6,
// credit 8, adjust 9, weekend 12; the card payments write cpayment, customer and genled 14.
// Its boxes are kept in config2 record 13.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

// What a card run left out, by code: customers already paid by card after the balance date,
// customers whose payments and credits since leave 0.10 or less owing, customers without a card
// number, and balances the payment record cannot hold (the first, third and fourth only in a run
// that enters payments).
struct CardRunResult {
    std::vector<std::string> paidByCard;
    std::vector<std::string> paidSince;
    std::vector<std::string> noCard;
    std::vector<std::string> tooLarge;
    // Customers charged less than the balance at the date by their payments, and by their
    // credits, after it.
    std::vector<std::string> lessPaid;
    std::vector<std::string> lessCredited;
    // The card payments to post with the card file: each customer's record and amount.
    std::vector<std::pair<std::string, double>> payments;
};

// The lines of a card run's question and message that name what it left out and why.
std::string CardLeftOutLines(const CardRunResult& r);
// The message that ends a card run: where the file was written (or that it was not) and what
// was left out.
std::string CardRunMessage(const std::string& path, bool written, const CardRunResult& r);

class CredCtrlR : public forms::Form {
  public:
    explicit CredCtrlR(State& s);

    forms::Frame Frame1{this, "Frame1"};  // "Report Type"
    // 0 "Balances vs Credit Limit" .. 6 "Free Vezo Report".
    forms::ControlArray<forms::OptionButton> Option3{this, "Option3", 7};
    // 0 amount, 1 percentage, 2 and 7 action dates, 3 Ref ID, 4 balance date, 5 round,
    // 6 merchant ID.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 8};
    forms::ControlArray<forms::Label> Label1{this, "Label1", 8};
    forms::CheckBox Check1{this, "Check1"};  // "Include customers with credit limit zero"
    forms::CheckBox Check2{this, "Check2"};  // "Show ONLY customers on Discount"
    forms::CheckBox Check3{this, "Check3"};  // "Show Discounts"
    // 0 "Include Comments", 1 "Extra Information".
    forms::ControlArray<forms::CheckBox> Check4{this, "Check4", 2};
    forms::Label Label2{this, "Label2"};  // "For Reports Below Only Customers with ..."
    // 0-5 the "Only Customers with" boxes; 6 card file, 7 payments, 8 limit to credit limit.
    forms::ControlArray<forms::CheckBox> Check5{this, "Check5", 9};
    // 0 grace for out of terms, 1 grace added to terms, 2 suspended included.
    forms::ControlArray<forms::CheckBox> Check6{this, "Check6", 3};
    forms::Label Label3{this, "Label3"};  // the customer-type list's label
    forms::ListBox List1{this, "List1"};
    forms::Frame Frame2{this, "Frame2"};           // output
    forms::OptionButton Option1{this, "Option1"};  // "Screen"
    forms::OptionButton Option2{this, "Option2"};  // "Printer"
    // 0 "&Produce Report", 1 "&Display Report", 2 "E&xit".
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1", 3};

    // The chosen report type (0-6).
    int ReportType() const;

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click(int Index);

    void ReadSettings();
    void WriteSettings();

    // Reports 0, 1, 2, 4, 5 and 6 (CreditReports.cpp, the card parts in CardReport.cpp).
    void DoReport();
    // Report 3.
    void ActionReport();
    // Report 5's line of the customer of CustRec with credit-control record cr.
    std::string CardLine(const std::string& cr, double balance) const;
    // A card run's charge of the customer of CustRec with credit-control record cr and this
    // balance at the balance date: what it still owes of it (the payments and credits since taken
    // off, save what of the payments paid sales after the date: OwedAt), cut to the credit limit
    // when asked; none when the customer is left out (noted in result): no card number, paid by
    // card after the balance date, 0.10 or less owing, or a charge the payment cannot hold. A
    // charge the payments or credits made less than the balance, and the limit did not cut, is
    // noted in result too.
    std::optional<double> CardCharge(const std::string& cr, double balance, bool pay,
                                     CardRunResult& result);
    // The charge of the customer of CustRec: its card file line added to fileText and, with
    // pay, its card payment added to result's.
    void CardCustomer(const std::string& cr, double charge, std::string& fileText, bool pay,
                      CardRunResult& result);
    // The run's card payments, under the update lock the caller holds: for each, the payment
    // record, its number, the balance and the ledger. A refused write throws.
    void CardPayments(const CardRunResult& run);
    // The lines of the discounts of the customer in CustRec, "Show Discounts".
    void DiscountLines();
    bool HasDiscount(const std::string& code);
    void Out(const std::string& line);

    State& s_;
};

}  // namespace pellmar
