// The demo's records for the auxiliary program's driver reports: a third driver, not active, the
// drivers recorded on the sales lines of rounds 1 and 2 in this week (none on Wednesday, and an
// unknown driver 07 on one of the hospital's days) and a driver percentage for the hospital and
// the general store. The hospital's lines keep its own contract cents, as Post Orders writes them.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// Changes the driver, sales line and credit-control records of out (after they are made).
void demoDrivers(TableRecords& out, const std::string& weekStart);

}  // namespace newdata
