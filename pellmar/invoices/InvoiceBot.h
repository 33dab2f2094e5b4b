// The footer of an e-mailed invoice: summary, remittance advice, age analysis or amount line,
// and the line that ends the document ("~EndDoc") or joins the next branch invoice ("~NewPage").
#pragma once

namespace pellmar {

class State;
struct EmailRun;

// Unlike the main program's InvoiceBot: no "Payment due by" terms, and the document ends with
// "~EndDoc" (or "~NewPage" before a branch invoice).
// sales: the invoice's sales total (less discount, with tax and penalty interest). For a
// penalty-interest customer PeriodAdj is reduced by PeriodPIR.
void InvoiceBot(State& s, EmailRun& run, double& sales);

}  // namespace pellmar
