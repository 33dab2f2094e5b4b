// The page counter of invoice report 1: the one routine that counts the lines written and breaks
// the page with the style's page end and a new page header. Writes file 1.
#pragma once

#include <string>
#include <vector>

#include "shared/records/Config.h"
#include "vezo/invoices/InvoiceOptions.h"

namespace vezo {

class State;

// The page-end lines of a style, for a page that has lineCount lines written: "~66" on forms;
// in plain text filler lines of 50 blanks up to line 66 (standard page) or 22, then "~70"; in the
// graphic style an empty line, "# 5Continued next page ..." and "~NewPage".
std::vector<std::string> PageEndLines(const shared::ConfigRecords& cfg, const InvoiceOptions& opt,
                                      int lineCount);

// Makes room for n lines: counts them when they fit in PageLines; otherwise starts the next page
// (for report 1: the page end, InvHeader) and counts them there.
void NPage(State& s, InvoiceRun& run, int n);

// One line into report 1.
void WriteInvoiceLine(State& s, const std::string& line);

}  // namespace vezo
