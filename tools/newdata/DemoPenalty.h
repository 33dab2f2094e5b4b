// The demo's data for penalty interest and the adjustments report: two customers with old
// balances marked for penalty interest after two grace weeks, an administration fee of one of
// them dated the week's last day, and a discount, a bad debt and an earlier penalty interest
// adjustment in the demo weeks.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// The customer adjustments this block adds (number.dat record 3 counts them).
inline constexpr int kPenaltyAdjustments = 4;

// After the creditor records of the other blocks; firstNum: the first adjustment number.
void demoPenaltyRecords(TableRecords& out, const std::string& weekStart, int firstNum);

}  // namespace newdata
