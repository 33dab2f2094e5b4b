// The period bodies of the e-mailed invoices: the standard body of a month or fortnight, the
// selected-days body and the fixed-format body of a fortnight.
#pragma once

namespace pellmar {

class State;
struct EmailRun;

// Unlike the main program's InvoiceP: always priced day by day, every credited product kept,
// excluded groups in both styles and the graphic sub total.
// One line per product with its day quantities summed over the weeks of PeriodFrom..PeriodTo,
// the credits of the period, then the closing lines and the footer.
void InvoiceP(State& s, EmailRun& run);

// Unlike the main program's InvoiceP2: 0 to 3 picked days from List1(4), graphic description
// and credits.
// Columns 1-3 the picked days of the first week, 5-7 those of the later weeks; the other days
// count only in the total.
void InvoiceP2(State& s, EmailRun& run);

// Unlike the main program's InvoiceP3: later-week records of one product share a row in the
// second section, its lines keep the blank after the description, NewRecord goes back to 0 at
// the footer, always graphic.
// The first week's products under the header, then a second section with its own dates and
// headings for the later weeks; NewRecord is -100 from the second section's heading on, so that
// a page break there dates the header with the second week.
void InvoiceP3(State& s, EmailRun& run);

}  // namespace pellmar
