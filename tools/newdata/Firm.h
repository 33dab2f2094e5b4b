// A firm of full size over the demo folder, to time the programs' runs on: customers on rounds
// of 800 drops, 200 products with dated prices, six standing orders a customer, a year of
// posted sales from them, credits, payments with their allocations, a closing of every week up
// to the demo's closed week, the ledger and the daily summary. Sales, credits and payments are
// valued by the programs' own pricing and booked by their balance, ledger and summary
// procedures; a sample of customers is checked against the programs' period totals.
#pragma once

#include <ostream>
#include <string>

namespace newdata {

// The customers of the firm, and its size limits (four-character codes from "A000").
inline constexpr long kFirmMaxCustomers = 46000;
// Drops on a round.
inline constexpr int kFirmRoundDrops = 800;

// Adds the firm to the demo data folder dir (made by makeDataFolder with the demo); today and
// weekStart as there. 0 when done, 2 when a table cannot be written or the check fails (why
// goes to err).
int addFirm(const std::string& dir, long customers, const std::string& today,
            const std::string& weekStart, std::ostream& err);

}  // namespace newdata
