// The forms of the hand-held module, registered by name in State::Forms.
#pragma once

namespace vezo {

class State;

// Registers the hand-held module's forms (a name already registered is replaced).
void RegisterHandheldForms(State& s);

}  // namespace vezo
