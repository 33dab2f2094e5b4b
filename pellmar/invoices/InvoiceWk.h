// The body of a weekly e-mailed invoice: a line per product with its seven days, the credits,
// the sub total, the order and docket numbers, then the closing lines and the footer.
#pragma once

namespace pellmar {

class State;
struct EmailRun;

void InvoiceWk(State& s, EmailRun& run);

}  // namespace pellmar
