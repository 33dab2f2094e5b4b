// Freeing and reusing the records of the supplier transaction tables.
#include "vezo/suppliers/FreedRecords.h"

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"

namespace vezo::supp {

std::int16_t FreeRecord(shared::Core& c, int slot, long recNo, const std::string& rec,
                        bool blankRest) {
    std::string freed = rec;
    if (freed.size() < 13) freed.resize(13, ' ');
    if (blankRest) freed.replace(13, std::string::npos, freed.size() - 13, ' ');
    freed[0] = ' ';
    shared::PutField(freed, 2, 12, kZeroKey);
    c.RecStr = freed;
    return shared::WriteRecord(c, slot, static_cast<std::int32_t>(recNo));
}

std::int16_t WriteReusingFreed(shared::Core& c, int slot, const std::string& rec) {
    long recNo = 0;
    const std::int16_t rc = shared::SeekRecord(c, kZeroKey, slot);
    if (rc < 0) return rc;  // an engine error is no "none freed"
    if (rc == 0) recNo = xb::d4recNoLow(c.DbHandle[static_cast<std::size_t>(slot)]);
    c.RecStr = rec;
    return shared::WriteRecord(c, slot, static_cast<std::int32_t>(recNo));
}

}  // namespace vezo::supp
