// The daily sales screen's table set.
#include "shared/records/SalesTables.h"

#include <string>

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/Tables.h"

namespace shared {

// Opens the tables one after another into the core's shared slots, looking up the further tags of
// a table only after its open has filled the handle they are taken from.
void OpenSalesTables(Core& core, const ConfigRecords& cfg) {
    OpenTable(core, "customer", 1, "CODE", 1);
    core.TagHandle[2] = xb::d4tag(core.DbHandle[1], "NAME");
    // Round d goes to tag slot 2 + d: ROUND1 to 3, ROUND7 to 9.
    for (int d = 1; d <= 7; ++d)
        core.TagHandle[static_cast<std::size_t>(2 + d)] = xb::d4tag(core.DbHandle[1], "ROUND" + std::to_string(d));
    core.CurTag = core.TagHandle[1];
    OpenTable(core, "product", 2, "CODE", 10);
    OpenTable(core, "prdprice", 3, "CODE", 11);
    OpenTable(core, "invprod", 4, "CCODE", 12);
    core.TagHandle[13] = xb::d4tag(core.DbHandle[4], "CUSTPRODDT");
    OpenTable(core, "discount", 5, "CUST", 15);
    OpenTable(core, "truck", 6, "TRUCK", 16);
    // With the ledger off, slot 7 is not touched here.
    if (cfg.Config1.LedgerOn() == "1") OpenTable(core, "genled", 7, "CODE", 17);
}

}  // namespace shared
