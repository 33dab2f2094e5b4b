// Report 5's card parts: its line, the card payment file's line and the card payments (payment
// record, balance and buckets, ledger) of the customers charged, posted with the file.
#include <cmath>
#include <string>
#include <vector>

#include "pellmar/core/State.h"
#include "pellmar/credit/CredCtrlR.h"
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

bool CredCtrlR::PaidByCardAfter(const std::string& ymd) {
    shared::Core& c = s_.core;
    const std::string code = shared::FieldAt(s_.CustRec, 2, 4);
    if (shared::SeekRecord(c, code, kPaySlot) != 0) return false;
    xb::Table* t = c.DbHandle[kPaySlot];
    for (int rc = 0; rc == 0; rc = xb::d4skip(t, 1)) {
        const std::string p = shared::ReadRecord(c, kPaySlot);
        if (shared::FieldAt(p, 2, 4) != code) break;
        if (shared::FieldAt(p, 6, 8) > ymd && shared::FieldAt(p, 22, 1) == "3" &&
            shared::FieldAt(p, 30, 1) == "C")
            return true;
    }
    return false;
}

bool CredCtrlR::CardLeftOut(const std::string& cr, double balance, CardRunResult& result) {
    // No card number (the test of "Credit Card No"): no card will carry the charge, so neither
    // it nor its payment is made.
    if (shared::ToInt(shared::FieldAt(cr, 292, 4)) == 0) {
        result.noCard.push_back(shared::FieldAt(s_.CustRec, 2, 4));
        return true;
    }
    // A payment of an earlier run after the balance date is in that balance no more: it would
    // be charged again.
    if (PaidByCardAfter(s_.PeriodTo)) {
        ++result.leftOutPaid;
        return true;
    }
    // The payment's 8 characters cut 100000.00 and more: it would not be the charge.
    if (shared::RoundCents(balance) >= 100000) {
        result.tooLarge.push_back(shared::FieldAt(s_.CustRec, 2, 4));
        return true;
    }
    return false;
}

CardOutcome CredCtrlR::CardCustomer(const std::string& cr, double balance, std::string& fileText,
                                    bool pay, CardRunResult& result) {
    const std::string code = shared::FieldAt(s_.CustRec, 2, 4);
    const std::string amountText = shared::FormatMoney(balance, 8);
    if (pay) {
        if (CardLeftOut(cr, balance, result)) return CardOutcome::LeftOut;
        result.payments.push_back({s_.CustRec, shared::NumVal(amountText)});
    }
    const auto cents = static_cast<long long>(std::floor((balance + 0.005) * 100));
    const auto field = [](std::string_view text) { return shared::CsvField(text) + ","; };
    fileText += shared::CsvField(shared::RTrim(shared::FieldAt(cr, 262, 30)), true) + "," +
                field(code + s_.PeriodTo) + field(shared::RTrim(Text1[6].Text())) + "P," +
                std::to_string(cents) + "," + field(shared::RTrim(shared::FieldAt(cr, 292, 16))) +
                field(shared::FieldAt(cr, 308, 4)) + "\r\n";
    return CardOutcome::Charged;
}

void CredCtrlR::CardPayments(const CardRunResult& run) {
    for (const auto& [rec, amount] : run.payments) {
        s_.CustRec = rec;
        TakePayment(s_, kPaySlot, kLedgerSlot, amount, s_.Today, s_.PeriodTo, '3', 'C');
    }
}

std::string NoCardText(const std::vector<std::string>& codes) {
    std::string m = "Customers without a card number, left out:";
    for (const std::string& code : codes) m += " " + code;
    return m;
}

std::string CardRunMessage(const std::string& path, bool written, const CardRunResult& r) {
    std::string m = written ? "Card file written to " + path : "Could not write " + path;
    if (r.leftOutPaid > 0)
        m += "\r\n" + std::to_string(r.leftOutPaid) +
             " customer(s) already paid by card after the balance date were left out.";
    if (!r.noCard.empty()) m += "\r\n" + NoCardText(r.noCard);
    if (!r.tooLarge.empty()) {
        m += "\r\nBalances too large for a card payment, left out:";
        for (const std::string& code : r.tooLarge) m += " " + code;
    }
    return m;
}

}  // namespace pellmar
