// The selected-days invoice body: three chosen days of the delivery week in columns of their
// own for the period's first week and for the later weeks, the other days only in the total;
// then the credits, the totals block and the footer. Reads product (slot 2), prdprice (3),
// invprod (4) and credit (8); writes file 1 (report 1).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "vezo/invoices/InvoiceBody.h"

namespace vezo {

class State;
struct InvoiceRun;

// Writes CustRec's body for PeriodFrom..PeriodTo under the page header already written.
void InvoiceP2(State& s, InvoiceRun& run);

// The first three selected days (1-7) in week order; 0 for a day not chosen.
std::array<int, 3> ChosenDays(const std::vector<int>& selected);

// The tally column (1-7) of day d of a week: the k-th chosen day goes to k in the first week
// (laterWeek false) and to 4 + k in the later weeks; any other day to 4.
int SelectedDayColumn(const std::array<int, 3>& days, int d, bool laterWeek);

// A product line: the plain or graphic description and unit price, the seven 7-character
// slots with slot 4 always blank, the total of all seven columns and the value.
std::string SelectedDaysLine(bool graphic, const std::string& desc, const std::string& unitPrice,
                             const TallyItem& item, bool noPrices);

}  // namespace vezo
