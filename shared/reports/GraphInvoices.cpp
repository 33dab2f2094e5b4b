// The graphic invoice engine: each document of the report file (five section layouts, eleven
// letterhead slots, the BPAY reference, then its body) on a page of its own, with the BPAY box,
// the letterhead and the logo, and the body sections on their column layouts (GraphicPage).
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/print/Printer.h"
#include "shared/reports/GraphicPage.h"
#include "shared/reports/ReportEngines.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {
constexpr double kRow = 228;  // a letterhead row, 4 mm

// The BPAY picture's place and size, and how far the biller code keeps inside it.
constexpr double kBpayLeft = 228, kBpayTop = 100, kBpayWidth = 3000, kBpayHeight = 1200;
constexpr double kBpayInset = 100;

bool StartsWith(const std::string& s, std::string_view p) {
    return s.rfind(p, 0) == 0;
}

// The text as far as it fits between x and the printable area's right edge; trailing blanks
// count for nothing, and a text that fits is printed as it is.
std::string Fitting(const print::Printer& p, double x, const std::string& text) {
    std::string shown = RTrim(text);
    if (x + p.TextWidth(shown) <= p.ScaleWidth()) return text;
    while (!shown.empty() && x + p.TextWidth(shown) > p.ScaleWidth()) shown.pop_back();
    return shown;
}
}  // namespace

void BPAYheading(ReportEnv& env) {
    BPAYheading(env, "Invoice");
}

void BPAYheading(ReportEnv& env, std::string_view form) {
    ReportState& rep = env.rep;
    const Config3Rec& c3 = env.config.Config3;
    const std::string bpay = engine::DataFile(env, "bpay.jpg");
    if (!engine::Ticked(env, form, "Check1", 16) || c3.BpayOn() != "1" ||
        Trim(c3.BpayBiller()).empty() || Trim(rep.CurBpayRef).empty() || bpay.empty()) {
        rep.BpayRows = 0;
        return;
    }
    print::Printer& p = engine::Current(env);
    rep.BpayRows = 5;
    p.SetFontBold(true);
    p.SetFontSize(12);
    p.PaintPicture(bpay, kBpayLeft, kBpayTop, kBpayWidth, kBpayHeight);
    // The code at (2950, 150) would stand on the picture's top edge and run past its right
    // edge: it keeps an inset from both.
    const std::string biller = c3.BpayBiller();
    p.SetCurrentX(std::min(2950.0, kBpayLeft + kBpayWidth - kBpayInset - p.TextWidth(biller)));
    p.SetCurrentY(std::max(150.0, kBpayTop + kBpayInset));
    p.Print(biller);
    p.SetCurrentX(2000), p.SetCurrentY(500);
    p.Print(rep.CurBpayRef);
    p.SetFontBold(false);
    p.SetFontSize(9);
    p.SetCurrentX(4000), p.SetCurrentY(200);
    p.Print("Telephone and Internet Banking - BPAY");
    p.SetCurrentX(4000);
    p.Print("Call your bank, credit union or building society to make this payment from your");
    p.SetCurrentX(4000);
    p.PrintOnLine("cheque, savings or credit card account.    ");
    p.SetFontUnderline(true);
    p.Print(rep.BpayWebAddress);
    p.SetFontUnderline(false);
}

