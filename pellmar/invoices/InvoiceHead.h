// The page header of an e-mailed invoice in report file 300: the PDF printer's six e-mail
// command lines, the five section layouts, the eleven letterhead lines, the BPAY reference, the
// address section ("~TO") and the body heading ("~BODY").
#pragma once

#include <string>

namespace pellmar {

class State;
struct EmailRun;

// Unlike the main program's InvoiceHead: the six e-mail command lines first (a 23-line block)
// and the e-mailed invoices' section layouts.
// Writes the header of page run.PageNo for the customer of CustRec to file 1; on page 1 the
// period figures of the footer are worked out (GetContraFigs for a contra account, else
// GetPeriodFigs). PageLines becomes "Products per Page" (30 when 0), LineCount 0.
void InvoiceHead(State& s, EmailRun& run);

// The contra account index (1-5) of the customer of CustRec, 0 when it is none.
int IsContra(const State& s);

}  // namespace pellmar
