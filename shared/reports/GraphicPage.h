// One document's page of a graphic invoice as the graphic engines of both programs draw it: the
// letterhead and logo below the BPAY box's rows, and the body's sections on their column
// layouts. Nothing is drawn past the printable area's right edge: a right-aligned letterhead
// item that would pass it ends at the edge, and a line's characters that would still pass it
// are left off.
#pragma once

#include <string>

#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportState.h"

namespace print {
class Printer;
}

namespace shared::engine {

class GraphicPage {
  public:
    // minBodyTop: the least InvoiceBodyTop (configuration record 3) taken as the top of the
    // body; a smaller value puts it at 2000 twips.
    GraphicPage(ReportEnv& env, print::Printer& p, int minBodyTop)
        : env_(env), p_(p), minBodyTop_(minBodyTop) {}

    // The eleven letterhead lines (print flag "1", alignment 0 left / 1 centred / 2 right, a
    // two-digit row of 228 twips, the text; "LOGO" draws "logo.jpg"), the first two at 13
    // points bold, the others at 10 points 30 twips lower, all moved down rep.BpayRows rows.
    void Letterhead(const std::string* lines);

    // One body line: "~TO" (body top), "~BO" (100 twips down), "~SU", "~RE", "~AG" switch to
    // that section's layout from layouts[0..4] (FontCode its code + 1, the font size) and print
    // nothing; "~b" prints the rest bold; a "#cc" line is its text at column cc; any other is a
    // column line.
    void Body(const std::string* layouts, std::string line);

  private:
    void Section(const std::string& layout);

    ReportEnv& env_;
    print::Printer& p_;
    int minBodyTop_;
    ReportLayout layout_;
    double cw_ = 1;
};

}  // namespace shared::engine
