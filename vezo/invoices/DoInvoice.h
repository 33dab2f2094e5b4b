// The documents of one customer in invoice report 1: the page length, the documents by account
// kind and period kind with their bodies, the head-office summary of the branches and the
// contra account's charges document. Reads customer (slot 1), invprod (slot 4) and the tables
// of the period figures; reads ContrAc.txt; writes file 1.
#pragma once

#include <string>
#include <vector>

#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// Writes CustRec's documents. PeriodFrom and PeriodTo, CustRec and the walk's tag (tag slot 4)
// on the customer table are as they were on entry when it returns.
void DoInvoice(State& s, InvoiceRun& run);

// The page length of a customer's documents: 46 or 14 lines on forms (standard page or not),
// else the products per page entry (30 when it reads 0).
int InvoicePageLines(const State& s, const InvoiceRun& run);

}  // namespace vezo
