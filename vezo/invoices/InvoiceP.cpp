// The standard invoice body over the shared body mechanics: the sales pass and its product
// lines, the credits pass and its credit lines, the totals block and the footer with the
// invoice's nett sales and the period's penalty interest. Reads product (slot 2), prdprice (3),
// invprod (4) and credit (8); writes file 1.
#include "vezo/invoices/InvoiceP.h"

#include "vezo/core/State.h"
#include "vezo/invoices/InvoiceBody.h"

namespace vezo {

void InvoiceP(State& s, InvoiceRun& run) {
    run.LevyLitresTotal = 0;
    run.LevyValueTotal = 0;
    s.NewRecord = 0;
    BodyTotals t;
    ProductTally tally;
    SalesPass(s, run, tally, t);
    ProductLines(s, run, tally, t);
    CreditsPass(s, run, tally, t);
    CreditLines(s, run, tally, t);
    s.ItemNo = static_cast<int>(tally.Items().size());
    TotalsBlock(s, run, t);
    BodyFooter(s, run, t);
}

}  // namespace vezo
