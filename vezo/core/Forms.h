// The forms of the core module, registered by name in State::Forms. The program's RegisterForms
// (vezo/Forms.h) calls this and each module's own registration.
#pragma once

namespace vezo {

class State;

// Registers the core module's forms (a name already registered is replaced).
void RegisterCoreForms(State& s);

}  // namespace vezo
