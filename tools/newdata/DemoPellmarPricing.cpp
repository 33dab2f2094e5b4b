// The auxiliary program's demo pricing and posting settings.
#include "tools/newdata/DemoPellmarPricing.h"

#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"

namespace newdata {

void demoPellmarPricingConfig(ConfigRecords& c) {
    c.r3.SetWebOrders("1");
}

void demoPellmarPricingRecords(TableRecords& out) {
    namespace cr = shared::schema::creditor;
    shared::PutField(recordOf(out["creditor"], cr::kWidth, "0006"), cr::CREDLIMIT, "    20");
}

}  // namespace newdata
