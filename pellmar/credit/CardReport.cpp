// Report 5's card parts: its line, each customer's charge (what it still owes of the balance at
// the date, or left out and named), the card payment file's line and the card payments (payment
// record, balance and buckets, ledger) of the customers charged, posted with the file.
#include <cmath>
#include <string>
#include <vector>

#include "pellmar/core/State.h"
#include "pellmar/credit/CredCtrlR.h"
#include "pellmar/credit/PaymentFile.h"
#include "pellmar/credit/PaymentPostings.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/text/CardMask.h"
#include "shared/text/Csv.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

constexpr int kCustSlot = 1;
constexpr int kPaySlot = 6;
constexpr int kLedgerSlot = 14;

std::string F(std::string_view rec, int col, int width) {
    return shared::PadRight(shared::ReportText(shared::FieldAt(rec, col, width)), width);
}

}  // namespace

std::string CredCtrlR::CardLine(const std::string& cr, double balance) const {
    // The number masked but for its last four, in the four groups of the column.
    const std::string number =
        shared::PadRight(shared::MaskedNumber(shared::FieldAt(cr, 292, 16)), 16);
    const std::string expiry = shared::FieldAt(cr, 308, 4);
    return " " + shared::FieldAt(s_.CustRec, 2, 4) + " " + F(s_.CustRec, 6, 25) + " " +
           F(cr, 260, 2) + " " + F(cr, 262, 30) + " " + number.substr(0, 4) + " " +
           number.substr(4, 4) + " " + number.substr(8, 4) + " " + number.substr(12, 4) + " " +
           expiry.substr(0, 2) + "/" + expiry.substr(2, 2) + shared::FormatMoney(balance, 11);
}

std::optional<double> CredCtrlR::CardCharge(const std::string& cr, double balance, bool pay,
                                            CardRunResult& result) {
    shared::Core& c = s_.core;
    const std::string code = shared::FieldAt(s_.CustRec, 2, 4);
    // No card number (the test of "Credit Card No"): no card will carry the charge, so neither
    // it nor its payment is made.
    if (pay && shared::ToInt(shared::FieldAt(cr, 292, 4)) == 0) {
        result.noCard.push_back(code);
        return std::nullopt;
    }
    // A payment of an earlier run after the balance date is in that balance no more: it would
    // be charged again.
    if (pay && RunPaidAfter(c, kPaySlot, code, s_.PeriodTo, '3', 'C')) {
        result.paidByCard.push_back(code);
        return std::nullopt;
    }
    // What the customer paid and was credited since the balance date is owed no more, save what
    // of the payments paid sales after it.
    const OwedAtDate owed = OwedAt(s_, kPaySlot, s_.PeriodTo, balance);
    if (owed.leftOut) {
        result.paidSince.push_back(code);
        return std::nullopt;
    }
    double charge = owed.amount;
    const double limit = shared::NumVal(shared::FieldAt(cr, 343, 6));
    const bool cut = Check5[8].Value() == forms::vbChecked && limit > 9 && charge > limit;
    if (cut) charge = limit;
    // The payment's 8 characters cut 100000.00 and more: it would not be the charge.
    if (pay && shared::RoundCents(charge) >= 100000) {
        result.tooLarge.push_back(code);
        return std::nullopt;
    }
    if (!cut) owed.Name(code, result.lessPaid, result.lessCredited);
    return charge;
}

void CredCtrlR::CardCustomer(const std::string& cr, double charge, std::string& fileText, bool pay,
                             CardRunResult& result) {
    const std::string code = shared::FieldAt(s_.CustRec, 2, 4);
    if (pay)
        result.payments.push_back({s_.CustRec, shared::NumVal(shared::FormatMoney(charge, 8))});
    const auto cents = static_cast<long long>(std::floor((charge + 0.005) * 100));
    const auto field = [](std::string_view text) { return shared::CsvField(text) + ","; };
    fileText += shared::CsvField(shared::RTrim(shared::FieldAt(cr, 262, 30)), true) + "," +
                field(code + s_.PeriodTo) + field(shared::RTrim(Text1[6].Text())) + "P," +
                std::to_string(cents) + "," + field(shared::RTrim(shared::FieldAt(cr, 292, 16))) +
                field(shared::FieldAt(cr, 308, 4)) + "\r\n";
}

void CredCtrlR::CardPayments(const CardRunResult& run) {
    for (const auto& [rec, amount] : run.payments) {
        s_.CustRec = rec;
        TakePayment(s_, kPaySlot, kLedgerSlot, amount, s_.Today, s_.PeriodTo, '3', 'C');
    }
}

std::string CardLeftOutLines(const CardRunResult& r) {
    return LeftOutLine("Customers already paid by card after the balance date", r.paidByCard) +
           LeftOutLine(kPaidSinceWhy, r.paidSince) + NamedLine(kLessPaidWhy, r.lessPaid) +
           NamedLine(kLessCreditedWhy, r.lessCredited) +
           LeftOutLine("Customers without a card number", r.noCard) +
           LeftOutLine("Balances too large for a card payment", r.tooLarge);
}

std::string CardRunMessage(const std::string& path, bool written, const CardRunResult& r) {
    return (written ? "Card file written to " + path : "Could not write " + path) +
           CardLeftOutLines(r);
}

}  // namespace pellmar
