// The document of one customer of the e-mailed invoice run in report file 300.
#pragma once

#include <string>

namespace pellmar {

class State;
struct EmailRun;

// The document a customer of the run gets.
enum class InvoiceDocument {
    Contra,           // the delivery-charge invoice of a contra account
    ContraLeftOut,    // a contra account while charge-back is on: made in the main program
    WeeklyStatement,  // a head office's statement of its branches, weekly
    MonthlyStatement,
    Weekly,  // the header and InvoiceWk (InvoiceWk2 in group order)
    Period,  // the header and InvoiceP
    SelectedDays,  // InvoiceP2
    FixedFormat,   // InvoiceP3
};

// The document by contra index (0-5), head-office mode (0, 1 statement, 2 statement and branch
// invoices), PeriodKind (-1 monthly, 1 weekly, 2 fortnightly) and the customer's InvoiceType.
InvoiceDocument DocumentFor(int contraIndex, int headOfficeMode, int periodKind,
                            const std::string& invoiceType, bool chargeBackOn);

// Writes the document of the customer in CustRec for PeriodFrom..PeriodTo into report file 300
// (file 1). False when nothing is written: a contra account while charge-back is on.
bool DoInvoice(State& s, EmailRun& run);

// Whether an address can go into the mail commands of a document: one address with an "@",
// without blanks, quotes, the command delimiters "#_"/"_#" or line breaks.
bool SingleEmailAddress(const std::string& address);

}  // namespace pellmar
