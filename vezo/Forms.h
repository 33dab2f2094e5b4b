// Every form of the main program, registered by name in State::Forms: main.cpp and the tests
// call RegisterForms once on a new state. Each module registers its own forms.
#pragma once

namespace vezo {

class State;

// Registers the forms of the core and of every module (a name already registered is replaced).
void RegisterForms(State& s);

}  // namespace vezo
