// The auxiliary program's ledger posting, credit-limit refusal and web change queue, over the
// shared procedures.
#include "pellmar/core/Postings.h"

#include <string>

#include "pellmar/core/State.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/WebQueue.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {
constexpr int kWebinSlot = 25;
constexpr std::size_t kWebKeyW = 13;
}  // namespace

void PostLedger(State& s, std::string_view account, std::string_view date, int slot,
                double amount) {
    shared::PostLedger(s.core, s.cfg, account, date, slot, amount);
}

int ChkCreditLimit(State& s, std::string_view creditRec, double amount, int slot) {
    return shared::ChkCreditLimit(s.core, s.CustRec, creditRec, amount, slot);
}

void QueueWebChange(State& s, int kind, std::string_view code, std::string_view date) {
    shared::Core& c = s.core;
    if (!os::exists(c.DataDir + "Webin.dbf") || s.cfg.Config3.WebOrders() != "1") return;
    if (kind == 0) {
        shared::QueueWebChange(c, s.cfg, 0, code, date);
        return;
    }
    const std::string key =
        (std::to_string(kind) + std::string(code) + std::string(date)).substr(0, kWebKeyW);
    // The change is already waiting for the web side.
    if (shared::SeekRecord(c, key, kWebinSlot, shared::EmptyKey::Seek) == 0) return;
    if (kind <= shared::kWebPrelim) {
        // The shared note of these kinds is the same 13-character key.
        shared::QueueWebChange(c, s.cfg, kind, code, date);
        return;
    }
    const long recNo =
        shared::SeekRecord(c, "0", kWebinSlot) == 0 ? xb::d4recNoLow(c.DbHandle[kWebinSlot]) : 0;
    c.RecStr = shared::PadRight(" " + key, 16);
    shared::WriteRecord(c, kWebinSlot, static_cast<std::int32_t>(recNo));
}

}  // namespace pellmar
