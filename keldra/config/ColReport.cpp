// The supervisor's column engine: one short page header on every page, the columns on the
// layout's character grid, and its body line codes ("NeNewPage", "^b", "#", the grave-accent
// font codes and "~" mark lines). Reads the report file as file 1.
#include <cmath>
#include <string>

#include "keldra/config/Printing.h"
#include "keldra/config/State.h"
#include "platform/forms/Runtime.h"
#include "platform/print/Printer.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

namespace {

using shared::ToInt;
using shared::engine::Mid;

bool StartsWith(const std::string& s, std::string_view p) {
    return s.rfind(p, 0) == 0;
}

class Engine {
  public:
    Engine(State& st, shared::ReportEnv& env, print::Printer& p) : st_(st), env_(env), p_(p) {}
    void Run(shared::ReportReader& rd);

  private:
    void Header();
    void Columns(const std::string& line, bool body);
    void FontCodeLine(const std::string& line);
    void BodyLine(const std::string& line);

    State& st_;
    shared::ReportEnv& env_;
    print::Printer& p_;
    shared::ReportLayout layout_;
    double cw_ = 1;
    int size_ = 10;
    std::string title_;
};

// The column values of a line at their places; a body line skips empty values and zeros.
void Engine::Columns(const std::string& line, bool body) {
    for (const auto& c : layout_.columns) {
        const std::string v = shared::ColumnValue(line, c);
        if (body && (v.empty() || v == "0" || v == "0.00")) continue;
        p_.SetCurrentX(static_cast<double>(c.start + c.width - static_cast<int>(v.size())) * cw_);
        p_.PrintOnLine(v);
    }
    p_.Print(" ");
}

void Engine::Header() {
    const auto& rep = st_.Rep;
    p_.SetFontSize(12);
    p_.SetFontBold(true);
    p_.Print("  " + st_.Config.Config1.FirmName());
    p_.Print(" " + title_);
    p_.SetFontBold(false);
    p_.SetFontSize(size_);
    p_.SetFontBold(true);
    p_.SetCurrentY(p_.CurrentY() + 100);
    const std::string& h1 = rep.RepHead[3];
    if (StartsWith(h1, "#")) {
        p_.SetCurrentX(ToInt(Mid(h1, 2, 2)) * cw_);
        p_.Print(Mid(h1, 4));
    } else {
        Columns(h1, false);
    }
    Columns(rep.RepHead[4], false);
    p_.SetCurrentY(p_.CurrentY() + 100);
    p_.SetFontBold(false);
}

// A grave accent, bold flag, italic flag, size (2), position in twips (5), a grave accent, then
// the text; the text may hold a further code. A piece of exactly 9 characters is right-aligned
// in its 9 character places (the last piece of the line by 0.8 of the difference).
void Engine::FontCodeLine(const std::string& line) {
    std::string code = line.substr(0, 11);
    std::string rest = line.size() > 11 ? line.substr(11) : std::string();
    bool first = true;
    for (;;) {
        if (first) {
            if (Mid(code, 2, 1) == "b") p_.SetFontBold(true);
        } else {
            p_.SetFontBold(Mid(code, 2, 1) == "b");
        }
        if (Mid(code, 3, 1) == "i") p_.SetFontItalic(true);
        p_.SetFontSize(ToInt(Mid(code, 4, 2)));
        const double x = ToInt(Mid(code, 6, 5));
        p_.SetCurrentX(x);
        first = false;
        const auto next = rest.find('`');
        if (next == std::string::npos) break;
        std::string part = rest.substr(0, next);
        if (part.size() == 9) {
            const std::string t = shared::Trim(part);
            p_.SetCurrentX(x + static_cast<double>(9 - static_cast<int>(t.size())) * cw_);
            part = t;
        }
        p_.PrintOnLine(part);
        code = rest.substr(next, 11);
        rest = rest.size() > next + 11 ? rest.substr(next + 11) : std::string();
    }
    if (rest.size() == 9) {
        const std::string t = shared::Trim(rest);
        p_.SetCurrentX(p_.CurrentX() +
                       0.8 * static_cast<double>(9 - static_cast<int>(t.size())) * cw_);
        rest = t;
    }
    p_.Print(rest);
}

void Engine::BodyLine(const std::string& line) {
    bool reset = true;
    if (line == "NeNewPage") {
    } else if (StartsWith(line, "^b")) {
        p_.SetFontBold(true);
        p_.SetCurrentY(p_.CurrentY() + 30);
        Columns(line.substr(2), true);
        p_.SetFontBold(false);
        reset = false;
    } else if (StartsWith(line, "#")) {
        p_.SetCurrentX(ToInt(Mid(line, 2, 2)) * cw_);
        p_.Print(Mid(line, 4));
    } else if (StartsWith(line, "`")) {
        FontCodeLine(line);
    } else if (StartsWith(line, "~")) {
        p_.SetFontName("Wingdings");
        p_.PrintOnLine(std::string(1, static_cast<char>(35)));
        p_.SetFontName("Arial");
        p_.Print(line.substr(1));
    } else {
        p_.SetCurrentY(p_.CurrentY() + 30);
        Columns(line, true);
        reset = false;
    }
    if (reset) {
        p_.SetFontSize(size_);
        p_.SetFontBold(false);
        p_.SetFontItalic(false);
    }
}

void Engine::Run(shared::ReportReader& rd) {
    shared::ReportState& rep = st_.Rep;
    p_.SetPrintQuality(shared::engine::Quality(env_));
    p_.SetFontName("Arial");
    for (int i = 1; i <= 4; ++i) rd.Next(rep.RepHead[static_cast<std::size_t>(i)]);
    title_ = rep.RepHead[2];
    shared::engine::SetStatus(env_, "Printing .." + title_);
    layout_ = shared::ParseLayout(rep.RepHead[1]);
    size_ = layout_.fontCode + 1;
    rep.FontCode = static_cast<std::int16_t>(size_);
    const long width = std::lround(p_.ScaleWidth());
    cw_ = static_cast<double>(layout_.lineWidth > 0 ? width / layout_.lineWidth : width);

    Header();
    std::string line;
    while (rd.Next(line)) {
        if (p_.ScaleHeight() < p_.CurrentY() + 300 || line == "NeNewPage") {
            forms::DoEvents(st_.Rt);
            if (rep.CancelFlag) break;
            p_.NewPage();
            Header();
        }
        BodyLine(line);
    }
    p_.EndDoc();
}

}  // namespace

void PrintColReport(State& st) {
    shared::ReportEnv env = st.ReportEnv();
    shared::Core& core = st.core();
    if (!shared::engine::OpenForPrinting(env, core.ReportNo)) return;
    // The report printer, unless the user chose the printer in the system printer dialog.
    print::Printers& printers = st.Printers;
    if (st.Config.Config3.PrinterDialog() != "1") {
        const int pos = st.Config.ReportPrinterPosition();
        if (pos >= 0 && pos < printers.Count()) printers.SetCurrent(pos);
    }
    print::Printer& p = shared::engine::Current(env);
    shared::ReportReader rd(core.Files);
    Engine(st, env, p).Run(rd);
    core.Files.close(1);
}

}  // namespace keldra
