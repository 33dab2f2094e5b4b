// The e-mailed invoices module's forms by name (none yet), and its print engines, which the
// program's print dialog calls for reports 300, 1 and 101.
#include "pellmar/invoices/Forms.h"

#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceEngines.h"

namespace pellmar {

void RegisterInvoicesForms(State& s) {
    s.PrintRep300 = PrintRep300;
    s.PrintGraphInvoices = PrintGraphInvoices;
}

}  // namespace pellmar
