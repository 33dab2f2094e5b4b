// The document of one customer of the e-mailed invoice run in report file 300.
#pragma once

#include <string>

namespace pellmar {

class State;
struct EmailRun;

// Writes the document of the customer in CustRec for PeriodFrom..PeriodTo into report file 300
// (file 1). False when no document is written: only the weekly invoice of an ordinary customer
// is made so far (not a contra account's, a head office's, a monthly or fortnightly one).
bool DoInvoice(State& s, EmailRun& run);

// Whether an address can go into the mail commands of a document: one address with an "@",
// without blanks, quotes, the command delimiters "#_"/"_#" or line breaks.
bool SingleEmailAddress(const std::string& address);

}  // namespace pellmar
