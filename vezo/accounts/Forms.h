// The forms of the accounts module, registered by name in State::Forms.
#pragma once

namespace vezo {

class State;

// Registers the accounts module's forms (a name already registered is replaced).
void RegisterAccountsForms(State& s);

}  // namespace vezo
