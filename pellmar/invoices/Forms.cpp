// The e-mailed invoices module's forms by name (none yet).
#include "pellmar/invoices/Forms.h"

#include "pellmar/core/State.h"

namespace pellmar {

void RegisterInvoicesForms(State&) {}

}  // namespace pellmar
