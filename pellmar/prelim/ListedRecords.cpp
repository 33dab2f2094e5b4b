// The update of a bulk-adjust list over the records it was filled from (ListedRecords.h).
#include "pellmar/prelim/ListedRecords.h"

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/LoadStamp.h"
#include "shared/records/Tables.h"

namespace pellmar {

ListedWrite WriteListed(shared::Core& c, int slot, const ListedRecords& listed,
                        const std::vector<std::pair<std::string, std::string>>& lines) {
    xb::Table* db = c.DbHandle[static_cast<std::size_t>(slot)];
    if (!db) return ListedWrite::Done;
    // First every merge, then the writes: a clash anywhere writes nothing.
    std::vector<std::pair<std::int32_t, std::string>> writes;
    for (const auto& [code, mine] : lines) {
        const auto was = listed.find(code);
        if (was == listed.end()) continue;
        if (shared::SeekRecord(c, code, slot, shared::EmptyKey::Seek) != 0) continue;
        const std::string now = shared::ReadRecord(c, slot);
        if (now.empty() || now[0] == '*' || now.substr(1, code.size()) != code)
            continue;  // no longer on file
        const shared::RecordMerge m = shared::MergeRecord(*db, was->second, now, mine);
        if (!m.Clean()) return ListedWrite::Changed;
        if (m.rec != now) writes.emplace_back(static_cast<std::int32_t>(xb::d4recNoLow(db)), m.rec);
    }
    for (const auto& [recNo, rec] : writes) {
        c.RecStr = rec;
        if (shared::WriteRecord(c, slot, recNo) != 0) return ListedWrite::Failed;
    }
    return ListedWrite::Done;
}

}  // namespace pellmar
