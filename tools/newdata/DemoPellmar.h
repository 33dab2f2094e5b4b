// The demo's settings for the auxiliary program: sales over the credit limit prevented, so its
// menu's "Auto Suspend Operations" is open. Its other menu gates are met by the demo as it is:
// every optional table is in the folder, order numbers are linked, a closed week is in weekend
// and the delivery week begins on a Monday.
#pragma once

#include "tools/newdata/Demo.h"

namespace newdata {

// StopOverLimit on; invoice forms off, as the e-mailed invoices need.
void demoPellmarConfig(ConfigRecords& c);

}  // namespace newdata
