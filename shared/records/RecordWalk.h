// Walking a slot's records in its selected tag: from the first record at or after a key, while
// each one is accepted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/xbase/Calls.h"
#include "platform/xbase/ReadStretch.h"
#include "shared/records/Core.h"
#include "shared/records/Tables.h"

namespace shared {

// Hands each accepted record string to each; the walk ends at the first record not accepted or
// at the end of the tag, and leaves the last engine status in RetCode. A slot with no table
// walks nothing. The walk is one read stretch (each must not wait for the user).
template <class Accept, class Each>
void WalkFrom(Core& core, int slot, const std::string& key, Accept accept, Each each) {
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    if (!t) return;
    const xb::ReadStretch stretch;
    int rc = xb::d4seek(t, key);
    while (rc == 0 || rc == xb::kAfter) {
        const std::string rec = ReadRecord(core, slot);
        if (!accept(rec)) break;
        each(rec);
        rc = xb::d4skip(t, 1);
    }
    core.RetCode = static_cast<std::int16_t>(rc);
}

}  // namespace shared
