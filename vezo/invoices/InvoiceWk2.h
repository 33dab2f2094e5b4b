// The weekly invoice body for linked products: the week's product lines in group and code
// order, graphic only, a kilogram product and its gram product on one line; credits, sub total,
// order and docket numbers, totals and footer as the weekly body. Reads product (slot 2),
// prdprice (3), invprod (4), credit (8), ordernum (17), docketno (18) and PBarCode (19); writes
// file 1 (report 1).
#pragma once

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

// The kilogram line with the gram line's quantities added as kilograms (grams / 1000) in each
// day and the total, and the two values summed (only the total with noPrices lines).
std::string MergedLine(const std::string& kgLine, const std::string& gramLine);

// A product's pair marks from PBarCode: "#G" for a kilogram product naming its gram product,
// "#K" for a gram product.
struct LinkMark {
    std::string Mark;        // "#G", "#K" or other
    std::string LinkedProd;  // 4
};

// The printed lines of the sorted entries (group, code, line): a gram product that follows
// its kilogram product goes into the kilogram line; the rest print unchanged. linkOf gives a
// product code's marks.
std::vector<std::string> MergePairs(const std::vector<std::string>& entries,
                                    const std::function<LinkMark(const std::string&)>& linkOf);

}  // namespace vezo
