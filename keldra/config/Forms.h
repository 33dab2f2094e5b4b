// The configuration module's forms that the menu opens, registered by name in State::Forms. The
// state registers them when it is made; the program's RegisterForms (keldra/Forms.h) calls this
// and each other module's registration.
#pragma once

namespace keldra {

class State;

// Registers the configuration module's forms (a name already registered is replaced).
void RegisterConfigForms(State& st);

}  // namespace keldra
