// The import's posting procedures over the slots of the import form.
#include "pellmar/prelim/ImportPostings.h"

#include <cstdint>

#include "pellmar/core/State.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/StockPostings.h"
#include "shared/records/RecordFields.h"
#include "shared/records/WriteChecks.h"

namespace pellmar {

// The import passes a positive qty when goods come back into stock and a negative one when they
// are sold.
void AdjustQty(State& s, std::string_view key, long qty, int slot) {
    shared::AdjustQty(s.core, key, qty, slot);
}

void AdjustTruck(State& s, std::string_view key, long qty, int slot, int baseCol) {
    shared::Core& c = s.core;
    std::int32_t recNo = 0;
    // recNo stays 0 when the key is not on file, which makes StoreRecord append. The number is
    // read straight after the search, while the table still stands on the record found.
    if (shared::SeekForWrite(c, key, slot) == 0)
        recNo =
            static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[static_cast<std::size_t>(slot)]));
    shared::AdjustTruckRec(c.RecStr, key, baseCol + 4 * c.DayNo, qty);
    shared::StoreRecord(c, slot, recNo);
}

void ReduceCustBal(State& s, std::string_view custKey, double amount, int slot) {
    shared::ReduceCustBal(s.core, custKey, amount, slot);
}

void UpDateGl(State& s, double first, double second, double third, std::string_view date) {
    shared::UpDateGl(s.core, s.cfg, first, second, third, date);
}

// Both limits are themselves still valid: with 20240301 to 20240331, week 20240331 gives false and
// 20240407 gives true.
bool DateOK(const State& s) {
    const std::string& week = s.core.TransWeek;
    return week > shared::FieldAt(s.core.RecStr, 29, 8) ||
           week < shared::FieldAt(s.core.RecStr, 21, 8);
}

}  // namespace pellmar
