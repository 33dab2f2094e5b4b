// The standard invoice body: a line per product with its quantities on the seven days of the
// delivery week summed over the period, the credits of the period and the totals block, then
// the footer. Reads product, prdprice, invprod and credit; writes file 1 (report 1).
#pragma once

namespace vezo {

class State;
struct InvoiceRun;

// Writes CustRec's body for PeriodFrom..PeriodTo under the page header already written.
void InvoiceP(State& s, InvoiceRun& run);

}  // namespace vezo
