// The forms of the general ledger module, registered by name in State::Forms.
#pragma once

namespace vezo {

class State;

// Registers the ledger module's forms (a name already registered is replaced).
void RegisterLedgerForms(State& s);

}  // namespace vezo
