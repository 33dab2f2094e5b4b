// The body of a weekly e-mailed invoice: a line per product with its seven days, the credits,
// the sub total, the order and docket numbers, then the closing lines and the footer.
#pragma once

namespace pellmar {

class State;
struct EmailRun;

// Unlike the main program's InvoiceWk: the graphic style only, and each day priced on its own date.
void InvoiceWk(State& s, EmailRun& run);

}  // namespace pellmar
