// The e-mailed invoice's page break, penalty-interest lines and unit price.
#include "pellmar/invoices/NPage.h"

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceHead.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "shared/invoices/InvoiceLines.h"

namespace pellmar {

void NPage(State& s, EmailRun& run, int n) {
    if (run.LineCount + n > run.PageLines) {
        ++run.PageNo;
        // The run refuses the text-invoice styles, so the break is always the graphic one.
        s.core.Files.print(1, "");
        s.core.Files.print(1, "# 5Continued next page ...");
        s.core.Files.print(1, "~NewPage");
        InvoiceHead(s, run);
    }
    run.LineCount += n;
}

void DoPIRcust(State& s, EmailRun& run) {
    NPage(s, run, 4);
    for (const std::string& line :
         shared::invoice::PirLines(true, s.PeriodPIR, run.CustTermsCode, run.CustGraceCode))
        s.core.Files.print(1, line);
}

void GetUnitPrice(State& s, const std::string& prodCode, int priceSlot) {
    GetPrice(s, prodCode, s.PeriodTo, priceSlot);
    s.ProdRec = shared::invoice::UnitPriceWithTax(s.Pricing);
}

}  // namespace pellmar
