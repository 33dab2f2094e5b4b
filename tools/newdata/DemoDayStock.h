// The demo's day stock: round 1 on day 1 of week 1 of the fortnight for the first two products,
// and the cool room's round 99 on that day.
#pragma once

#include "tools/newdata/Demo.h"

namespace newdata {

void demoDayStock(TableRecords& out);

}  // namespace newdata
