// The forms of the auxiliary program's e-mailed invoices that other forms open by name.
#pragma once

namespace pellmar {

class State;

// Registers the module's forms (a name already registered is replaced).
void RegisterInvoicesForms(State& s);

}  // namespace pellmar
