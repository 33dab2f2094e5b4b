// The supervisor's own record and counter procedures over the table slots of the shared core.
// Each differs from the main program's procedure of the same name only where its line says;
// the ones that do not differ are the shared ones.
#pragma once

#include <cstdint>
#include <string_view>

#include "shared/records/FixedFiles.h"
#include "shared/records/Tables.h"

namespace keldra {

class State;

// Unlike the main program's: an empty key is sought like any other (no status 1 without a seek).
std::int16_t SeekRecord(State& st, std::string_view key, int slot);

// Unlike the main program's: after an append the table stays on the new record.
std::int16_t WriteRecord(State& st, int slot, std::int32_t recNo);

// Unlike the main program's: tests nothing and shows nothing; a table, index or tag that cannot
// be opened leaves an empty handle in its slot.
void OpenTable(State& st, std::string_view name, int slot, std::string_view tagName, int tagSlot);

// The same as the main program's: the customer search list (40-character lines) from the
// customer table, in the order of the tag on slot 1; with openFlag the table is opened into
// slot 1 with tag CODE in tag slot 1 and closed again.
void LoadCustSearch(State& st, int openFlag);

// The same as the main program's.
using shared::NextNumber;

}  // namespace keldra
