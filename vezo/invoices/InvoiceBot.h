// InvoiceBot: the close of a graphic invoice or statement: "~SUMMARY" (brought forward,
// payments, nett sales, adjustment, balance or invoice total, terms), "~REMITTANCE" with the
// bank details when asked, "~AGE" with the age analysis, and "~NewPage". Reads cmessage (slot 15,
// tag CODE: the customer's permanent message) and creditor (slot 13, tag CODE); writes file 1.
#pragma once

#include <string>
#include <vector>

#include "shared/records/Config.h"
#include "vezo/invoices/InvFooter.h"
#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// This period's charges: NettTotal + PeriodAdj - PeriodPIR (PeriodAdj as fetched).
double InvoiceTotal(const FooterFacts& f);

// The graphic footer lines; PeriodAdj as shown (a penalty-interest customer's interest taken
// off) goes back into shownAdj. Totals and balances pass Round5c.
std::vector<std::string> GraphicFooterLines(const shared::ConfigRecords& cfg,
                                            const InvoiceOptions& opt, const FooterFacts& f,
                                            double* shownAdj = nullptr);

// Writes the graphic footer of CustRec's document. For a penalty-interest customer PeriodAdj
// stays reduced by PeriodPIR.
void InvoiceBot(State& s, InvoiceRun& run, double& nettTotal);

}  // namespace vezo
