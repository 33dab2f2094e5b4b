// The program's form registration over its modules.
#include "vezo/Forms.h"

#include "vezo/accounts/Forms.h"
#include "vezo/core/Forms.h"
#include "vezo/customers/Forms.h"
#include "vezo/deliveries/Forms.h"
#include "vezo/handheld/Forms.h"
#include "vezo/invoices/Forms.h"
#include "vezo/ledger/Forms.h"
#include "vezo/products/Forms.h"
#include "vezo/reports/Forms.h"
#include "vezo/sales/Forms.h"
#include "vezo/suppliers/Forms.h"

namespace vezo {

// Passes the same state to one module after another, core first. Since a name registered again
// replaces the earlier entry, the order of these calls decides which form wins: a name used by
// both core and invoices ends as the invoices form.
void RegisterForms(State& s) {
    RegisterCoreForms(s);
    RegisterProductsForms(s);
    RegisterCustomersForms(s);
    RegisterSalesForms(s);
    RegisterLedgerForms(s);
    RegisterSuppliersForms(s);
    RegisterDeliveriesForms(s);
    RegisterHandheldForms(s);
    RegisterReportsForms(s);
    RegisterAccountsForms(s);
    RegisterInvoicesForms(s);
}

}  // namespace vezo
