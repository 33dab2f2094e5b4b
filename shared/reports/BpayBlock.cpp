// The docket head of a column report line "^^^reference^centre^right 1^right 2": the BPAY box
// with the biller code and the customer's reference (when "bpay.jpg" is in the data folder), the
// firm's name, the docket's texts, "TAX INVOICE", the ABN and the telephone number.
#include <cmath>

#include "platform/print/Printer.h"
#include "shared/reports/ReportEngines.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace shared {

// The column report engine leaves the firm and title out of a BPAY docket's header, and this block
// draws them instead. It works downward from the current height and leaves the printer where the
// body lines go on.
void PrintBpayBlock(ReportEnv& env, const std::string& line) {
    print::Printer& p = engine::Current(env);
    const std::string rest = line.size() > 3 ? line.substr(3) : std::string();
    std::string fields[4];
    std::size_t at = 0;
    // The fourth field takes the whole remainder, further carets included. When the line runs out
    // early, at is set past the end and the later fields stay empty: "^^^123^Smith" fills two.
    // Without the size test, substr would throw there.
    for (int i = 0; i < 4; ++i) {
        const std::size_t sep = i < 3 ? rest.find('^', at) : std::string::npos;
        if (sep == std::string::npos) {
            fields[i] = at <= rest.size() ? rest.substr(at) : std::string();
            at = rest.size() + 1;
        } else {
            fields[i] = rest.substr(at, sep - at);
            at = sep + 1;
        }
    }
    // Kept even when there is no picture to print it on.
    env.rep.CurBpayRef = fields[0];

    p.SetFontBold(true);
    p.SetFontSize(12);
    const double top = std::round(p.CurrentY());
    const std::string bpay = engine::DataFile(env, "bpay.jpg");
    if (!bpay.empty()) {
        p.PaintPicture(bpay, 228, top + 50, 3000, 1200);
        p.SetCurrentX(2800);
        p.SetCurrentY(top + 100);
        p.Print(env.config.Config3.BpayBiller());
        p.SetCurrentX(1900);
        p.SetCurrentY(top + 450);
        p.Print(fields[0]);
    }
    // Set the font before calling this, since the text prints in whatever font is current.
    auto centred = [&](const std::string& text, double y) {
        p.SetCurrentY(y);
        p.SetCurrentX(engine::Centred(p, text));
        p.Print(text);
    };
    p.SetFontSize(15);
    centred(Trim(env.config.Config1.FirmName()), top);
    p.SetFontSize(12);
    p.SetFontBold(false);
    centred(fields[1], top + 300);
    const double right = p.ScaleWidth() * 2 / 3 + 300;
    p.SetCurrentX(right);
    p.SetCurrentY(top);
    p.Print(fields[2]);
    p.SetCurrentX(right);
    p.SetCurrentY(top + 300);
    p.Print(fields[3]);
    p.SetFontSize(14);
    p.SetFontBold(true);
    centred("TAX INVOICE", top + 560);
    p.SetFontSize(12);
    centred("ABN " + env.config.Config2.FirmAbn(), top + 900);
    p.SetCurrentX(100);
    p.SetCurrentY(top + 1100);
    p.Print("Telephone " + env.config.Config1.FirmPhone());
    p.SetFontBold(false);
    // Body lines expect the layout's font size, which the engine stored in FontCode.
    p.SetFontSize(env.rep.FontCode);
    // The picture ends at top + 50 + 1200, so the body starts 100 below it, whether or not it was
    // painted.
    p.SetCurrentY(top + 1350);
}

}  // namespace shared
