// The e-mailed invoices module's forms by name (PDFinvoice, AltInvoice), and its print engines, which the
// program's print dialog calls for reports 300, 1 and 101.
#include "pellmar/invoices/Forms.h"

#include "pellmar/core/State.h"
#include "pellmar/invoices/AltInvoice.h"
#include "pellmar/invoices/InvoiceEngines.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "platform/forms/Constants.h"

namespace pellmar {

void RegisterInvoicesForms(State& s) {
    s.Forms["PDFinvoice"] = [](State& st) {
        PDFinvoice form(st);
        form.Show(forms::vbModal);
    };
    s.Forms["AltInvoice"] = [](State& st) {
        AltInvoice form(st);
        form.Show(forms::vbModal);
    };
    s.PrintRep300 = PrintRep300;
    s.PrintGraphInvoices = PrintGraphInvoices;
}

}  // namespace pellmar
