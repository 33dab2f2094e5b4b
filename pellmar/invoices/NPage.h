// The page break of an e-mailed invoice and two small pieces the bodies share: the
// penalty-interest lines and the unit price with tax and levy.
#pragma once

#include <string>

namespace pellmar {

class State;
struct EmailRun;

// Unlike the main program's NPage: only the graphic break (the run refuses the other styles).
// Counts n lines on the page; when they do not fit in PageLines, ends the page ("Continued
// next page ..." and "~NewPage") and writes the next page's header first.
void NPage(State& s, EmailRun& run, int n);
// The penalty-interest line and the three trading-terms lines (four lines, counted).
void DoPIRcust(State& s, EmailRun& run);
// ProdRec = the product's unit price with tax and levy on PeriodTo, as text.
void GetUnitPrice(State& s, const std::string& prodCode, int priceSlot);

}  // namespace pellmar
