// The report-text step: stored text (names, addresses, descriptions typed by users) made fit to
// stand in a report file line, so that it can never start a line of its own, act as an engine's
// print code or hand the PDF printer an e-mail command.
#pragma once

#include <string>
#include <string_view>

namespace shared {

// The text with each control character (line ends, tabs, form feeds) replaced by a blank and
// the e-mail command delimiters "#_" and "_#" taken out.
std::string ReportText(std::string_view text);

// ReportText for the lines of invoice report 1, whose print codes are a tilde and two
// characters anywhere in a line: the tildes are taken out as well. Pad or cut to a field's
// width after this step, so the columns stay.
std::string InvoiceText(std::string_view text);

// ReportText for the lines of the auxiliary program's column reports, where a grave accent opens
// an inline font code and a tilde at a line's start a mark: both are taken out as well.
std::string ColumnText(std::string_view text);

}  // namespace shared
