// The demo's data for the preliminary sales form: an e-mail address that is not one address
// for SATURDAY MARKET STALL (0012), so that its confirmation is refused and said so. Tomorrow's
// preliminary sales on round 1, the hand-held lists, the e-mail addresses of the other
// customers and P. MARTIN's credit limit are in the demo already.
#pragma once

#include "tools/newdata/Demo.h"

namespace newdata {

// After the custdet records of the other blocks.
void demoPrelimRecords(TableRecords& out);

}  // namespace newdata
