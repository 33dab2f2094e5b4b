// The download's day files for a round and day in the exchange folder: the truck load files
// "o" (one per truck), and the order file "s" from the standing orders or from the preliminary
// sales. Reads customer (slot 1, tag CODE in tag slot 8), truck (6), corder (7), custdet (10)
// and prelim (13). Failures to write are os::Error.
#pragma once

#include <functional>
#include <string>

#include "vezo/handheld/DownloadParams.h"

namespace shared {
class Core;
}

namespace vezo {

// The load date of the truck files: day 1 of next week when "Loaded for Day 1 of Next Week " is
// asked for day 1, else the chosen day of the current week (the week option never moves it).
std::string TruckLoadDate(const std::string& weekStart, int day, bool nextWeekDay1);

// The truck load files over slot 6 (tag TRUCK): trucks 1 to the highest on file, or only the
// round's; a truck without records gets an empty file. Single-round names hold trucks 1-36.
// writing names the file being written (for the message of a failed write).
void WriteHhTruckLoads(shared::Core& c, const std::string& xferDir, const DownloadParams& p,
                       const std::string& weekStart, bool nextWeekDay1,
                       std::string* writing = nullptr);

// The fortnight week of the standing orders for week option 0-5: the current week's parity
// for this week and for whole fortnights back, the other week otherwise.
int DownloadParity(int weekParity, int option);

// "s" + tag + ".ord" from the standing orders of the round's customers (slot 7, tag CODE)
// for the sales date of the parity: the shared order rules with suspension and holiday.
void WriteHhStandingOrders(shared::Core& c, const std::string& xferDir, const DownloadParams& p,
                           int parity);

// The preliminary sales of the date and round (slot 13, tag DATE2) whose customer is on file
// (its record left in RecStr), not suspended unless includeSuspended, quantity not 0: each
// record with its customer code.
void ForEachPrelimOrder(
    shared::Core& c, const DownloadParams& p, bool includeSuspended,
    const std::function<void(const std::string& rec, const std::string& cust)>& each);

// "s" + tag + ".odb" (importDirect) or ".ord" from the preliminary sales of the date and round
// (slot 13, tag DATE2): customers found, not suspended unless includeSuspended, quantity not 0.
void WriteHhPrelimOrders(shared::Core& c, const std::string& xferDir, const DownloadParams& p,
                         bool importDirect, bool includeSuspended);

}  // namespace vezo
