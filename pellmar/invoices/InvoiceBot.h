// The footer of an e-mailed invoice: summary, remittance advice, age analysis or amount line,
// and the line that ends the document ("~EndDoc") or joins the next branch invoice ("~NewPage").
#pragma once

namespace pellmar {

class State;
struct EmailRun;

// sales: the invoice's sales total (less discount, with tax and penalty interest). For a
// penalty-interest customer PeriodAdj is reduced by PeriodPIR.
void InvoiceBot(State& s, EmailRun& run, double& sales);

}  // namespace pellmar
