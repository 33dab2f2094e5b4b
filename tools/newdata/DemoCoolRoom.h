// The demo's cool-room counts: yesterday's end-of-day count of three stocked products, the start
// quantities of today's cool-room report.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

void demoCoolRoom(TableRecords& out, const std::string& today);

}  // namespace newdata
