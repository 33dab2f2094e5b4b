// The demo firm's statement e-mail addresses: customers 0001 and 0003 take their statements as
// PDF by e-mail. Fills Email1 of their custdet records among the demo's table records (adding a
// record where the customer has none).
#pragma once

#include "tools/newdata/Demo.h"

namespace newdata {

void demoStatements(TableRecords& out);

}  // namespace newdata
