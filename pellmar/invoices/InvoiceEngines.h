// The auxiliary program's print engines of its invoice screens, which its print dialog calls:
// the e-mailed invoices of report 300 to the PDF printer one print job per e-mail, and the
// statement envelopes of report 101 (and report 1) in the graphic format; and the heading lines
// that the alternate invoices of report 89 carry at the top of every page.
#pragma once

namespace pellmar {

class State;

// Report 300: per document 22 header lines (six e-mail command lines, five section layouts,
// eleven letterhead lines), the BPAY reference line and the body; "~EndDoc", or "~NewPage"
// followed by "~EndHO", ends a print job, "~NewPage" alone starts the next invoice of the same
// job. Each job starts with its command lines alone on a page (the PDF printer's command
// block); the pause of the e-mailed-invoice screen is waited between two jobs. The file's last
// line is never printed; a blank first header line ends the run.
void PrintRep300(State& s);

// Unlike the main program's PrintGraphInvoices (a graphic invoice a page): report 101 (or 1) as
// statement envelopes one after another at the height of the alternate-invoice screen's
// "Height (mm)" box x 57 twips, on the main layout (header line 1) and from an "@" line on the
// second (header line 2); "^b" bold, "#ccc" positioned lines (a "Statement" heading at 12
// points, the rest of the envelope at 10), other lines in columns.
void PrintGraphInvoices(State& s);

// Writes to file 1 the heading lines of an alternate invoice page for the customer of CustRec,
// PeriodFrom..PeriodTo and page Rep.PageNo, with the column engine's grave-accent font codes.
void AltInvHead(State& s);

}  // namespace pellmar
