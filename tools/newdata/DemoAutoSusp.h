// The demo's suspension log: two sales refused over the credit limit in the demo week (the
// corner deli on Tuesday, the hilltop cafe on Thursday), the suspended K. LEE suspended two weeks
// ago, a freed record, and the help text of the automatic-suspension screen ("Autosus.hlpx").
// The customers over their limits (the corner deli with 14 days' terms and old unpaid weeks)
// are the demo's as it is.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/newdata/Demo.h"

namespace newdata {

// weekStart: the demo week's first day (a Monday).
void demoAutoSuspRecords(TableRecords& out, const std::string& weekStart);
// The help text file (name, bytes).
std::vector<std::pair<std::string, std::string>> demoAutoSuspFiles();

}  // namespace newdata
