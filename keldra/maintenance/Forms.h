// The maintenance module's forms, registered by name in State::Forms. The program's
// RegisterForms (keldra/Forms.h) calls this.
#pragma once

namespace keldra {

class State;

// Registers "Util", "DelSales" and "DelPayments" (a name already registered is replaced).
void RegisterMaintenanceForms(State& st);

}  // namespace keldra
