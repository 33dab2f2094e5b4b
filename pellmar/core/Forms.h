// The forms of the auxiliary program's core that other forms open by name.
#pragma once

namespace pellmar {

class State;

// Registers "CustSrch".
void RegisterCoreForms(State& s);

}  // namespace pellmar
