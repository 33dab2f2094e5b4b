// The table slots of the ledger rebuild and the posting helpers both of its variants use.
#pragma once

#include <string>

#include "keldra/maintenance/LedgerRebuild.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

namespace ledger {

// genled for the whole run; the sales lines and purchases, the credits and returns, and each
// other step's table in its slot.
inline constexpr int kLedgerSlot = 7, kSalesSlot = 4, kCreditSlot = 8, kStepSlot = 9;
inline constexpr int kLedgerTagSlot = 17, kSalesTagSlot = 21, kCreditTagSlot = 18, kStepTagSlot = 19,
                     kPurCredTagSlot = 22, kPostingTag2Slot = 22, kCreditorTagSlot = 23, kContractTagSlot = 24;

// Month m (1..12) of a pass's amounts.
inline double& At(MonthAmounts& a, int m) { return a[static_cast<std::size_t>(m)]; }

// The posting table (in the step slot) walked by its balancing account from here on.
inline void SelectPostingTag2(shared::Core& core) {
    xb::Table* t = core.DbHandle[kStepSlot];
    if (!t) return;
    core.TagHandle[kPostingTag2Slot] = xb::d4tag(t, "CODE2");
    shared::SelectTagOn(core, kStepSlot, kPostingTag2Slot);
}

// What a posting adds to its ledger 1 (its side "T" adds) or to its ledger 2 (the balancing sign).
inline double PostingAmount(const std::string& r, int ledger) {
    namespace po = shared::schema::posting;
    const double amount = shared::NumVal(shared::FieldAt(r, po::POSTAMOUNT));
    const std::string side = shared::FieldAt(r, po::POSTSIDE);
    if (ledger == 1) return side == "T" ? amount : -amount;
    return BalancingSign(shared::FieldAt(r, po::CODE1), shared::FieldAt(r, po::CODE2), side) * amount;
}

}  // namespace ledger
}  // namespace keldra
