// The demo's hand-held sales day: truck 1's sales, typed credit, payments (cash and cheque)
// and an order number of the week's first day as the terminal returns them, and a
// comma-separated sales file of round 2 for the next day, all into the exchange folder; the
// hand-held's credit types on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/newdata/Demo.h"

namespace newdata {

// Adds the sales, credit, payment and order-number files (name, bytes) to the exchange folder's
// files.
void addDemoHhImportFiles(std::vector<std::pair<std::string, std::string>>& files,
                          const std::string& weekStart);
// The hand-held's credits carry their type.
void demoHhImportConfig(ConfigRecords& c);

}  // namespace newdata
