// The two table steps of the week roll that the main program's start-up makes when the calendar
// has passed the current week and the supervisor's week advance makes on demand: every truck
// record's week columns move on one week (truck), and the cash-daily customers who owe nothing
// get their unpaid and part-paid sales lines marked paid (customer, invprod).
#pragma once

#include <functional>
#include <string>

#include "shared/records/Tables.h"

namespace shared {

class Core;

// Opens truck on slot 1 (tag TRUCK, tag slot 1) and rolls every record in that order, written
// back in place. Shows "Updating Truck Inventory .." through status when given. A record that
// cannot be written stops the roll with "The truck table could not be written! ..." (the records
// not reached stay as they were). The table stays open. checks: what a table that cannot be
// opened does (OpenTable); with None the step does nothing.
void RollTrucks(Core& core, const std::function<void(const std::string&)>& status = {},
                OpenChecks checks = OpenChecks::EndProgram);

// Opens customer on slot 2 (tag CASHDAILY, tag slot 2) and invprod on slot 3 (tag CPAID, tag
// slot 3); every cash-daily customer whose balance is not above 0 gets each sales line that is
// not paid ("0" or blank) set paid, all seven days paid. Shows "Checking Cash Daily Customers .."
// through status when given. A line that cannot be written stops the step with "The invprod
// table could not be written! ...". The tables stay open; checks as for RollTrucks.
void MarkCashDaily(Core& core, const std::function<void(const std::string&)>& status = {},
                   OpenChecks checks = OpenChecks::EndProgram);

}  // namespace shared
