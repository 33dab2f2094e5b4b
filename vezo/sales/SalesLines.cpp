// The weekly sales lines (invprod, tag CCODE), the docket numbers (docketno, tags CODE, DATE and
// DOCKET) and the customer order numbers (ordernum, tag CODE): keys, the line of a key, writing a
// line with the reuse of freed lines, and the record a delivery's docket or order is written over.
#include "vezo/sales/SalesLines.h"

#include <cmath>

#include "platform/xbase/Calls.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/sales/SaleNumbers.h"

namespace vezo {

namespace {

constexpr int kLineWidth = shared::schema::invprod::kWidth;

// Seeks and skips follow the selected tag, so the procedures that seek select theirs first. A slot
// with no open table is passed over.
void selectTag(shared::Core& core, int slot, const char* name) {
    xb::Table* db = core.DbHandle[static_cast<std::size_t>(slot)];
    if (db) xb::d4tagSelect(db, xb::d4tag(db, name));
}

// Takes the table as open and standing on a record: it is called after a seek or read has found
// one.
std::int32_t recNoOf(shared::Core& core, int slot) {
    return static_cast<std::int32_t>(xb::d4recNoLow(core.DbHandle[static_cast<std::size_t>(slot)]));
}

}  // namespace

// Truck 7 gives " 7" and truck 12 gives "12". The leading blank counts, because TakeBackDay
// compares this text with columns 47-48 as they are stored.
std::string TruckText(int truck) {
    return shared::PadLeft(std::to_string(truck), 2);
}

// The record holds the key in two places, columns 2-17 and 47-48, so FindLine and TakeBackDay join
// the two fields to rebuild it.
std::string LineKey(std::string_view cust, std::string_view weekStart, std::string_view prod,
                    int truck) {
    return shared::PadRight(cust, 4) + shared::PadRight(weekStart, 8) + shared::PadRight(prod, 4) +
           TruckText(truck);
}

std::string DeliveryKey(std::string_view cust, std::string_view ymd, int truck) {
    return shared::PadRight(cust, 4) + shared::PadRight(ymd, 8) + TruckText(truck);
}

// The truck is part of the CCODE key but is not filled in here. PostDailySale puts it into columns
// 47-48 before the write; without that the line would be filed under a blank truck.
std::string NewLine(std::string_view cust, std::string_view weekStart, std::string_view prod) {
    std::string line = " " + shared::PadRight(cust, 4) + shared::PadRight(weekStart, 8) +
                       shared::PadRight(prod, 4);
    return shared::PadRight(line, kLineWidth);
}

bool LineEmpty(std::string_view line) {
    return shared::Trim(shared::FieldAt(line, 18, 21)).empty();
}

// Columns count from 1 and a day takes three: day 1 is 18-20, day 4 starts at 18 + 3 * 3 = 27, day
// 7 is 36-38. A day outside 1-7 would read columns that are not quantities. Callers take 0 as
// nothing delivered.
long DayQty(std::string_view line, int day) {
    return std::lround(shared::NumVal(shared::FieldAt(line, 18 + 3 * (day - 1), 3)));
}

void PutDayQty(std::string& line, int day, std::string_view qty) {
    shared::PutField(line, 18 + 3 * (day - 1), 3, shared::PadLeft(qty, 3));
}

// Walks CCODE over all products and trucks of the week and picks the truck's lines. weekKey must
// be the full 12 characters, since its compare with columns 2-13 is what ends the walk at the next
// customer or week.
std::int16_t TakeBackDay(shared::Core& core, int slot, std::string_view weekKey, int truck,
                         int dayNo, const std::function<void(const std::string&, long)>& take) {
    selectTag(core, slot, "CCODE");
    xb::Table* db = core.DbHandle[static_cast<std::size_t>(slot)];
    const std::string truckText = TruckText(truck);
    int rc = shared::SeekForWrite(core, weekKey, slot);
    // Status 2 means the exact key was not found and the seek stopped on the next one. It must not
    // end the walk: once a line is freed its old key is gone, and the seek for it lands this way
    // on the line that followed.
    while ((rc == 0 || rc == 2) && db && !xb::d4eof(db)) {
        std::string line = shared::ReadRecord(core, slot);
        if (shared::FieldAt(line, 2, 12) != weekKey) break;
        const long q = DayQty(line, dayNo);
        if (shared::FieldAt(line, 47, 2) != truckText || q == 0) {
            rc = shared::Checked(core, slot, xb::d4skip(db, 1));
            continue;
        }
        // Record number and line are held in locals before take runs, because the caller's pricing
        // and postings work on the same core and may leave another record in RecStr.
        const std::int32_t recNo = recNoOf(core, slot);
        take(line, q);
        // Built before the key columns are overwritten; it is the way back to this place in the
        // index once the line is freed.
        const std::string oldKey = shared::FieldAt(line, 2, 16) + shared::FieldAt(line, 47, 2);
        PutDayQty(line, dayNo, "");
        // A line with 5 on day 2 and 3 on day 4 keeps its key when day 4 is taken back, as day 2
        // still stands. Had day 2 been blank, the line would be freed.
        const bool freed = LineEmpty(line);
        if (freed) shared::PutField(line, 2, 12, kZeroKey);
        if (WriteOver(core, slot, recNo, line) != 0) return core.RetCode;
        // A freed line has left the week's keys: go on from where its old key stood.
        rc = freed ? shared::SeekForWrite(core, oldKey, slot)
                   : shared::Checked(core, slot, xb::d4skip(db, 1));
    }
    return core.RetCode = 0;
}

// key must have the 18 characters LineKey builds: the whole of it is compared with the record
// found, and the parts of a new line are cut from it at 0, 4 and 12.
std::int32_t FindLine(shared::Core& core, int slot, std::string_view key, std::string& line) {
    selectTag(core, slot, "CCODE");
    if (shared::SeekForWrite(core, key, slot) == 0 &&
        shared::FieldAt(core.RecStr, 2, 16) + shared::FieldAt(core.RecStr, 47, 2) == key) {
        line = core.RecStr;
        return recNoOf(core, slot);
    }
    line = NewLine(key.substr(0, 4), key.substr(4, 8), key.substr(12, 4));
    return 0;
}

std::int16_t WriteLine(shared::Core& core, int slot, std::int32_t recNo, std::string line) {
    line = shared::PadRight(line, kLineWidth);
    if (LineEmpty(line)) {
        // An emptied line is freed for the next new line; a new empty line is never written.
        if (recNo == 0) return core.RetCode = 0;
        shared::PutField(line, 2, 12, kZeroKey);
    } else if (recNo == 0) {
        // A new line goes over a freed one before the table grows; the record is written whole.
        line[0] = ' ';
        // Both the status and the text of the record are tested before its number is taken, since
        // whatever that record holds is overwritten.
        selectTag(core, slot, "CCODE");
        if (shared::SeekForWrite(core, kZeroKey, slot) == 0 &&
            core.RecStr.substr(1, kZeroKey.size()) == kZeroKey)
            recNo = recNoOf(core, slot);
    }
    // For a new line recNo is still 0 here when no freed line was found, and the write then
    // appends.
    return WriteOver(core, slot, recNo, line);
}

// The caller passes the record's present text, as the columns outside the key and the quantities
// are written back from it.
std::int16_t FreeLine(shared::Core& core, int slot, std::int32_t recNo, std::string line) {
    line = shared::PadRight(line, kLineWidth);
    shared::PutField(line, 2, 12, kZeroKey);
    shared::PutField(line, 18, 21, "");
    return WriteOver(core, slot, recNo, line);
}

// Unlike WriteLine, this stores a line without quantities under its own key instead of dropping
// it.
std::int16_t WriteOverFreed(shared::Core& core, int slot, std::string line) {
    line = shared::PadRight(line, kLineWidth);
    // The first byte of an xBase record is its deletion mark; a blank makes the line live whatever
    // the text came with.
    line[0] = ' ';
    selectTag(core, slot, "CCODE");
    std::int32_t recNo = 0;
    if (shared::SeekForWrite(core, kZeroKey, slot) == 0 &&
        core.RecStr.substr(1, kZeroKey.size()) == kZeroKey)
        recNo = recNoOf(core, slot);
    return WriteOver(core, slot, recNo, line);
}

bool DocketUsedElsewhere(shared::Core& core, int slot, std::string_view docketNo,
                         std::string_view key) {
    if (shared::Trim(docketNo).empty()) return false;
    selectTag(core, slot, "DOCKET");
    const std::string number = shared::PadRight(docketNo, 10);
    bool used = false;
    // A record with the same delivery key is this delivery's own earlier save, so saving again
    // under its own number is no clash.
    if (shared::SeekForWrite(core, number, slot) == 0 &&
        shared::FieldAt(core.RecStr, 16, 10) == number)
        used = shared::FieldAt(core.RecStr, 2, 14) != key;
    selectTag(core, slot, "CODE");
    return used;
}

std::int32_t DocketRecordFor(shared::Core& core, int slot, std::string_view key,
                             std::string_view saleYmd) {
    selectTag(core, slot, "CODE");
    if (shared::SeekForWrite(core, key, slot) == 0 && shared::FieldAt(core.RecStr, 2, 14) == key)
        return recNoOf(core, slot);
    if (shared::SeekForWrite(core, kFreeDocket, slot) == 0 &&
        shared::FieldAt(core.RecStr, 2, 4) == kFreeDocket)
        return recNoOf(core, slot);
    // The oldest record, when more than a year older than the sale, is reused.
    std::int32_t recNo = 0;
    selectTag(core, slot, "DATE");
    xb::Table* db = core.DbHandle[static_cast<std::size_t>(slot)];
    if (db && shared::Checked(core, slot, xb::d4top(db)) == 0 && !xb::d4eof(db)) {
        // Columns 6-13 are the date within the delivery key. As yyyymmdd text it compares in date
        // order, and the compare is strict: a record exactly 366 days older than the sale is kept,
        // one of 367 days is reused.
        const std::string oldest = shared::FieldAt(shared::ReadRecord(core, slot), 6, 8);
        if (oldest < shared::AddDays(saleYmd, -366)) recNo = recNoOf(core, slot);
    }
    selectTag(core, slot, "CODE");
    return recNo;
}

// key must be the full 14 characters of DeliveryKey, or the number leaves columns 16-25, where
// DocketUsedElsewhere and ReadDelivery look for it.
std::string DocketRecord(std::string_view key, std::string_view docketNo) {
    return " " + std::string(key) + shared::PadRight(docketNo, 10);
}

std::int32_t OrderRecordFor(shared::Core& core, int slot, std::string_view key) {
    selectTag(core, slot, "CODE");
    // The record stores customer, truck, date, but the key runs customer, date, truck, so the
    // fields are joined in key order before comparing.
    auto codeKey = [&] {
        return shared::FieldAt(core.RecStr, 18, 4) + shared::FieldAt(core.RecStr, 24, 8) +
               shared::FieldAt(core.RecStr, 22, 2);
    };
    if (shared::SeekForWrite(core, key, slot) == 0 && codeKey() == key) return recNoOf(core, slot);
    // Only customer and date have to be zeros; the truck of a free record is not looked at.
    if (shared::SeekForWrite(core, kZeroKey, slot) == 0 &&
        codeKey().substr(0, kZeroKey.size()) == kZeroKey)
        return recNoOf(core, slot);
    return 0;
}

// The nett ends at column 39 (1 + 16 + 4 + 2 + 8 + 8). Padding to the full width also clears what
// a reused record held after it.
std::string OrderRecord(std::string_view orderNo, std::string_view cust, int truck,
                        std::string_view ymd, double nett) {
    std::string rec = " " + shared::PadRight(orderNo, 16) + shared::PadRight(cust, 4) +
                      TruckText(truck) + shared::PadRight(ymd, 8) + shared::FormatMoney(nett, 8);
    return shared::PadRight(rec, shared::schema::ordernum::kWidth);
}

// The docket and order numbers enter the stamp just when asked for, so two stamps are comparable
// only when both reads used the same dockets and orders flags.
RecordedDelivery ReadDelivery(shared::Core& core, std::string_view cust, std::string_view ymd,
                              int truck, bool dockets, bool orders, bool checked) {
    constexpr int kLineSlot = 4;
    RecordedDelivery out;
    const auto seek = [&](std::string_view key, int slot) {
        return checked ? shared::SeekForWrite(core, key, slot)
                       : shared::SeekRecord(core, key, slot);
    };
    const std::string week = shared::GetWeekStart(core, ymd);
    // The week's first day is day 1; a sale three days after it is day 4.
    const int day = out.Day =
        static_cast<int>(shared::DayNumber(ymd) - shared::DayNumber(week)) + 1;
    const std::string weekKey = shared::PadRight(cust, 4) + week;
    selectTag(core, kLineSlot, "CCODE");
    xb::Table* db = core.DbHandle[kLineSlot];
    for (int rc = seek(weekKey, kLineSlot); db && (rc == 0 || rc == 2);
         rc = checked ? shared::Checked(core, kLineSlot, xb::d4skip(db, 1)) : xb::d4skip(db, 1)) {
        if (xb::d4eof(db)) break;
        const std::string line = shared::ReadRecord(core, kLineSlot);
        if (line.substr(1, 12) != weekKey) break;
        if (shared::ToInt(shared::FieldAt(line, 47, 2)) != truck || DayQty(line, day) == 0)
            continue;
        out.Lines.push_back(line);
        // For day 4 the quantity comes from columns 27-29 and the driver from column 59.
        out.Stamp.Add(kLineSlot, recNoOf(core, kLineSlot),
                      shared::FieldAt(line, 2, 16) + shared::FieldAt(line, 47, 2) +
                          shared::FieldAt(line, 18 + 3 * (day - 1), 3) +
                          shared::FieldAt(line, 55 + day, 1));
    }
    const std::string key = DeliveryKey(cust, ymd, truck);
    if (dockets) {
        selectTag(core, kDocketSlot, "CODE");
        if (seek(key, kDocketSlot) == 0 && shared::FieldAt(core.RecStr, 2, 14) == key)
            out.DocketNo = shared::Trim(shared::FieldAt(core.RecStr, 16, 10));
        // Stamped with record number 0 and the trimmed number, so a delivery without a docket
        // record and one with a blank number give the same entry.
        out.Stamp.Add(kDocketSlot, 0, out.DocketNo);
    }
    if (orders) {
        selectTag(core, kOrderSlot, "CODE");
        const auto keyOf = [&] {
            return shared::FieldAt(core.RecStr, 18, 4) + shared::FieldAt(core.RecStr, 24, 8) +
                   shared::FieldAt(core.RecStr, 22, 2);
        };
        if (seek(key, kOrderSlot) == 0 && keyOf() == key)
            out.OrderNo = shared::Trim(shared::FieldAt(core.RecStr, 2, 16));
        out.Stamp.Add(kOrderSlot, 0, out.OrderNo);
    }
    return out;
}

// Replaces core.RecStr, so a caller that still needs the record read before must have copied it.
std::int16_t WriteOver(shared::Core& core, int slot, std::int32_t recNo, const std::string& rec) {
    core.RecStr = rec;
    return shared::WriteRecord(core, slot, recNo);
}

}  // namespace vezo
