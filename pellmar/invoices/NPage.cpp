// The e-mailed invoice's page break, penalty-interest lines and unit price.
#include "pellmar/invoices/NPage.h"

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceHead.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "shared/text/TextHelpers.h"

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
    const std::string prefix = "# 3";
    NPage(s, run, 4);
    shared::Core& c = s.core;
    if (s.PeriodPIR != 0)
        c.Files.print(
            1, " Penalty Interest" + std::string(74, ' ') + shared::FormatMoney(s.PeriodPIR, 8));
    else
        c.Files.print(1, "   ");
    const std::string terms = run.CustTermsCode != 0
                                  ? " " + std::to_string(run.CustTermsCode * 7) + " days nett"
                                  : "C.O.D.";
    c.Files.print(1, prefix + " Trading terms " + terms + ". If the account is not paid within " +
                         " " + std::to_string(run.CustGraceCode * 7) + " days");
    c.Files.print(
        1, prefix + " interest will be charged on the outstanding balance as prescribed under");
    c.Files.print(1, prefix + " the Penalty Interest Rates Act, until Paid.");
}

void GetUnitPrice(State& s, const std::string& prodCode, int priceSlot) {
    GetPrice(s, prodCode, s.PeriodTo, priceSlot);
    const shared::PricingValues& p = s.Pricing;
    s.ProdRec = shared::DecimalText(p.UnitPrice * p.TaxRate + p.UnitPrice +
                                    p.LevyRate * p.LevyLitres / 100);
}

}  // namespace pellmar
