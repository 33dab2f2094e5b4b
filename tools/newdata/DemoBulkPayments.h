// The demo firm's bulk payments: a direct-debit run of three customers (reference "D") and a
// hand-held payment (reference "H") on the last Friday, each posted as its save posts it (the bank
// 2110 up, the debtors 2140 down, the day's payment total of the payer's round), for the
// supervisor's deletion of payments to take back.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// The payment numbers the bulk payments took after the demo's other payments.
inline constexpr int kBulkPayments = 4;

// weekStart: the first day of the current week; out already holds the customers, the summary
// days and the other payments.
void demoBulkPayments(TableRecords& out, const std::string& weekStart);

}  // namespace newdata
