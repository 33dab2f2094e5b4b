// The demo's records for the customer list: e-mail addresses of half the customers (one with
// address 2 alone, one of 50 characters), delivery windows, terms, reference IDs and a round
// suffix, and opening balances two and three months back that the aged balances show in the 60-
// and 90-day columns. Adds to the demo's custdet, creditor, adjust and customer records.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// The adjustment numbers these records take after the demo's other ones (number.dat record 3).
inline constexpr int kCustListAdjustments = 2;

// today: yyyymmdd; firstNum: the adjustment number of the first opening balance. After the
// customers, their details and the payments' credit-control records are in out.
void demoCustList(TableRecords& out, const std::string& today, int firstNum);

}  // namespace newdata
