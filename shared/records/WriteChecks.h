// The checked table access of a save: a write the engine refuses, or a seek or walk of a save
// that meets an engine error (a negative status), throws WriteFailed instead of being taken as
// "not on file". The save catches it once around its writes, puts back what it wrote under the
// update lock and tells the user (SaveFailed, shared/postings/SaveFailed.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shared/records/Tables.h"

namespace shared {

class Core;

// A write of a save that did not happen: the table (its file name without the extension), the
// engine's reason, and the text the user is shown (what()): the message given, else
// "Could not write " table " (" reason ")".
class WriteFailed : public std::runtime_error {
  public:
    WriteFailed(std::string table, std::string reason, const std::string& message = {});
    const std::string& Table() const { return table_; }
    const std::string& Reason() const { return reason_; }

  private:
    std::string table_, reason_;
};

// The WriteFailed of status rc on the table of slot: its name and the engine's reason for rc
// (the engine's text when its last error is rc, else the status number); message as above.
WriteFailed FailureOf(const Core& core, int slot, int rc, const std::string& message = {});

// Returns rc when it is not negative, else throws FailureOf(core, slot, rc).
int Checked(const Core& core, int slot, int rc);

// Throws FailureOf(core, slot, rc) unless rc is 0 (a write's status).
void CheckStored(const Core& core, int slot, int rc);

// SeekRecord for a save: 0, 1, 2 or 3 as SeekRecord gives them; a negative status throws.
std::int16_t SeekForWrite(Core& core, std::string_view key, int slot,
                          EmptyKey emptyKey = EmptyKey::Refuse);

// WriteRecord for a save: a record not stored throws.
void StoreRecord(Core& core, int slot, std::int32_t recNo, AfterAppend after = AfterAppend::Top);

}  // namespace shared
