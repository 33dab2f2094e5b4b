// The demo's invoice run: P. MARTIN (0006) invoiced fortnightly, the monthly customers' sales of
// the whole month before today's (their standing orders delivered from its first day up to the
// four weeks of recorded sales), and a monthly bowling club whose one transaction, an account fee
// of 1.00, leaves its balance equal to the run's threshold. Adds to the demo's customer, dateadd,
// invprod and adjust records.
#pragma once

#include <string>

#include "tools/newdata/Demo.h"

namespace newdata {

// The adjustment numbers these records take after the demo's other ones (number.dat record 3).
inline constexpr int kInvoiceAdjustments = 1;

// today: yyyymmdd; weekStart: the first day of the current week; firstAdjNum: the number of the
// fee's adjustment. After the customers, standing orders and recorded sales are in out.
void demoInvoiceRecords(TableRecords& out, const std::string& today, const std::string& weekStart,
                        int firstAdjNum);

// The first day of the oldest delivery week with recorded sales: the week holding the first day
// of the month before today's, when that is older than the four weeks of sales.
std::string demoFirstSalesWeek(const std::string& today, const std::string& weekStart);

}  // namespace newdata
