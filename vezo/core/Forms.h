// The forms the menus open, registered by name in State::Forms. main.cpp and the tests call
// RegisterForms once on a new state; each module adds its own forms here the same way.
#pragma once

namespace vezo {

class State;

// Registers the forms of the program's modules (a name already registered is replaced).
void RegisterForms(State& s);

}  // namespace vezo
