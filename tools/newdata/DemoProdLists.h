// The demo's records for the product and sales lists: two customers' hand-held product lists and
// the docket numbers of this week's deliveries to customer 0001 on its round.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// Adds hhorder and docketno records to out (after its sales lines are made).
void demoProdLists(TableRecords& out);

}  // namespace newdata
