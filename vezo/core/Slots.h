// Closing tables of the main program's slots: one slot (a form or procedure closing its own
// table) or all of them (a form closing everything it opened).
#pragma once

namespace vezo {

class State;

// Closes the table on slot and empties its table and index slots; tagSlot, when 0 or above, is
// emptied too.
void CloseSlot(State& s, int slot, int tagSlot = -1);
// Closes every open table and empties every slot.
void CloseTables(State& s);

}  // namespace vezo
