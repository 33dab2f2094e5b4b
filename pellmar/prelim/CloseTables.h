// Closing every open table of the auxiliary program's slots, as a form does when it unloads.
#pragma once

namespace pellmar {

class State;

// Closes every open table and empties every table, index and tag slot.
void CloseTables(State& s);

}  // namespace pellmar
