// The auxiliary program's form registration over its modules.
#pragma once

namespace pellmar {

class State;

// Registers every form of the program in State::Forms by its form name.
void RegisterForms(State& s);

}  // namespace pellmar
