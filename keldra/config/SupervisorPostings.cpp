// The supervisor's postings over the record-level procedures the programs share, each record
// checked before it is written.
#include "keldra/config/SupervisorPostings.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>

#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

namespace {

// UpDateGl posts through this slot; the other procedures are handed theirs by the caller.
constexpr int kLedgerSlot = 7;
// The balance fills columns 363 to 372, and the nine ageing buckets follow it directly from 373, 8
// wide each, the last starting at 437.
constexpr int kBalanceCol = 363, kBalanceW = 10;
constexpr int kAgedCol = 373, kAgedW = 8;
constexpr int kMonthW = 12;
constexpr int kTotalCol = 12, kTotalW = 10, kAmountW = 8;

// Gives 0 when the key is found. The record is then in core.RecStr and the table stands on it, so
// callers take RecNoOf before anything else moves the table.
std::int16_t Seek(shared::Core& core, std::string_view key, int slot) {
    return shared::SeekForWrite(core, key, slot, shared::EmptyKey::Seek);
}

// Writes what core.RecStr holds, so callers put the finished record there first. A recNo of 0 adds
// a new record.
std::string Write(shared::Core& core, int slot, long recNo, const char* table) {
    if (shared::WriteRecord(core, slot, static_cast<std::int32_t>(recNo),
                            shared::AfterAppend::NewRecord) == 0)
        return "";
    return std::string("Could not write to the ") + table + " table!";
}

long RecNoOf(shared::Core& core, int slot) {
    return xb::d4recNoLow(core.DbHandle[static_cast<std::size_t>(slot)]);
}

// Rounded to cents on reading, so that binary fractions do not build up from posting to posting.
double Money(std::string_view rec, int col, int width) {
    return shared::RoundCents(shared::NumVal(shared::FieldAt(rec, col, width)));
}

// Whether a money field as the record procedures leave it was cut: a whole money text ends in
// a point and two digits; blanks are no value.
bool Cut(std::string_view rec, int col, int width) {
    // If only "1234567." is left of 1234567.89, the third character from the end is 6 and not a
    // point, so the field counts as cut.
    const std::string t = shared::Trim(shared::FieldAt(rec, col, width));
    if (t.empty()) return false;
    return t.size() < 4 || t[t.size() - 3] != '.';
}

}  // namespace

bool MoneyFits(double amount, int width) {
    // Formatted 40 wide so that the full length is measured before any field can shorten it:
    // 99999.99 takes 8 characters and fits an ageing bucket, 100000.00 takes 9 and does not.
    return static_cast<int>(shared::Trim(shared::FormatMoney(amount, 40)).size()) <= width;
}

std::string TooLarge(std::string_view what, double amount) {
    return "Amount too large for " + std::string(what) + ": " +
           shared::Trim(shared::FormatMoney(amount, 40));
}

std::string ReduceCustBal(shared::Core& core, std::string_view custKey, double amount, int slot) {
    if (Seek(core, custKey, slot) != 0) return "";
    const long recNo = RecNoOf(core, slot);
    const std::string code(custKey);
    const double balance = shared::RoundCents(Money(core.RecStr, kBalanceCol, kBalanceW) - amount);
    if (!MoneyFits(balance, kBalanceW)) return TooLarge(code, balance);
    const shared::AgeWeeks weeks = shared::AgeWeekStarts(core.WeekRec.WeekStartDate);
    // A week that falls in no bucket counts as bucket 1, which keeps the column inside the ageing
    // fields; bucket 3 is at 373 + 8 * 2 = 389.
    const int k = std::max(1, shared::BucketOfWeek(core.TransWeek, weeks));
    const int bucketCol = kAgedCol + kAgedW * (k - 1);
    const double bucket = shared::RoundCents(Money(core.RecStr, bucketCol, kAgedW) - amount);
    // The change is made on a copy: core.RecStr keeps the record as read, both for the comparison
    // below and for a refusal.
    std::string rec = core.RecStr;
    shared::ReduceCustBalRec(rec, amount, core.TransWeek, weeks);
    // Only buckets that the posting changed are tested for a cut, so an odd value already standing
    // in another one does not block it.
    for (int b = 1; b <= 9; ++b) {
        const int col = kAgedCol + kAgedW * (b - 1);
        if (!MoneyFits(bucket, kAgedW) ||
            (shared::FieldAt(rec, col, kAgedW) != shared::FieldAt(core.RecStr, col, kAgedW) &&
             Cut(rec, col, kAgedW)))
            return TooLarge(code, bucket);
    }
    core.RecStr = rec;
    return Write(core, slot, recNo, "customer");
}

std::string AdjustTruck(shared::Core& core, std::string_view key, long qty, int slot, int baseCol) {
    // A key that is not found leaves recNo 0, so the count goes into a new record; AdjustQty and
    // ReduceCustBal do nothing in that case.
    const long recNo = Seek(core, key, slot) == 0 ? RecNoOf(core, slot) : 0;
    // Day counts lie 4 columns apart: with DayNo 3 the count is at baseCol + 12.
    shared::AdjustTruckRec(core.RecStr, key, baseCol + 4 * core.DayNo, qty);
    return Write(core, slot, recNo, "truck");
}

