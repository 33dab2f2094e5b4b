// The demo firm's customers of the other invoice bodies: E. EVANS invoiced monthly by weeks,
// G. HARRIS fortnightly on selected days ("S"), HILLTOP CAFE fortnightly in the fixed format
// ("F"); docket numbers on some of CORNER DELI's and E. EVANS's deliveries.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// weekStart: yyyymmdd of this delivery week's Monday; out already holds the demo's customer,
// invprod, credit and docketno records (customer, invprod, credit changed; docketno added to).
void demoInvoiceBodies(TableRecords& out, const std::string& weekStart);

}  // namespace newdata
