// The document of one customer of the e-mailed invoice run.
#include "pellmar/invoices/DoInvoice.h"

#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceHead.h"
#include "pellmar/invoices/InvoiceWk.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "shared/reports/EmailBlock.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

bool SingleEmailAddress(const std::string& address) {
    if (address != shared::Trim(address) || !shared::SingleEmailAddress(address)) return false;
    if (address.find("#_") != std::string::npos || address.find("_#") != std::string::npos)
        return false;
    for (const char ch : address)
        if (ch == '"' || ch == '\'' || static_cast<unsigned char>(ch) < 32) return false;
    return true;
}

bool DoInvoice(State& s, EmailRun& run) {
    run.PageLines = shared::ToInt(run.ProductsPerPage);
    if (run.PageLines == 0) run.PageLines = 30;
    // The contra, head-office, monthly and fortnightly documents are not written here yet: only
    // the weekly invoice of an ordinary customer.
    if (run.ContraIndex != 0 || run.HeadCount != 0 || run.PeriodKind != 1) return false;
    s.PeriodFrom = run.InvPeriods[1];
    run.BranchPass = 0;
    run.PageNo = 1;
    InvoiceHead(s, run);
    InvoiceWk(s, run);
    return true;
}

}  // namespace pellmar
