// The forms of the invoices module, registered by name in State::Forms.
#pragma once

namespace vezo {

class State;

// Registers the invoices module's forms (a name already registered is replaced).
void RegisterInvoicesForms(State& s);

}  // namespace vezo
