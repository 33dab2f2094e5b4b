// The weekly invoice body for linked products: the week's product lines in group and code
// order, graphic only, a kilogram product and its gram product on one line; credits, sub total,
// order and docket numbers, totals and footer as the weekly body. Reads product (slot 2),
// prdprice (3), invprod (4), credit (8), ordernum (17), docketno (18) and PBarCode (19); writes
// file 1 (report 1).
#pragma once

#include "shared/invoices/InvoiceLines.h"

#include <functional>
#include <string>
#include <vector>

#include "vezo/invoices/InvoiceBody.h"

namespace vezo {

class State;
struct InvoiceRun;

// Writes CustRec's body for the week PeriodFrom..PeriodTo (the weekly body runs it under
// LinkedProductLayout).
void InvoiceWk2(State& s, InvoiceRun& run);

// A product line of the linked layout (110 characters, 100 with noPrices): description,
// unit price, seven 8-character days, the total in 9 and the value.
std::string LinkedProductLine(const std::string& desc, const std::string& unitPrice,
                              const TallyItem& item, bool noPrices);

// The kilogram and gram pairs of the sorted lines, shared with the auxiliary program.
using shared::invoice::LinkMark;
using shared::invoice::MergedLine;
using shared::invoice::MergePairs;

}  // namespace vezo
