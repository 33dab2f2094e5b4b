// The forms of the auxiliary program's credit control that other forms open by name.
#pragma once

namespace pellmar {

class State;

// Registers the module's forms (a name already registered is replaced).
void RegisterCreditForms(State& s);

}  // namespace pellmar
