// The seek-and-rewrite and walk-and-rewrite loops of the code changes.
#include "keldra/maintenance/CodeRewrite.h"

#include <cstdint>

#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/Engine.h"
#include "platform/xbase/SaveBatch.h"
#include "platform/os/File.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"

namespace keldra {

namespace {

// Puts newCode at col of the current record of slot and writes it back over its own number.
bool rewrite(State& st, int slot, xb::Table* db, std::string rec, shared::schema::Col col,
             std::string_view newCode) {
    shared::Core& core = st.core();
    // The change is made on a copy, so the caller's record keeps the old code and its reseek
    // columns.
    shared::PutField(rec, col, newCode);
    core.RecStr = rec;
    // The record number comes from the table's current position, so nothing may move the table
    // between the read and this write.
    return WriteRecord(st, slot, static_cast<std::int32_t>(xb::d4recNoLow(db))) == 0;
}

std::string refused(std::string_view table) {
    return "Could not write " + std::string(table) + "! Run again to finish.";
}

}  // namespace

std::string RewriteSought(State& st, int slot, std::string_view table, std::string_view key,
                          shared::schema::Col col, std::string_view oldCode,
                          std::string_view newCode, const RewriteShown& shown) {
    shared::Core& core = st.core();
    xb::Table* db = core.DbHandle[static_cast<std::size_t>(slot)];
    // Equal codes would leave a rewritten record under the key just sought, and the loop would
    // never end.
    if (!db || oldCode == newCode) return "";
    while (SeekRecord(st, key, slot) == 0) {
        const std::string rec = shared::ReadRecord(core, slot);
        if (shown) shown(rec);
        // A record found by the key but holding another code at col would not be changed, and the
        // same seek would return it for ever.
        if (shared::FieldAt(rec, col) != oldCode) break;
        if (!rewrite(st, slot, db, rec, col, newCode)) return refused(table);
    }
    return "";
}

std::string RewriteWalked(State& st, int slot, std::string_view table, shared::schema::Col reseek,
                          shared::schema::Col col, std::string_view oldCode,
                          std::string_view newCode, const RewriteShown& shown) {
    shared::Core& core = st.core();
    xb::Table* db = core.DbHandle[static_cast<std::size_t>(slot)];
    if (!db || oldCode == newCode) return "";
    int rc = xb::d4top(db);
    while (rc == 0) {
        const std::string rec = shared::ReadRecord(core, slot);
        if (shown) shown(rec);
        if (shared::FieldAt(rec, col) != oldCode) {
            // Only an unchanged record is stepped over; after a rewrite the place in the tag order
            // is no longer the old one.
            rc = xb::d4skip(db, 1);
            continue;
        }
        if (!rewrite(st, slot, db, rec, col, newCode)) return refused(table);
        // Back to the start of the block: the record moved within it.
        rc = xb::d4seek(db, shared::FieldAt(rec, reseek));
        // kAfter means that no key matched and the table stands on the next higher one, so the
        // walk goes on from there. Records of the block met again already hold the new code and
        // are skipped.
        if (rc == xb::kAfter) rc = 0;
    }
    return "";
}

std::string TableWrittenOut(std::string_view table) {
    try {
        xb::writeHeldChanges();
        return "";
    } catch (const os::Error&) {
        return refused(table);
    }
}

}  // namespace keldra
