// The demo's records for the auxiliary program's bulk adjusts: round 1 on Tuesday in an order of
// its own (E. EVANS after the deli), the suspended K. LEE on round 1 that day, and a pick order
// for every product, the white and the wholemeal loaf sharing one.
#pragma once

#include "tools/newdata/Demo.h"

namespace newdata {

// Changes the customer and product records of out (after every product is made).
void demoPellmarLists(TableRecords& out);

}  // namespace newdata
