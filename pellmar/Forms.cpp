// The program's form registration over its modules.
#include "pellmar/Forms.h"

#include "pellmar/core/Forms.h"
#include "pellmar/credit/Forms.h"
#include "pellmar/invoices/Forms.h"
#include "pellmar/prelim/Forms.h"
#include "pellmar/processors/Forms.h"
#include "pellmar/reports/Forms.h"

namespace pellmar {

// Each module adds its own entries to the State passed in, so a form can be opened by name only
// once this has run.
void RegisterForms(State& s) {
    RegisterCoreForms(s);
    RegisterPrelimForms(s);
    RegisterCreditForms(s);
    RegisterProcessorsForms(s);
    RegisterInvoicesForms(s);
    RegisterReportsForms(s);
}

}  // namespace pellmar
