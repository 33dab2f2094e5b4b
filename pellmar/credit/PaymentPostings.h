// Payments taken by the credit-control runs (card payments, direct debit): the payment record,
// the amount off the customer's balance and ageing buckets (the oldest bucket first), the
// ledger, the daily summary, and the customer's open weeks paid oldest first as a typed payment
// pays them (their paid flags and payinv records); what a customer paid and was credited after a
// balance date of the balance there, and what a run charges of it.
#pragma once

#include <string>
#include <vector>

namespace shared {
class Core;
}  // namespace shared

namespace pellmar {

class State;

// Takes amount off Balance (column 363, 10) and off bucket 9 (the oldest) of the customer record
// rec, then carries each negative bucket into the next newer one; a credit left in the current
// week's bucket goes to bucket 9 and is carried down again. Not shared::ReduceCustBalRec, which
// takes a payment off the bucket of its own week.
void UpdateCustB(std::string& rec, double amount);

// The same on the customer of CustRec, sought on slot 1 and rewritten in place; CustRec becomes
// the written record. Nothing (false) when the customer is not on file; a refused write throws
// shared::WriteFailed.
bool UpdateCustB(State& s, double amount);

// Opens what the allocation of a run's payments writes beside the run's own tables: payinv on
// slot 10 and invprod's CPAID order (invprod open on slot 4, its CCODE tag on tag slot 12).
void OpenAllocationTables(State& s);

// A payment of amount on date (yyyymmdd) by the customer of CustRec: its cpayment record of
// payment type type and method letter method (over a freed record when there is one, numbered
// from number.dat counter 2), the balance and buckets (UpdateCustB), the ledger (2140 down,
// 2110 up), with SummaryOn the payments of the daily summary of the date and the customer's
// day-1 round, and while payinv is open (OpenAllocationTables) the allocation of the payment
// over the customer's unpaid weeks (days of a cash-daily customer) up to balanceDate (yyyymmdd,
// the date of the balance the amount was charged as; a week begun by then counts) oldest first,
// what they do not take left unallocated. cpayment is open on paySlot, genled on ledgerSlot,
// summary on slot 13. A refused write throws shared::WriteFailed; number.dat that cannot be read
// or written, os::Error.
void TakePayment(State& s, int paySlot, int ledgerSlot, double amount, const std::string& date,
                 const std::string& balanceDate, char type, char method);

// What the customer of CustRec paid and was credited after ymd of its balance at ymd, read as
// the Payments screen allocated it: each payment dated after ymd less what its allocation
// (payinv on payInvSlot in its DATE order; none when it is not open) put on accounts begun after
// ymd (weeks, months of a customer listed by months, cash-daily days), which paid sales after
// the date; and each credit adjustment (adjust on slot 9, an amount below 0) dated after ymd, by
// its size. cpayment is on paySlot in its CUST order.
struct TakenOffAfter {
    double paid = 0;
    double credited = 0;
};
TakenOffAfter OffBalanceAfter(State& s, int paySlot, const std::string& ymd, int payInvSlot = 10);

// What a run charges the customer of CustRec of its balance at ymd: the balance less what its
// payments and credits after ymd took off it (OffBalanceAfter); left out when they leave 0.10 or
// less owing.
struct OwedAtDate {
    double amount = 0;
    bool leftOut = false;
    bool lessPaid = false;      // payments after ymd made the amount less than the balance
    bool lessCredited = false;  // and credits did
    // Adds code to the list of each reason that made the amount less than the balance.
    void Name(const std::string& code, std::vector<std::string>& paid,
              std::vector<std::string>& credited) const;
};
OwedAtDate OwedAt(State& s, int paySlot, const std::string& ymd, double balance);

// Whether customer code has a payment dated after ymd of payment type type with reference letter
// ref: the charge of a run ("3" "C" card, "2" "D" direct debit) made since the balance date, which
// a run for that date must not make again.
bool RunPaidAfter(shared::Core& core, int paySlot, const std::string& code, const std::string& ymd,
                  char type, char ref);

}  // namespace pellmar
