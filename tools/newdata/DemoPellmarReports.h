// The demo's records for the auxiliary program's complaint and missing product reports:
// complaints of the last two months in their three states (one with a line break, one of 120
// characters), and E. EVANS's preliminary orders of the two Fridays before today, none today.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// Adds to the records of out (after they are made).
void demoPellmarReports(TableRecords& out, const std::string& today);

}  // namespace newdata
