// The supervisor's forms that its menu opens, registered by name in State::Forms. The state
// registers them when it is made; a later form adds its line here the same way.
#pragma once

namespace keldra {

class State;

// Registers the supervisor's forms (a name already registered is replaced).
void RegisterForms(State& st);

}  // namespace keldra
