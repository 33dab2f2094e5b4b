// Closing tables of the slots.
#include "vezo/core/Slots.h"

#include <algorithm>

#include "platform/xbase/Calls.h"
#include "shared/records/Tables.h"
#include "vezo/core/State.h"

namespace vezo {

// Closes one slot's table, or hands all slots to the shared routine. An empty slot is accepted,
// and clearing the handles keeps a closed table from being used again.
void CloseSlot(State& s, int slot, int tagSlot) {
    auto& c = s.core;
    auto i = static_cast<std::size_t>(slot);
    if (c.DbHandle[i]) xb::d4close(c.DbHandle[i]);
    c.DbHandle[i] = nullptr;
    c.IndexHandle[i] = nullptr;
    if (tagSlot >= 0) c.TagHandle[static_cast<std::size_t>(tagSlot)] = nullptr;
}

void CloseTables(State& s) { shared::CloseTables(s.core); }

}  // namespace vezo
