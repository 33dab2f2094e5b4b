// The hand-held payment import (P files): each payment recorded in cpayment (and paydet for a
// cheque), taken off the customer's balance, posted to the ledger and the daily summary, and
// allocated to the customer's open weeks or days in invprod's paid flags and payinv.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vezo {

class State;
struct HhRun;

// The first fault of a P file's records that refuses the whole file: a customer field that is
// not a code of letters and digits, an amount that is not a money text, a cheque number of
// other than digits and blanks; empty when none.
std::string CheckPayRecords(const std::vector<std::vector<std::string>>& records);

// The routine of P files: opens the payment tables, records and allocates each payment dated
// date (yyyymmdd), closes the tables. A customer not on file: "Customer nnnn not found!";
// contract customers and amounts up to 0.02 are passed over.
void UpdatePay(State& s, HhRun& run, const std::string& name, const std::string& date,
               const std::vector<std::vector<std::string>>& records);

// The open amounts of the customer in CustRec, the 14 oldest, oldest first (as the payment
// screen lists them): each its amount still open and the date it stands for (a week's last day,
// or a day of a cash-daily customer).
std::vector<std::pair<double, std::string>> GetUnpaidAc(State& s);

// The customer's adjustments less its credits from date through date (singleDay) or date + 6.
double InvCredAdj(State& s, const std::string& date, bool singleDay);

// Marks the customer's sales lines of the week holding date with flag ('1' paid, '0' part
// paid) and links amount of payment payNum to date in payinv. False when a write failed.
bool MarkPayinv(State& s, const std::string& date, double amount, char flag,
                const std::string& payNum);

}  // namespace vezo
