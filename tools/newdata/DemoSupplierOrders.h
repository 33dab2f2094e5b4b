// The demo firm's supplier orders: the dairy co-op's order for round 1 tomorrow already saved
// (order), and the contract number that makes the regional hospital a Fee-for-Service customer
// of an order (creditor).
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// today yyyymmdd; out already holds the demo's creditor records.
void demoSupplierOrders(TableRecords& out, const std::string& today);

}  // namespace newdata
