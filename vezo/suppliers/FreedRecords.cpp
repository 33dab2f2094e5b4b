// Freeing and reusing the records of the supplier transaction tables.
#include "vezo/suppliers/FreedRecords.h"

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"

namespace vezo::supp {

// The text is written back into the same record number, so freeing adds and removes no record.
// c.RecStr holds the freed text afterwards.
std::int16_t FreeRecord(shared::Core& c, int slot, long recNo, const std::string& rec,
                        bool blankRest) {
    std::string freed = rec;
    // Columns count from 1, so column 13 is offset 12. A shorter text is padded first, or the
    // replace at offset 13 could start past its end.
    if (freed.size() < 13) freed.resize(13, ' ');
    if (blankRest) freed.replace(13, std::string::npos, freed.size() - 13, ' ');
    // The first byte of a dBASE record is its deletion mark; a blank keeps the record live.
    freed[0] = ' ';
    shared::PutField(freed, 2, 12, kZeroKey);
    c.RecStr = freed;
    return shared::WriteRecord(c, slot, static_cast<std::int32_t>(recNo));
}

std::int16_t WriteReusingFreed(shared::Core& c, int slot, const std::string& rec) {
    long recNo = 0;
    const std::int16_t rc = shared::SeekRecord(c, kZeroKey, slot);
    // Above 0 the key was simply not found, and recNo stays 0, which makes the write append.
    if (rc < 0) return rc;  // an engine error is no "none freed"
    if (rc == 0) recNo = xb::d4recNoLow(c.DbHandle[static_cast<std::size_t>(slot)]);
    // Set only after the seek, because a seek puts its own result in RecStr.
    c.RecStr = rec;
    return shared::WriteRecord(c, slot, static_cast<std::int32_t>(recNo));
}

shared::LoadStamp StampDay(shared::Core& c, int slot, const std::string& code,
                           const std::string& truck, const std::string& date,
                           const std::string& docket, shared::schema::Col truckCol,
                           shared::schema::Col docketCol) {
    shared::LoadStamp stamp;
    xb::Table* t = c.DbHandle[static_cast<std::size_t>(slot)];
    for (int rc = shared::SeekRecord(c, code + truck + date, slot); rc == 0;
         rc = xb::d4skip(t, 1)) {
        const std::string rec = shared::ReadRecord(c, slot);
        if (shared::FieldAt(rec, 2, 4) != code || shared::FieldAt(rec, 6, 8) != date ||
            shared::FieldAt(rec, truckCol) != truck)
            break;
        // The docket is no part of the tag, so other dockets may lie between matching ones: skip
        // on, don't stop.
        if (!docket.empty() && shared::FieldAt(rec, docketCol) != docket) continue;
        stamp.Add(slot, static_cast<std::int32_t>(xb::d4recNoLow(t)), rec);
    }
    return stamp;
}

}  // namespace vezo::supp
