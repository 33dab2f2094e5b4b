// The demo firm's previous financial year, still open as a start-up in July leaves it: a journal
// posting a month of each of the sales 4010, the purchases 5020 and the office expenses 6010
// against the owner's capital 1010, the ledger's last-year buckets they posted, and the open
// periods in "Monthend.dat" from 1 July of the previous financial year, for the
// supervisor's close of the financial year to post last year's profit into 1020.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// out already holds the ledger accounts; today's financial year is this year.
void demoLastYear(TableRecords& out, const std::string& today);

// "Monthend.dat" of the demo on today: the month processed, the open periods from 1 July of the
// financial year before today's, the fortnight's first week.
std::string demoMonthendBytes(const std::string& today);

}  // namespace newdata
