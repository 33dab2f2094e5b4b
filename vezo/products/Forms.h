// The forms of the products module, registered by name in State::Forms.
#pragma once

namespace vezo {

class State;

// Registers the products module's forms (a name already registered is replaced).
void RegisterProductsForms(State& s);

}  // namespace vezo
