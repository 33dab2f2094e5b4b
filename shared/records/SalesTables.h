// The table set of the daily sales screen, opened into fixed slots and tag slots: customer (1),
// product (2), prdprice (3), invprod (4), discount (5), truck (6) and, when the ledger is on,
// genled (7). Tag slot 14 and slots from 8 upward are left to the calling form.
#pragma once

#include "shared/records/Config.h"

namespace shared {

class Core;

// Opens the set with the main program's checks (a table, index or tag that cannot be opened
// ends the program). The further tags of customer (NAME, ROUND1..ROUND7 into tag slots 2..9) and
// invprod (CUSTPRODDT into 13) are looked up without a check; CurTag is the customer code tag.
void OpenSalesTables(Core& core, const ConfigRecords& cfg);

}  // namespace shared
