// The demo firm's records for the sales analysis: the suppliers of the products (the bakery's
// bread, the dairy co-op's others) in PBarCode with the barcode option on, the juice and water
// group kept out of the inventory groups, and the corner deli sharing 20 % of its discount with
// the supplier (creditor).
#pragma once

#include "tools/newdata/Demo.h"

namespace newdata {

// Adds to and changes the records demoRecords made.
void demoSalesAnalysis(TableRecords& out);
// The barcode option on, so that the products' suppliers are read from PBarCode.
void demoSalesAnalysisConfig(ConfigRecords& c);

}  // namespace newdata
