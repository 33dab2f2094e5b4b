// The demo firm's customer payments: a few payments of the open weeks (cash, a cheque with its
// details, one paying a week in part with its allocation and part-paid sales lines), and the
// terms of a few customers. Adds cpayment, paydet, payinv and creditor records and marks invprod
// lines among the demo's table records.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// The payment numbers the demo's payments took (number.dat record 2 holds the last).
inline constexpr int kDemoPayments = 3;

// weekStart: the first day of the current week; out already holds the demo's sales lines.
void demoPayments(TableRecords& out, const std::string& weekStart);

}  // namespace newdata