namespace engine {

void GraphicPage::Letterhead(const std::string* lines) {
    const double bpay = env_.rep.BpayRows * kRow;
    for (int s = 1; s <= 11; ++s) {
        double base = 0;
        if (s <= 2) {
            p_.SetFontSize(13), p_.SetFontBold(true);
        } else {
            p_.SetFontBold(false), p_.SetFontSize(10);
            base = 30;
        }
        const std::string& slot = lines[s - 1];
        if (engine::Mid(slot, 1, 1) != "1") continue;
        const int align = ToInt(engine::Mid(slot, 2, 1));
        const int row = ToInt(engine::Mid(slot, 3, 2));
        const std::string text = engine::Mid(slot, 5);
        if (Trim(text) == "LOGO") {
            const std::string logo = engine::DataFile(env_, "logo.jpg");
            if (logo.empty()) continue;
            const double x = align == 1 ? std::round(p_.ScaleWidth() / 2 - 750) : base + row * kRow;
            if (align >= 0 && align <= 2) p_.PaintPicture(logo, x, 100 + bpay, 1500, 1500);
            continue;
        }
        p_.SetCurrentY(base + row * kRow + bpay);
        double x = 0;
        if (align == 0) {
            x = 200;
        } else if (align == 2) {
            // From 8180, or ending at the right edge when it would pass it.
            x = std::max(0.0, std::min(8180.0, p_.ScaleWidth() - p_.TextWidth(RTrim(text))));
        } else if (align == 1) {
            x = engine::Centred(p_, text);
        } else {
            continue;
        }
        p_.SetCurrentX(x);
        p_.Print(Fitting(p_, x, text));
    }
}

void GraphicPage::Section(const std::string& layout) {
    layout_ = ParseLayout(layout);
    env_.rep.FontCode = static_cast<std::int16_t>(layout_.fontCode + 1);
    p_.SetFontSize(env_.rep.FontCode);
    const long width = std::lround(p_.ScaleWidth());
    cw_ = static_cast<double>(layout_.lineWidth > 0 ? width / layout_.lineWidth : width);
}

void GraphicPage::Body(const std::string* layouts, std::string line) {
    if (StartsWith(line, "~TO")) {
        const int top = ToInt(env_.config.Config3.InvoiceBodyTop());
        p_.SetCurrentY((top >= minBodyTop_ ? top : 2000) + env_.rep.BpayRows * kRow);
        return Section(layouts[0]);
    }
    if (StartsWith(line, "~BO")) {
        p_.SetCurrentY(p_.CurrentY() + 100);
        return Section(layouts[1]);
    }
    if (StartsWith(line, "~SU")) return Section(layouts[2]);
    if (StartsWith(line, "~RE")) return Section(layouts[3]);
    if (StartsWith(line, "~AG")) return Section(layouts[4]);
    const bool bold = StartsWith(line, "~b");
    if (bold) {
        p_.SetFontBold(true);
        line = line.substr(2);
    }
    if (StartsWith(line, "#")) {
        // A positioned line longer than the room to the right edge (a rule of underscores)
        // stops at the edge.
        const double x = ToInt(engine::Mid(line, 2, 2)) * cw_;
        line = line.substr(0, 3) + Fitting(p_, x, engine::Mid(line, 4));
    }
    engine::PrintBodyLine(p_, line, layout_, cw_, false);
    if (bold) p_.SetFontBold(false);
}

}  // namespace engine

namespace {

class GraphEngine {
  public:
    GraphEngine(ReportEnv& env, print::Printer& p)
        : env_(env), rep_(env.rep), p_(p), page_(env, p, 1000) {}
    bool ReadSlots(ReportReader& rd, int from) {
        for (int i = from; i <= 16; ++i)
            if (!rd.Next(slots_[static_cast<std::size_t>(i)])) return false;
        return true;
    }
    void Run(ReportReader& rd);

  private:
    void Header() {
        BPAYheading(env_);
        page_.Letterhead(&slots_[6]);
    }
    void Body(const std::string& line) { page_.Body(&slots_[1], line); }

    ReportEnv& env_;
    ReportState& rep_;
    print::Printer& p_;
    engine::GraphicPage page_;
    std::array<std::string, 17> slots_;
};

void GraphEngine::Run(ReportReader& rd) {
    if (!ReadSlots(rd, 1)) return;
    engine::SetStatus(env_, "Printing ..");
    bool headerDue = true, refDue = true;
    std::string line;
    while (rd.Next(line)) {
        std::string current;
        if (refDue) {
            rep_.CurBpayRef = line;
            refDue = false;
        } else {
            current = line;
        }
        forms::DoEvents(env_.core.Rt);
        if (rep_.CancelFlag) break;
        if (StartsWith(current, "~NewPage")) {
            if (!rd.More()) break;
            rd.Next(slots_[1]);
            // A file that ends after the next document's first line has no next document.
            if (Trim(slots_[1]).empty() || !rd.More()) break;
            p_.NewPage();
            if (!ReadSlots(rd, 2) || !rd.More()) break;
            rd.Next(rep_.CurBpayRef);
            if (!rd.More()) break;
            headerDue = true;
        }
        if (headerDue) {
            Header();
            headerDue = false;
            continue;
        }
        Body(current);
    }
    p_.EndDoc();
}

}  // namespace

void PrintGraphInvoices(ReportEnv& env) {
    print::Printer& p = engine::Current(env);
    p.ResetScale();
    if (!engine::OpenForPrinting(env, env.core.ReportNo)) return;
    os::FileTable& files = env.core.Files;
    p.SetPrintQuality(engine::Quality(env));
    const std::string font = Trim(env.config.Config2.ReportFont());
    p.SetFontName(font.empty() ? "Arial" : font);
    ReportReader rd(files);
    GraphEngine(env, p).Run(rd);
    files.close(1);
}

}  // namespace shared
