// The demo's records for the business activity statement: the contract customer's credit (which
// posts nothing) and the contra account's opening-balance adjustment (neither counted beside the
// contra account's contract charges), a capital account and
// an equity account, and the depot supplier's invoices of today to them and to vehicle expenses,
// with the supplier balance and ledger totals their saves post. Adds to the demo's customer
// credit, adjust, genled, supplier and Sinvoice records.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// The numbers these records take after the demo's other ones (number.dat records 3 and 5).
inline constexpr int kBusActAdjustments = 1;
inline constexpr int kBusActInvoices = 3;

// today: yyyymmdd; weekStart: the first day of the current week. After the suppliers, the ledger
// accounts and the customer adjustment are in out.
void demoBusActRecords(TableRecords& out, const std::string& today, const std::string& weekStart);

}  // namespace newdata
