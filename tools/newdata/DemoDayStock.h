// The demo's day stock: round 1 on day 1 of week 1 of the fortnight for the first two products,
// the cool room's round 99 on that day, and rounds 1 and 2 on day 2 for the collation.
#pragma once

#include "tools/newdata/Demo.h"

namespace newdata {

void demoDayStock(TableRecords& out);

}  // namespace newdata
