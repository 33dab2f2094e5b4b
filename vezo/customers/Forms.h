// The forms of the customers module, registered by name in State::Forms.
#pragma once

namespace vezo {

class State;

// Registers the customers module's forms (a name already registered is replaced).
void RegisterCustomersForms(State& s);

}  // namespace vezo
