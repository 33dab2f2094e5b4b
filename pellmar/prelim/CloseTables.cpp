// Closing every open table.
#include "pellmar/prelim/CloseTables.h"

#include <algorithm>
#include <cstdint>

#include "pellmar/core/State.h"
#include "platform/xbase/Calls.h"

namespace pellmar {

// Closes the tables through the shared code base handle and then clears each slot array, so no
// later test finds a handle already closed.
void CloseTables(State& s) {
    shared::Core& c = s.core;
    c.RetCode = static_cast<std::int16_t>(xb::code4close(c.CbHandle));
    c.DbHandle.fill(nullptr);
    c.IndexHandle.fill(nullptr);
    std::fill(c.TagHandle.begin(), c.TagHandle.end(), nullptr);
    c.CurTag = nullptr;
}

}  // namespace pellmar
