// The demo's data for the auxiliary program's pricing and postings: the web change queue on
// (WebOrders "1"; "Webin.dbf" is made with every table) and a credit limit of 20 dollars for
// P. MARTIN (0006), whose balance is above it. Prices on two dates, the group discount, the
// promotion and the contract customer with its category and rate are in the demo already.
#pragma once

#include "tools/newdata/Demo.h"

namespace newdata {

// WebOrders on.
void demoPellmarPricingConfig(ConfigRecords& c);

// P. MARTIN's credit limit; after the creditor records of the other blocks.
void demoPellmarPricingRecords(TableRecords& out);

}  // namespace newdata
