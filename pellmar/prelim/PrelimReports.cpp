// The preliminary sales reports' shared steps: group filter, day totals and the locked writes.
#include "pellmar/prelim/PrelimReports.h"

#include <algorithm>
#include <cstdint>

#include "pellmar/core/State.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/TruckRecords.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pl = shared::schema::prelim;
namespace tr = shared::schema::truck;
namespace od = shared::schema::order;
using namespace prelimrep;

// Row 0 stands for all groups: if it is selected, or the list is empty, the filter stays off.
// Otherwise the first four characters of each selected row are the group.
GroupFilter::GroupFilter(const forms::ListBox& list, bool include) : Exclude(!include) {
    if (list.ListCount() == 0 || list.Selected(0)) return;
    On = true;
    for (int i = 1; i < list.ListCount(); ++i)
        if (list.Selected(i)) Groups.push_back(list.List(i).substr(0, 4));
}

// With the filter on but no group chosen, an including filter passes nothing and an excluding one
// passes everything.
bool GroupFilter::Passes(const std::string& group) const {
    if (!On) return true;
    const bool listed = std::find(Groups.begin(), Groups.end(), group) != Groups.end();
    return Exclude ? !listed : listed;
}

// Adds up the quantities of one product and round on a date over all customers. The key starts
// with the date, so the caller must have prelim's date tag current; without the table the total is
// 0.
long PrelimDayTotal(shared::Core& c, const std::string& ymd, const std::string& prod,
                    const std::string& round) {
    xb::Table* db = c.DbHandle[kPrelimSlot];
    if (!db) return 0;
    long total = 0;
    for (int rc = shared::SeekRecord(c, ymd + prod + round, kPrelimSlot, shared::EmptyKey::Seek);
         (rc == 0 || rc == 2) && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        // A seek result of 2 means CodeBase stopped at the next higher key, so the record may
        // belong elsewhere; the comparison below decides, on the first record as on later ones.
        const std::string r = shared::ReadRecord(c, kPrelimSlot);
        if (shared::FieldAt(r, pl::PRODCODE) != prod || shared::FieldAt(r, pl::ROUND) != round ||
            shared::FieldAt(r, pl::DATE) != ymd)
            break;
        total += shared::ToInt(shared::FieldAt(r, pl::PRELIMQTY));
    }
    return total;
}

// Returns the stored record with its number, or a new one for the truck and product if none
// matches. The fields are compared as well as the seek result, so a partial key match is not taken
// for a hit.
TruckRecordAt FindTruckRecord(shared::Core& c, int slot, const std::string& truck,
                              const std::string& prod) {
    const std::string key = truck + prod;
    TruckRecordAt at{shared::NewTruckRecord(truck, prod)};
    if (shared::SeekForWrite(c, key, slot, shared::EmptyKey::Seek) == 0 &&
        shared::FieldAt(c.RecStr, tr::TRUCK) + shared::FieldAt(c.RecStr, tr::PRODCODE) == key) {
        at.Rec = c.RecStr;
        at.RecNo = static_cast<std::int32_t>(
            xb::d4recNoLow(c.DbHandle[static_cast<std::size_t>(slot)]));
    }
    // Padding to the full width makes sure that every count column exists when a caller cuts from
    // it or writes to it.
    at.Rec = shared::PadRight(at.Rec, shared::kTruckWidth);
    return at;
}

// Applies all the changes under one lock with a single commit; a failed write ends the whole
// batch. An empty batch succeeds without taking the lock.
bool WriteTruckChanges(State& s, forms::Form& form, const std::vector<TruckChange>& changes) {
    if (changes.empty()) return true;
    shared::Core& c = s.core;
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, form);
    if (!lock) return false;
    try {
        shared::SelectTagOn(c, kTruckSlot, kTruckTag);
        for (const TruckChange& ch : changes) {
            // Read inside the loop, so two changes to the same truck and product build on each
            // other: 10, then +5 and +3, ends at 18.
            auto [rec, recNo] = FindTruckRecord(c, kTruckSlot, ch.Truck, ch.Prod);
            // Without Add the value replaces the count; with it, a stored 12 and a value of 5 give
            // 17. Col counts from 1 and substr from 0, hence the - 1.
            long v = ch.Value;
            if (ch.Add)
                v += shared::ToInt(rec.substr(static_cast<std::size_t>(ch.Col - 1), 4));
            // The field has four characters: 9990 + 15 = 10005 would not fit. Throwing sends it
            // down the same path as a failed write, before the commit.
            if (v > kMaxTruckCount)
                throw shared::WriteFailed(
                    "truck", "count too large",
                    "The truck inventory count of " + ch.Prod + " would be " + std::to_string(v) +
                        ", more than 9999! Nothing has been written.");
            shared::PutField(rec, ch.Col, 4, shared::PadLeft(std::to_string(v), 4));
            c.RecStr = rec;
            shared::StoreRecord(c, kTruckSlot, recNo);
        }
        if (!shared::CommitSave(lock, form)) return false;
    } catch (const shared::WriteFailed& failure) {
        shared::SaveFailed(lock, form, failure);
        return false;
    }
    return true;
}

// Stores complete order records as one batch. A record with the same code, truck, date and product
// is overwritten, so of two lines with equal keys the later one stays.
bool WriteOrderLines(State& s, forms::Form& form, const std::vector<std::string>& lines) {
    if (lines.empty()) return true;
    shared::Core& c = s.core;
    shared::UpdateLock lock = shared::LockForSave(c.DataDir, form);
    if (!lock) return false;
    try {
        for (const std::string& line : lines) {
            const std::string key = shared::FieldAt(line, od::CODE) +
                                    shared::FieldAt(line, od::TRUCK) +
                                    shared::FieldAt(line, od::DATE) +
                                    shared::FieldAt(line, od::PRODCODE);
            // Stays 0 when no record has this key, which tells StoreRecord that there is none to
            // overwrite.
            std::int32_t recNo = 0;
            if (shared::SeekForWrite(c, key, kOrderSlot, shared::EmptyKey::Seek) == 0)
                recNo = static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[kOrderSlot]));
            // Must follow the seek, because SeekForWrite puts the record it finds into RecStr.
            c.RecStr = line;
            shared::StoreRecord(c, kOrderSlot, recNo);
        }
        if (!shared::CommitSave(lock, form)) return false;
    } catch (const shared::WriteFailed& failure) {
        shared::SaveFailed(lock, form, failure);
        return false;
    }
    return true;
}

}  // namespace pellmar
