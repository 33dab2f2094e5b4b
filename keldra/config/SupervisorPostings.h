// The supervisor's posting procedures, used when recorded sales and payments are deleted: the
// stock given back, the truck's day count, the customer's balance and its ageing, the ledger
// pairs. They seek and write through the supervisor's record procedures (an empty key is sought;
// after an append the table stays on the new record); each differs from the main program's
// procedure of its name only as its line says. Their arguments are those of the shared ones, so
// callers name them keldra::ReduceCustBal and so on. As the shared ones, a write refused or a
// seek that meets an engine error throws shared::WriteFailed: the save stops there.
#pragma once

#include <string_view>

#include "shared/postings/StockPostings.h"
#include "shared/records/Config.h"

namespace shared {
class Core;
}

namespace keldra {

// The same as the main program's: amount taken off the balance and the bucket of TransWeek.
void ReduceCustBal(shared::Core& core, std::string_view custKey, double amount, int slot);

// Unlike the main program's: the count is always that of DayNo (no next-day rule, no day 8).
void AdjustTruck(shared::Core& core, std::string_view key, long qty, int slot, int baseCol);

// Unlike the main program's: the financial year is that of the system date at each call.
void PostLedger(shared::Core& core, const shared::ConfigRecords& cfg, std::string_view account,
                std::string_view date, int slot, double amount);

// The same as the main program's: the product's stock moved by qty.
void AdjustQty(shared::Core& core, std::string_view key, long qty, int slot);

// The same as the main program's, posting through the supervisor's PostLedger; the date
// (dd-mm-yyyy) is turned into yyyymmdd by position.
void UpDateGl(shared::Core& core, const shared::ConfigRecords& cfg, double amount, double tax,
              double cost, std::string_view date);

// The same as the main program's.
using shared::UpdateSummary;

}  // namespace keldra
