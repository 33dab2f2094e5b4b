// The forms of the suppliers module, registered by name in State::Forms.
#pragma once

namespace vezo {

class State;

// Registers the suppliers module's forms (a name already registered is replaced).
void RegisterSuppliersForms(State& s);

}  // namespace vezo
