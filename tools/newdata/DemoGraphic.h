// The demo's graphic invoices: the firm prints graphic invoices (NewInvoiceFormat "1") with its
// letterhead settings, bank details and the BPAY option; the school 0010 (whose extended name
// the demo's customer details hold) has a BPAY reference on its credit-control record. Adds to
// the demo's configuration and creditor records.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// The invoice settings over the demo's configuration.
void demoGraphicConfig(ConfigRecords& c);

// After the customers' details and credit-control records are in out.
void demoGraphicRecords(TableRecords& out);

}  // namespace newdata
