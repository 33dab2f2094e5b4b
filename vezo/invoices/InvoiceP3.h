// The fixed-format invoice body: the fortnight as two blocks of seven day columns, the second
// week under its own date row and headings; then the credits, the totals block and the footer.
// Reads product (slot 2), prdprice (3), invprod (4) and credit (8); writes file 1 (report 1).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "vezo/invoices/InvoiceBody.h"

namespace vezo {

class State;
struct InvoiceRun;

// Writes CustRec's body for PeriodFrom..PeriodTo under the page header already written;
// NewRecord is -100 from the second block's heading on (page headers show the second week).
void InvoiceP3(State& s, InvoiceRun& run);

// The date row of the second block: days 8-14 from PeriodFrom as "dd/mm  " (49 characters).
std::string SecondWeekDateRow(const std::string& periodFrom);

// The three heading lines of the second block.
std::vector<std::string> SecondWeekHeading(bool graphic, const std::string& periodFrom,
                                           const std::array<std::string, 8>& dayName,
                                           bool priceHeading, bool noPrices);

// A product line of a block; the graphic line of the second block has no blank between the
// description and the unit price.
std::string FixedFormatLine(bool graphic, bool secondBlock, const std::string& desc,
                            const std::string& unitPrice, const TallyItem& item, bool noPrices);

}  // namespace vezo
