// Every form of the supervisor program, registered by name in State::Forms: main.cpp and the
// tests call RegisterForms once on a new state. Each module registers its own forms.
#pragma once

namespace keldra {

class State;

// Registers the forms of the configuration and maintenance modules (a name already registered
// is replaced).
void RegisterForms(State& st);

}  // namespace keldra
