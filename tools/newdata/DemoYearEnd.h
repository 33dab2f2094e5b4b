// The demo firm's previous financial year, closed: a journal posting a month of each of the
// sales 4010, the purchases 5020 and the office expenses 6010 against the owner's capital 1010,
// the ledger's last-year buckets they posted, the capital carried into this year's July and
// last year's profit retained in 1020 there, and the open periods in "Monthend.dat" from 1 July
// of this financial year, as the year roll and Close Financial Year leave them.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// out already holds the ledger accounts; today's financial year is this year.
void demoLastYear(TableRecords& out, const std::string& today);

// "Monthend.dat" of the demo on today: the month processed, the open periods from 1 July of
// today's financial year, the fortnight's first week.
std::string demoMonthendBytes(const std::string& today);

}  // namespace newdata
