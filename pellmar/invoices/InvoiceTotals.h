// The running totals of an e-mailed invoice body, the sub total and the closing lines at the
// foot of the last page, which end with the footer.
#pragma once

#include "shared/invoices/InvoiceTally.h"

namespace pellmar {

class State;
struct EmailRun;

struct BodyTotals {
    double Sales = 0, Disc = 0, Tax = 0, Taxable = 0, NonTax = 0, LevyLitres = 0, LevyValue = 0;

    // A product line's sales, discount and tax added; a credit line's taken off.
    void Add(const shared::invoice::TallyItem& row);
    void Subtract(const shared::invoice::TallyItem& row);
};

// The sub total after the credit lines, when ShowSubTotal is "1".
void SubTotal(State& s, EmailRun& run, const BodyTotals& t);
// Unlike the main program's weekly totals: the lines needed add nothing of their own for the
// supply note (one less when it is left off), and the discount line is counted with NPage(1).
// The discount, tax, levy and taxable-sales lines ending on the page's last line, the
// penalty-interest lines, then the footer with the invoice total.
void ClosingLines(State& s, EmailRun& run, const BodyTotals& t);

}  // namespace pellmar