std::string PostLedger(shared::Core& core, const shared::ConfigRecords& cfg,
                       std::string_view account, std::string_view date, int slot, double amount) {
    if (cfg.Config1.LedgerOn() != "1") return "";
    if (Seek(core, account, slot) != 0) return "";
    long recNo = RecNoOf(core, slot);
    const shared::LedgerBucket b = shared::LedgerBucketOf(date, core.Clock.now().yyyymmdd());
    const std::string code(account);
    std::string rec = core.RecStr;
    const double month = shared::RoundCents(Money(rec, b.col(), kMonthW) + amount);
    if (!MoneyFits(month, kMonthW)) return TooLarge(code, month);
    // True when the amount also went into the month at column 38, which then needs its own test,
    // as the check above covered only the month of the date.
    const bool carried = shared::PostLedgerRec(rec, account, b, amount);
    if (carried && Cut(rec, 38, kMonthW))
        return TooLarge(code, shared::RoundCents(Money(core.RecStr, 38, kMonthW) + amount));
    core.RecStr = rec;
    // Written before the next seek, which replaces core.RecStr with the record of 1010.
    if (std::string e = Write(core, slot, recNo, "genled"); !e.empty()) return e;
    if (!carried) return "";
    // Last year's balance-sheet change carried into this year's July: equity follows.
    if (Seek(core, "1010", slot) != 0) return "";
    // The table has moved to 1010, so the number of the first account must not be used again.
    recNo = RecNoOf(core, slot);
    const double equity = shared::RoundCents(Money(core.RecStr, 38, kMonthW) +
                                             shared::EquityFollowing(account, amount));
    if (!MoneyFits(equity, kMonthW)) return TooLarge("1010", equity);
    shared::FollowInEquity(core.RecStr, account, amount);
    return Write(core, slot, recNo, "genled");
}

std::string AdjustQty(shared::Core& core, std::string_view key, long qty, int slot) {
    if (Seek(core, key, slot) != 0) return "";
    const long recNo = RecNoOf(core, slot);
    shared::AdjustQtyRec(core.RecStr, qty);
    return Write(core, slot, recNo, "product");
}

std::string UpDateGl(shared::Core& core, const shared::ConfigRecords& cfg, double amount,
                     double tax, double cost, std::string_view date) {
    if (cfg.Config1.LedgerOn() != "1") return "";
    // 05-03-2024 becomes 20240305, the form PostLedger expects.
    const std::string ymd = shared::DmyToYmd(date, shared::BlankDate::ByPosition);
    // Each figure goes with the same sign to both accounts of its pair, so an amount of 115 adds
    // 115 to 4010 and to 2140.
    for (const auto& [a, b, v] : {std::tuple{"4010", "2140", amount}, std::tuple{"6510", "3120", tax},
                                  std::tuple{"2160", "4910", cost}}) {
        if (v == 0) continue;
        if (std::string e = keldra::PostLedger(core, cfg, a, ymd, kLedgerSlot, v); !e.empty())
            return e;
        if (std::string e = keldra::PostLedger(core, cfg, b, ymd, kLedgerSlot, v); !e.empty())
            return e;
    }
    return "";
}

std::string UpdateSummary(shared::Core& core, int slot, std::string_view dateKey,
                          std::string_view amounts) {
    // Stays 0 when the date has no record yet; a blank one carrying the key is then built and
    // added.
    long recNo = 0;
    if (Seek(core, dateKey, slot) == 0)
        recNo = RecNoOf(core, slot);
    else
        core.RecStr = " " + std::string(dateKey) + std::string(93, ' ');
    // All nine totals are tested before the record is changed, so one that is too wide stops the
    // whole posting.
    for (int i = 1; i <= 9; ++i) {
        // The start is held to the end of the text, since substr throws beyond it. With 20
        // characters given, the third amount has the last 4 and the fourth to ninth are blank.
        const std::string a = shared::PadRight(
            std::string(amounts.substr(std::min(amounts.size(), std::size_t(kAmountW * (i - 1))))),
            kAmountW);
        if (shared::Trim(a).empty()) continue;
        // Amounts come 8 apart but totals stand 10 apart: the third amount, at offset 16, belongs
        // to the total at column 32.
        const int col = kTotalCol + kTotalW * (i - 1);
        const double total = shared::RoundCents(Money(core.RecStr, col, kTotalW) + shared::NumVal(a));
        if (!MoneyFits(total, kTotalW)) return TooLarge("summary", total);
    }
    shared::AddSummaryAmounts(core.RecStr, dateKey, amounts);
    return Write(core, slot, recNo, "summary");
}

}  // namespace keldra
