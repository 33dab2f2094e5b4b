// The auxiliary program's postings: an amount into a general-ledger month (genled), the refusal
// of a sale over the customer's credit limit (autosusp) and a note in the web change queue
// (Webin). Each works on the table the calling form holds open in the slot named.
#pragma once

#include <string_view>

namespace pellmar {

class State;

// The shared shared::PostLedger: the amount into the account's month of the financial year of
// Today (last year's totals for an earlier date, a balance-sheet account carried into this
// year's July with 1010 following); nothing unless LedgerOn is "1" or for an account not on file.
void PostLedger(State& s, std::string_view account, std::string_view date, int slot, double amount);

// Unlike the shared one: the customer is the program's CustRec. 1 (after writing the refusal,
// dated Today, whole over the customer's autosusp record or appended) when amount takes the
// balance over the limit of creditRec (whole dollars, above 10); else 0.
int ChkCreditLimit(State& s, std::string_view creditRec, double amount, int slot);

// Unlike the shared one: a note already waiting under the same key is not queued again, and the
// key (kind digit, code, date) is 13 characters whatever the kind. Kind 0 opens Webin on slot 25
// for the calling form; nothing is done without "Webin.dbf" or with WebOrders not "1".
void QueueWebChange(State& s, int kind, std::string_view code, std::string_view date);

}  // namespace pellmar
