// The document of one customer of the e-mailed invoice run in report file 300.
#pragma once

#include <string>

namespace pellmar {

class State;
struct EmailRun;

// Writes the document of the customer in CustRec for PeriodFrom..PeriodTo into report file 300
// (file 1), then puts PeriodFrom and PeriodTo back to the run's values.
void DoInvoice(State& s, EmailRun& run);

// Whether an address can go into the mail commands of a document: one address with an "@",
// without blanks, quotes, the command delimiters "#_"/"_#" or line breaks.
bool SingleEmailAddress(const std::string& address);

}  // namespace pellmar
