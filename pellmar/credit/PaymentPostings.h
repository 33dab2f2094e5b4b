// Payments taken by the credit-control runs (card payments, direct debit): the amount off the
// customer's balance and ageing buckets, the oldest bucket first.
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

}  // namespace pellmar
