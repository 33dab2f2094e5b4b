// The auxiliary program's fixed-file open, counters of "number.dat" and bar-code crate units.
#include "pellmar/core/Records.h"

#include "pellmar/core/State.h"
#include "shared/records/FixedFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {
constexpr int kCounterFile = 3;
constexpr int kSuffixCounter = 5;
constexpr int kBarCodeSlot = 6;
}  // namespace

std::int32_t OpenFixedFile(State& s, std::string& name, int fileNo, int recLen) {
    s.core.Files.close(fileNo);
    return shared::OpenFixedFile(s.core, name, fileNo, recLen);
}

std::string NextNumber(State& s, int counter, int take) {
    auto& c = s.core;
    std::string name = "number.dat";
    // A counter file cut inside a record is refused (os::Error), never read as 0.
    c.Files.close(kCounterFile);
    shared::OpenWholeRecords(c, name, kCounterFile, 4);
    std::int32_t next = 0;
    try {
        // WorkLong is left holding the stored number, not the one returned.
        c.WorkLong = c.Files.getLong(kCounterFile, counter);
        const std::int32_t wrap = counter == kSuffixCounter ? 999 : 9999999;
        // Counter 5 steps from 998 to 999 and from 999 back to 1; a negative stored value also
        // restarts at 1.
        next = c.WorkLong < 0 || c.WorkLong >= wrap ? 1 : c.WorkLong + 1;
        if (take != 0) c.Files.putLong(kCounterFile, counter, next);
    } catch (...) {
        // Releases file number 3 before the error goes on, so a failed read or write does not
        // leave it open.
        c.Files.close(kCounterFile);
        throw;
    }
    c.Files.close(kCounterFile);
    // A next number of 7 comes back as 007 here, and as six blanks and a 7 for the other counters.
    if (counter == kSuffixCounter) return shared::IntZeroPad(std::to_string(next), 3);
    return shared::IntPadLeft(std::to_string(next), 7);
}

int GetBarCodeNo(State& s, std::string_view prodCode) {
    if (s.cfg.Config3.BarcodeFile() != "1") return 0;
    auto& c = s.core;
    // The seek overwrites RecStr, so the caller's text is set aside and put back before the result
    // is tested, on a miss as well as a hit.
    const std::string kept = c.RecStr;
    const int rc = shared::SeekRecord(c, prodCode, kBarCodeSlot, shared::EmptyKey::Seek);
    const std::string rec = c.RecStr;
    c.RecStr = kept;
    if (rc != 0) return 0;
    return shared::ToInt(shared::FieldAt(rec, shared::schema::pbarcode::CRATEUNITS));
}

}  // namespace pellmar
