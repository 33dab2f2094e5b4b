// Page breaks of invoice report 1 and the style choice of the invoice writers. Writes file 1.
#include "vezo/invoices/NPage.h"

#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvHeader.h"

namespace vezo {

// The graphic setting is looked at first, so it wins over the forms setting here. PageEndLines
// asks in the other order: forms first, then graphic.
InvoiceStyle StyleOf(const shared::ConfigRecords& cfg, const InvoiceOptions& opt) {
    if (cfg.Config2.NewInvoiceFormat() == "1") return InvoiceStyle::Graphic;
    if (shared::ToInt(cfg.Config1.UseInvoiceForms()) != 1) return InvoiceStyle::PlainText;
    return opt.LayoutStandardPage() ? InvoiceStyle::FormPosition : InvoiceStyle::FormPlain;
}

std::vector<std::string> PageEndLines(const shared::ConfigRecords& cfg, const InvoiceOptions& opt,
                                      int lineCount) {
    if (cfg.Config1.UseInvoiceForms() != "0") return {"~66"};
    if (cfg.Config2.NewInvoiceFormat() == "1")
        return {"", "# 5Continued next page ...", "~NewPage"};
    std::vector<std::string> out;
    const int last = opt.LayoutStandardPage() ? 66 : 22;
    // Filler runs from the line after the last one written up to last itself: 60 written lines of
    // a standard page get six, 61 to 66. At 66 or above the loop adds nothing and only "~70" is
    // sent.
    for (int k = lineCount + 1; k <= last; ++k) out.push_back(std::string(50, ' '));
    out.push_back("~70");
    return out;
}

void WriteInvoiceLine(State& s, const std::string& line) {
    s.core.Files.print(1, line);
}

void NPage(State& s, InvoiceRun& run, int n) {
    // An exact fit stays on the page: 27 + 3 on a page of 30 does not break.
    if (run.LineCount + n <= run.PageLines) {
        run.LineCount += n;
        return;
    }
    run.PageNo += 1;
    // Other reports leave with PageNo raised but LineCount unchanged.
    if (s.core.ReportNo != 1) return;
    for (const std::string& line : PageEndLines(s.cfg, run.Opt, run.LineCount))
        WriteInvoiceLine(s, line);
    InvHeader(s, run);
    run.LineCount += n;
}

}  // namespace vezo
