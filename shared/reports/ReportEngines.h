// The print engines of the four report dialects. Each prints the report file of ReportNo and
// the user (text invoices: always report 1) on the current printer, reads it as file 1 and
// closes it, and shows "You must produce a report before it can be printed!!" when it is
// missing. The print dialog calls one of them once per copy.
#pragma once

#include <string>
#include <string_view>

#include "shared/reports/ReportState.h"

namespace shared {

// Column reports: page headers, columns on the layout's character grid, and the body codes
// ("^^^" docket heads, "PDFinstructions" blocks, "EndDoc", "NeNewPage", "OnePerPage", "^b", "#").
void PrintColReport(ReportEnv& env);
// The docket head of a "^^^" line: BPAY box, firm, centre and right texts, "TAX INVOICE", ABN
// and telephone; leaves the position 1350 twips below its top, bold off, the body size.
void PrintBpayBlock(ReportEnv& env, const std::string& line);
// Plain reports (97, 99): Courier New, a fixed number of lines a page.
void PrintPlainReport(ReportEnv& env);
// Invoices in the code, position or bold-marker text style.
void PrintTextInvoices(ReportEnv& env);
// Graphic invoices: letterhead, logo, BPAY box and body sections, one page per document.
void PrintGraphInvoices(ReportEnv& env);
// Draws the graphic invoice's BPAY box when all its conditions hold (BpayRows 5), else sets
// BpayRows to 0.
void BPAYheading(ReportEnv& env);
// The same with the "Print BPAY Heading" box (Check1(16)) of the named form.
void BPAYheading(ReportEnv& env, std::string_view form);

}  // namespace shared
