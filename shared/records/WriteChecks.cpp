// The checked table access of a save: the failure's table and reason, read from the slot and
// the engine.
#include "shared/records/WriteChecks.h"

#include <filesystem>

#include "platform/xbase/Engine.h"
#include "shared/records/Core.h"

namespace shared {

namespace {
// Turns a bad status from the table engine into a WriteFailed exception. Checked passes zero and
// positive statuses through and throws on a negative one, while CheckStored throws on anything but
// 0; both have FailureOf build the exception. SeekForWrite and StoreRecord run SeekRecord and
// WriteRecord and hand the status to these checks.
std::string Text(const std::string& table, const std::string& reason, const std::string& message) {
    return message.empty() ? "Could not write " + table + " (" + reason + ")" : message;
}
}  // namespace

// The base class is built before the members, so Text still reads table and reason whole; the
// moves into table_ and reason_ come after.
WriteFailed::WriteFailed(std::string table, std::string reason, const std::string& message)
    : std::runtime_error(Text(table, reason, message)),
      table_(std::move(table)),
      reason_(std::move(reason)) {}

WriteFailed FailureOf(const Core& core, int slot, int rc, const std::string& message) {
    // A slot outside 0 to kSlots - 1 must not index DbHandle; it is treated like a slot with no
    // table and named by its number.
    const xb::Table* db =
        slot >= 0 && slot < kSlots ? core.DbHandle[static_cast<std::size_t>(slot)] : nullptr;
    std::string table = db ? std::filesystem::path(db->path()).stem().string()
                           : "table slot " + std::to_string(slot);
    std::string reason;
    // The engine's text is taken only when its last error equals rc, since otherwise it would
    // describe some other failure. With rc -5 and another last error the reason is "status -5".
    if (!db)
        reason = "no table open";
    else if (core.CbHandle && core.CbHandle->error() == rc && !core.CbHandle->errorText().empty())
        reason = core.CbHandle->errorText();
    else
        reason = "status " + std::to_string(rc);
    return WriteFailed(std::move(table), std::move(reason), message);
}

int Checked(const Core& core, int slot, int rc) {
    if (rc < 0) throw FailureOf(core, slot, rc);
    return rc;
}

void CheckStored(const Core& core, int slot, int rc) {
    if (rc != 0) throw FailureOf(core, slot, rc);
}

std::int16_t SeekForWrite(Core& core, std::string_view key, int slot, EmptyKey emptyKey) {
    const std::int16_t rc = SeekRecord(core, key, slot, emptyKey);
    Checked(core, slot, rc);
    return rc;
}

void StoreRecord(Core& core, int slot, std::int32_t recNo, AfterAppend after) {
    CheckStored(core, slot, WriteRecord(core, slot, recNo, after));
}

}  // namespace shared
