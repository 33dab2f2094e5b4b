// The key writer of the preliminary sales table.
#include "pellmar/prelim/PrelimTable.h"

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace pl = shared::schema::prelim;
namespace pr = shared::schema::product;

namespace {
// Builds prelim records and finds the place each is written to. PrelimRecord lays out the fields,
// WritePrelim looks for the key's record or a free one, and MarkPrelimDeleted retires a record
// that must give way. Both writing functions use c.RecStr and move the table's position, so
// callers cannot count on either afterwards. The key length is 4 + 8 + 2 + 4 + 4.
constexpr int kKeyLen = 22;
const std::string kFreeKey = "000000000000";

// Leaves out the deletion flag at position 0, so a deleted record still compares equal.
std::string KeyOf(const std::string& rec) {
    return rec.substr(1, kKeyLen);
}
}  // namespace

std::string PrelimRecord(std::string_view cust, std::string_view ymd, std::string_view round,
                         std::string_view group, std::string_view prod, std::string_view qty) {
    std::string r(kPrelimWidth, ' ');
    shared::PutField(r, pl::CUSTCODE, cust);
    shared::PutField(r, pl::DATE, ymd);
    shared::PutField(r, pl::ROUND, round);
    shared::PutField(r, pl::PRODGROUP, group);
    shared::PutField(r, pl::PRODCODE, prod);
    shared::PutField(r, pl::PRELIMQTY, qty);
    return r;
}

void MarkPrelimDeleted(shared::Core& c, int slot, long recNo) {
    xb::Table* t = c.DbHandle[static_cast<std::size_t>(slot)];
    shared::Checked(c, slot, xb::d4goLow(t, recNo, 0));
    c.RecStr = shared::ReadRecord(c, slot);
    c.RecStr[0] = '*';
    shared::StoreRecord(c, slot, recNo);
}

void WritePrelim(shared::Core& c, int slot, std::string& rec, int productSlot) {
    xb::Table* t = c.DbHandle[static_cast<std::size_t>(slot)];
    rec.resize(kPrelimWidth, ' ');
    // A blank flag makes a record live again when rec goes over one marked deleted.
    rec[0] = ' ';
    // Twice at most: a record under the product's old group sends the line to its new group once.
    for (int pass = 0; pass < 2; ++pass) {
        const std::string key = KeyOf(rec);
        if (shared::SeekForWrite(c, key, slot) == 0) {
            const long found = xb::d4recNoLow(t);
            // Skipped on the second pass, which therefore ends in a write. With the line under
            // group 0100 and the product now in 0200, the 0100 record is marked deleted and the
            // search repeats under 0200.
            if (productSlot > 0 && pass == 0 &&
                shared::SeekForWrite(c, shared::FieldAt(rec, pl::PRODCODE), productSlot) == 0) {
                const std::string group = shared::FieldAt(c.RecStr, pr::GROUP);
                if (group != shared::FieldAt(rec, pl::PRODGROUP)) {
                    MarkPrelimDeleted(c, slot, found);
                    shared::PutField(rec, pl::PRODGROUP, group);
                    continue;
                }
            }
            // The product seek did not move t, so one skip reaches the neighbour in key order.
            const int rc = shared::Checked(c, slot, xb::d4skip(t, 1));
            if (rc == 0 && !xb::d4eof(t)) {
                const std::string next = shared::ReadRecord(c, slot);
                if (KeyOf(next) == key) MarkPrelimDeleted(c, slot, xb::d4recNoLow(t));
            }
            // Set this late because the seeks and MarkPrelimDeleted overwrite c.RecStr; found
            // still names the first record.
            c.RecStr = rec;
            shared::StoreRecord(c, slot, found);
            return;
        }
        long target = 0;
        if (shared::SeekForWrite(c, kFreeKey, slot) == 0 &&
            shared::FieldAt(c.RecStr, 2, 12) == kFreeKey)
            target = xb::d4recNoLow(t);
        c.RecStr = rec;
        shared::StoreRecord(c, slot, target);
        return;
    }
}

}  // namespace pellmar
