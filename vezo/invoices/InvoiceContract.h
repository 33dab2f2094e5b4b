// InvoiceContract: the body of a contra account's invoice with charge-back on: the products of
// its contract lines valued at schedule 0 (crates, units, amount, G.S.T., total), the Cartage
// line, the tax, levy and taxable lines at the page's foot, then the footer. Reads product (slot
// 2), prdprice (3), invprod (4; INVCONC, INVCON, then CCODE selected), creditor (13), contract (14)
// and the levy rate file; writes file 1.
#pragma once

#include <string>

#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// One product line: supplier code, description, unit price (8), crates, units and total
// quantity, amount, G.S.T., line total and the tax mark, on the charge-back body columns.
std::string ContractProductLine(const std::string& suppNum, const std::string& desc,
                                const std::string& unitPrice, long crates, long units, long total,
                                double amount, double tax);

// Writes the body of contra account n (1-5) for PeriodFrom..PeriodTo and calls the footer with
// the products' amounts and taxes plus cartage and its G.S.T. The contract lines are read from
// the week holding PeriodFrom; only the days within the period count.
void InvoiceContract(State& s, InvoiceRun& run, int n);

}  // namespace vezo
