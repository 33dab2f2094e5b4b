// The body of a weekly e-mailed invoice: a line per product with its seven days, the credits,
// the sub total, the order and docket numbers, then the closing lines and the footer.
#pragma once

namespace pellmar {

class State;
struct EmailRun;

// Unlike the main program's InvoiceWk: the graphic style only, and each day priced on its own date.
// With GroupOrder set the linked-products body (InvoiceWk2) writes it.
void InvoiceWk(State& s, EmailRun& run);

// The weekly body; linked: the linked-products layout and its merged kilogram and gram lines.
void WeeklyBody(State& s, EmailRun& run, bool linked);

}  // namespace pellmar
