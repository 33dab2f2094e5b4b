// What the period bodies of the e-mailed invoices share: the shared tally passes over a
// customer's period as this program prices them, and the credits with their lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pellmar/invoices/InvoiceTotals.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/invoices/InvoiceTally.h"

namespace pellmar {

class State;
struct EmailRun;

namespace period {

// The rows of the products or credited products are the shared tally's positions.
using Row = shared::invoice::TallyItem;
using shared::invoice::ProductTally;

// Unlike the main program's: always each day priced on its own date (no mid-week option).
// The shared tally passes over CustRec's period PeriodFrom..PeriodTo; the levy and taxable sums
// they move are the body's.
void WithTallyPass(State& s, const EmailRun& run, BodyTotals& t,
                   const std::function<void(shared::invoice::TallyPass&,
                                            shared::invoice::PassSums&)>& f);
// The product record of the code (blank when it is not on file).
std::string ProductRecord(State& s, const std::string& code);
// True when the product's group is one left off.
bool Excluded(const EmailRun& run, const std::string& prod);
// 3 blanks and the quantity in 4; 7 blanks for 0.
std::string DayColumn(long q);
// The credits of the period, one row per product dated with its first credit's delivery date,
// then their lines (graphic). Unlike the main program's credits pass: every row keeps its date.
void Credits(State& s, EmailRun& run, BodyTotals& t);
// The credit lines of the rows under their heading (graphic; gap blanks between the date and the
// quantity), their money taken off the totals.
void WriteCredits(State& s, EmailRun& run, BodyTotals& t, const std::vector<Row>& rows, int gap);

}  // namespace period
}  // namespace pellmar
