// Payments taken by the credit-control runs (card payments, direct debit): the payment record,
// the amount off the customer's balance and ageing buckets (the oldest bucket first), the
// ledger and the daily summary.
#pragma once

#include <string>

namespace pellmar {

class State;

// Takes amount off Balance (column 363, 10) and off bucket 9 (the oldest) of the customer record
// rec, then carries each negative bucket into the next newer one; a credit left in the current
// week's bucket goes to bucket 9 and is carried down again. Not shared::ReduceCustBalRec, which
// takes a payment off the bucket of its own week.
void UpdateCustB(std::string& rec, double amount);

// The same on the customer of CustRec, sought on slot 1 and rewritten in place; CustRec becomes
// the written record. Nothing when the customer is not on file; a refused write throws
// shared::WriteFailed.
void UpdateCustB(State& s, double amount);

// A payment of amount on date (yyyymmdd) by the customer of CustRec: its cpayment record of
// payment type type and method letter method (over a freed record when there is one, numbered
// from number.dat counter 2), the balance and buckets (UpdateCustB), the ledger (2140 down,
// 2110 up) and, with SummaryOn, the payments of the daily summary of the date and the
// customer's day-1 round. cpayment is open on paySlot, genled on ledgerSlot, summary on slot 13. A refused write throws
// shared::WriteFailed; number.dat that cannot be read or written, os::Error.
void TakePayment(State& s, int paySlot, int ledgerSlot, double amount, const std::string& date,
                 char type, char method);

}  // namespace pellmar
