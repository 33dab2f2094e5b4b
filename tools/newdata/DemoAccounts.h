// The demo firm's accounts-summary details: the delivery locations of "location.txt" and each
// run-sheet customer's reference ID in its credit-control record (creditor), whose third
// character names the customer's location.
#pragma once

#include <string>
#include <vector>

#include "tools/newdata/Demo.h"

namespace newdata {

// The lines of "location.txt" (20 characters each).
std::vector<std::string> demoLocations();
// Gives the demo's creditor records of A. Brown and the corner deli their reference IDs.
void addDemoAccounts(TableRecords& out);

}  // namespace newdata
