// The forms of the sales module, registered by name in State::Forms.
#pragma once

namespace vezo {

class State;

// Registers the sales module's forms (a name already registered is replaced).
void RegisterSalesForms(State& s);

}  // namespace vezo
