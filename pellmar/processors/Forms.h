// The forms of the auxiliary program's processor interfaces that other forms open by name.
#pragma once

namespace pellmar {

class State;

// Registers the module's forms (a name already registered is replaced).
void RegisterProcessorsForms(State& s);

}  // namespace pellmar
