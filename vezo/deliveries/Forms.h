// The forms of the deliveries module, registered by name in State::Forms.
#pragma once

namespace vezo {

class State;

// Registers the deliveries module's forms (a name already registered is replaced).
void RegisterDeliveriesForms(State& s);

}  // namespace vezo
