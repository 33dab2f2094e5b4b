// The supervisor's posting procedures, used when recorded sales and payments are deleted: the
// stock given back, the truck's day count, the customer's balance and its ageing, the ledger
// pairs and the daily summary. They seek and write through the supervisor's record procedures
// (an empty key is sought; after an append the table stays on the new record); each differs
// from the main program's procedure of its name only as its line says. Their arguments are those
// of the shared ones, so callers name them keldra::ReduceCustBal and so on.
//
// Unlike the main program's, each tells its caller what it could not store: a money value wider
// than its field (balance and summary totals 10, ageing buckets 8, ledger months 12) is not
// written: the record stays as it was and the text "Amount too large for " + the account or
// table + ": " + the value is returned; a record the engine does not write gives "Could not
// write to the " + table + " table!". "" when everything was stored (or there was nothing to do).
// A run stops at the first such text and shows it, leaving what it wrote before.
#pragma once

#include <string>
#include <string_view>

#include "shared/postings/StockPostings.h"
#include "shared/records/Config.h"

namespace shared {
class Core;
}

namespace keldra {

// Whether amount, as money text with two decimals, fits a field of width characters.
bool MoneyFits(double amount, int width);
// "Amount too large for " + what + ": " + the amount with two decimals.
std::string TooLarge(std::string_view what, double amount);

// The same as the main program's: amount taken off the balance and the bucket of TransWeek.
[[nodiscard]] std::string ReduceCustBal(shared::Core& core, std::string_view custKey, double amount,
                                        int slot);

// Unlike the main program's: the count is always that of DayNo (no next-day rule, no day 8).
[[nodiscard]] std::string AdjustTruck(shared::Core& core, std::string_view key, long qty, int slot,
                                      int baseCol);

// Unlike the main program's: the financial year is that of the system date at each call.
[[nodiscard]] std::string PostLedger(shared::Core& core, const shared::ConfigRecords& cfg,
                                     std::string_view account, std::string_view date, int slot,
                                     double amount);

// The same as the main program's: the product's stock moved by qty.
[[nodiscard]] std::string AdjustQty(shared::Core& core, std::string_view key, long qty, int slot);

// The same as the main program's, posting through the supervisor's PostLedger; the date
// (dd-mm-yyyy) is turned into yyyymmdd by position. Stops at the first account it cannot post.
[[nodiscard]] std::string UpDateGl(shared::Core& core, const shared::ConfigRecords& cfg,
                                   double amount, double tax, double cost, std::string_view date);

// The same as the main program's: the nine amounts added to the totals of the date and round.
[[nodiscard]] std::string UpdateSummary(shared::Core& core, int slot, std::string_view dateKey,
                                        std::string_view amounts);

}  // namespace keldra
