// The demo's records for the terminals' download files: the discounts go to the terminals, and
// E. EVANS (round 1, delivered on Saturdays) has a discount for this week only.
#pragma once

#include "tools/newdata/Demo.h"

namespace newdata {

// Adds E. EVANS's discount of the week starting weekStart to out.
void demoDownload(TableRecords& out, const std::string& weekStart);
// The option that sends the discounts to the terminals (HhDirectDisc).
void demoDownloadConfig(ConfigRecords& c);

}  // namespace newdata
