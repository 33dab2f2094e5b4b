// The demo's e-mailed invoices beyond the weekly ones: a head office (0015, no deliveries of its
// own) whose branches are the monthly GREEN ST GENERAL STORE and NORTH PRIMARY SCHOOL, and
// credit-control addresses (address 2 only, which the main program's statements and lists do not
// use) for the head office, the fortnightly G. HARRIS ("S") and P. MARTIN and the contra account,
// whose delivery-charge invoice takes its description from "ContrAc.txt". Adds to the demo's
// customer, dateadd and custdet records.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/newdata/Demo.h"

namespace newdata {

// today: yyyymmdd. After the customers and demoCustList's addresses are in out.
void demoEmailInvoiceRecords(TableRecords& out, const std::string& today);

// "ContrAc.txt" of the data folder (name, bytes).
std::vector<std::pair<std::string, std::string>> demoEmailInvoiceFiles();

}  // namespace newdata
