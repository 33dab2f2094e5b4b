// Stock, truck and summary postings: each reads the whole record, changes its columns and writes
// the whole record back (or appends it).
#include "shared/postings/StockPostings.h"

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {
// Columns count from 1, as the new summary record shows: one blank, then the date key from column
// 2.
constexpr int kStock = 41, kStockW = 6;
constexpr int kTruckKey = 2, kTruckKeyW = 6, kCountW = 4;
constexpr int kSumKey = 2, kSumKeyW = 10, kTotalW = 10, kAmountW = 8;
}  // namespace

void AdjustQtyRec(std::string& rec, long qty) {
    double stock = NumVal(FieldAt(rec, kStock, kStockW)) + static_cast<double>(qty);
    PutField(rec, kStock, kStockW, IntPadLeft(DecimalText(stock), kStockW));
}

int TruckDay(int dayNo, int funcCode, std::string_view purchSameDay) {
    // Both ends of 20 to 29 are included. Day 7 can therefore become 8, which TruckColumn has to
    // handle.
    if (funcCode >= 20 && funcCode <= 29 && purchSameDay != "1") return dayNo + 1;
    return dayNo;
}

int TruckColumn(int baseCol, int day) {
    // The bases 4, 32 and 60 lie below 85. Without this case, base 4 on day 8 would give 4 + 32 =
    // 36, which is the sold count of day 1.
    if (day == 8) return baseCol < 85 ? kTruckNextLoaded : kTruckLoaded + 4;
    return baseCol + 4 * day;
}

void AdjustTruckRec(std::string& rec, std::string_view key, int col, long qty) {
    // A record found gets its own key again; one about to be appended gets its key here.
    PutField(rec, kTruckKey, kTruckKeyW, key);
    double count = NumVal(FieldAt(rec, col, kCountW)) + static_cast<double>(qty);
    PutField(rec, col, kCountW, IntPadLeft(DecimalText(count), kCountW));
}

void AddSummaryAmounts(std::string& rec, std::string_view dateKey, std::string_view amounts) {
    PutField(rec, kSumKey, kSumKeyW, dateKey);
    for (int n = 1; n <= 9; ++n) {
        std::size_t at = static_cast<std::size_t>(kAmountW * (n - 1));
        // Amounts may hold fewer than nine pieces: the totals after the last piece stay untouched,
        // and substr is never asked for a start past the end.
        if (at >= amounts.size()) break;
        // A short last piece is filled to 8 characters, so that the two text comparisons below can
        // match it.
        std::string field = PadRight(amounts.substr(at, kAmountW), kAmountW);
        if (field == "        " || field == "    0.00") continue;
        // Amount 1 goes to column 12 and amount 9 to column 92, whose total ends at column 101.
        int col = 10 * n + 2;
        double total = RoundCents(NumVal(FieldAt(rec, col, kTotalW)) + NumVal(field));
        PutField(rec, col, kTotalW, FormatMoney(total, kTotalW));
    }
}

}  // namespace shared

// ---- The table procedures -------------------------------------------------------------------

namespace shared {

namespace {
// Meaningful only right after a seek that succeeded on the slot, while the table still stands on
// that record.
long RecNoOf(Core& core, int slot) { return xb::d4recNoLow(core.DbHandle[static_cast<std::size_t>(slot)]); }
}  // namespace

void AdjustQty(Core& core, std::string_view key, long qty, int slot) {
    if (SeekForWrite(core, key, slot) != 0) return;
    long recNo = RecNoOf(core, slot);
    AdjustQtyRec(core.RecStr, qty);
    StoreRecord(core, slot, static_cast<std::int32_t>(recNo));
}

void AdjustTruck(Core& core, const ConfigRecords& cfg, std::string_view key, long qty, int slot, int baseCol) {
    int day = TruckDay(core.DayNo, core.FuncCode, cfg.Config2.PurchSameDay());
    // Record number 0 makes StoreRecord append instead of overwriting.
    long recNo = SeekForWrite(core, key, slot) == 0 ? RecNoOf(core, slot) : 0;
    AdjustTruckRec(core.RecStr, key, TruckColumn(baseCol, day), qty);
    StoreRecord(core, slot, static_cast<std::int32_t>(recNo));
}

void UpdateSummary(Core& core, int slot, std::string_view dateKey, std::string_view amounts) {
    long recNo = 0;
    if (SeekForWrite(core, dateKey, slot) == 0)
        recNo = RecNoOf(core, slot);
    else
        core.RecStr = " " + std::string(dateKey) + std::string(93, ' ');
    AddSummaryAmounts(core.RecStr, dateKey, amounts);
    StoreRecord(core, slot, static_cast<std::int32_t>(recNo));
}

// Padded to two characters, the same width as the blank round SummaryRoundOf returns.
std::string SummaryRound(std::string_view custRec) { return PadRight(FieldAt(custRec, 31, 2), 2); }

std::string SummaryRoundOf(Core& core, std::string_view code, int slot) {
    // A successful seek is still checked against columns 2 to 5, so a hit on another customer's
    // record gives the blank round.
    if (SeekForWrite(core, code, slot) != 0 || FieldAt(core.RecStr, 2, 4) != code) return "  ";
    return SummaryRound(core.RecStr);
}

}  // namespace shared
