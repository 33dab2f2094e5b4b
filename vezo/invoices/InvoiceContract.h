// InvoiceContract: the body of a contra account's invoice with charge-back on: product by
// product what its contract customers were delivered in the period, valued at schedule 0 without
// discounts (crates, units, amount, G.S.T., total), the Cartage line, the tax, levy and taxable
// lines at the foot of the page, and the footer. Reads product (slot 2), prdprice (3), invprod (4,
// tags INVCONC on tag slot 15 and INVCON on 21; CCODE on 12 selected after), creditor (13) and
// contract (14) through the contract pricing and the levy rate file; writes file 1.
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
