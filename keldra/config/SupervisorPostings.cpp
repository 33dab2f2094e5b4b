// The supervisor's postings over the record-level procedures the programs share.
#include "keldra/config/SupervisorPostings.h"

#include <cstdint>
#include <string>

#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/records/Core.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/text/DateHelpers.h"

namespace keldra {

namespace {

constexpr int kLedgerSlot = 7;

std::int16_t Seek(shared::Core& core, std::string_view key, int slot) {
    return shared::SeekForWrite(core, key, slot, shared::EmptyKey::Seek);
}

void Write(shared::Core& core, int slot, long recNo) {
    shared::StoreRecord(core, slot, static_cast<std::int32_t>(recNo),
                        shared::AfterAppend::NewRecord);
}

long RecNoOf(shared::Core& core, int slot) { return xb::d4recNoLow(core.DbHandle[static_cast<std::size_t>(slot)]); }

}  // namespace

void ReduceCustBal(shared::Core& core, std::string_view custKey, double amount, int slot) {
    if (Seek(core, custKey, slot) != 0) return;
    const long recNo = RecNoOf(core, slot);
    shared::ReduceCustBalRec(core.RecStr, amount, core.TransWeek,
                             shared::AgeWeekStarts(core.WeekRec.WeekStartDate));
    Write(core, slot, recNo);
}

void AdjustTruck(shared::Core& core, std::string_view key, long qty, int slot, int baseCol) {
    const long recNo = Seek(core, key, slot) == 0 ? RecNoOf(core, slot) : 0;
    shared::AdjustTruckRec(core.RecStr, key, baseCol + 4 * core.DayNo, qty);
    Write(core, slot, recNo);
}

void PostLedger(shared::Core& core, const shared::ConfigRecords& cfg, std::string_view account,
                std::string_view date, int slot, double amount) {
    if (cfg.Config1.LedgerOn() != "1") return;
    if (Seek(core, account, slot) != 0) return;
    long recNo = RecNoOf(core, slot);
    const shared::LedgerBucket b = shared::LedgerBucketOf(date, core.Clock.now().yyyymmdd());
    const bool carried = shared::PostLedgerRec(core.RecStr, account, b, amount);
    Write(core, slot, recNo);
    if (!carried) return;
    // Last year's balance-sheet change carried into this year's July: equity follows.
    if (Seek(core, "1010", slot) != 0) return;
    recNo = RecNoOf(core, slot);
    shared::FollowInEquity(core.RecStr, account, amount);
    Write(core, slot, recNo);
}

void AdjustQty(shared::Core& core, std::string_view key, long qty, int slot) {
    if (Seek(core, key, slot) != 0) return;
    const long recNo = RecNoOf(core, slot);
    shared::AdjustQtyRec(core.RecStr, qty);
    Write(core, slot, recNo);
}

void UpDateGl(shared::Core& core, const shared::ConfigRecords& cfg, double amount, double tax,
              double cost, std::string_view date) {
    if (cfg.Config1.LedgerOn() != "1") return;
    const std::string ymd = shared::DmyToYmd(date, shared::BlankDate::ByPosition);
    auto pair = [&](const char* a, const char* b, double v) {
        if (v == 0) return;
        keldra::PostLedger(core, cfg, a, ymd, kLedgerSlot, v);
        keldra::PostLedger(core, cfg, b, ymd, kLedgerSlot, v);
    };
    pair("4010", "2140", amount);
    pair("6510", "3120", tax);
    pair("2160", "4910", cost);
}

}  // namespace keldra
