// The auxiliary program's column engine: the page header (primary title, firm and title, the two
// headings), body lines on the layout's character grid, and its line codes ("NeNewPage", "^b",
// "#", the grave-accent font codes, "~" mark lines); report 89 (alternate invoices) without page
// headers, with a gap before each line holding "TO :". Reads the report file as file 1.
#include <stdexcept>
#include <string>

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "platform/forms/Runtime.h"
#include "platform/print/Printer.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

using shared::ToInt;
using shared::engine::Mid;

bool StartsWith(const std::string& s, std::string_view p) {
    return s.rfind(p, 0) == 0;
}

class Engine {
  public:
    Engine(State& s, shared::ReportEnv& env, print::Printer& p) : s_(s), env_(env), p_(p) {}
    void Run(shared::ReportReader& rd);

  private:
    void Header(bool first);
    void FontCodeLine(const std::string& line);
    void BodyLine(const std::string& line);

    State& s_;
    shared::ReportEnv& env_;
    print::Printer& p_;
    shared::ReportLayout layout_;
    double cw_ = 1;
    int size_ = 10;
    std::string title_;
};

// The primary title on the first page only, the firm and the title, the two headings.
void Engine::Header(bool first) {
    const shared::ConfigRecords& cfg = s_.cfg;
    const auto& rep = s_.Rep;
    if (first && cfg.Config2.ShowPrimaryTitle() == "1") {
        p_.SetFontSize(7);
        p_.Print("  " + cfg.Config2.PrimaryTitle());
    }
    p_.SetFontBold(true);
    p_.SetFontSize(12);
    p_.Print("  " + cfg.Config1.FirmName());
    p_.Print(" " + title_);
    p_.SetFontBold(false);
    p_.SetFontSize(size_);
    p_.SetFontBold(true);
    p_.SetCurrentY(p_.CurrentY() + 100);
    shared::engine::PrintHeading(p_, rep.RepHead[3], layout_, cw_);
    shared::engine::PrintHeadingColumns(p_, rep.RepHead[4], layout_, cw_);
    p_.SetCurrentY(p_.CurrentY() + 100);
    p_.SetFontBold(false);
}

// A code is 11 characters: a grave accent, the bold flag ("b"), the italic flag ("i"), the size
// (2), the position in twips (5), a grave accent; its text follows. Only a second code is read;
// a third grave accent is text. A text of exactly 9 characters (an amount) stands right-aligned
// in its 9 places: the one before the second code by the whole difference, the last by 0.8 of it.
void Engine::FontCodeLine(const std::string& line) {
    const auto apply = [this](const std::string& code, bool first) {
        if (first) {
            if (Mid(code, 2, 1) == "b") p_.SetFontBold(true);
        } else {
            p_.SetFontBold(Mid(code, 2, 1) == "b");
        }
        if (Mid(code, 3, 1) == "i") p_.SetFontItalic(true);
        p_.SetFontSize(ToInt(Mid(code, 4, 2)));
        p_.SetCurrentX(shared::NumVal(Mid(code, 6, 5)));
    };
    apply(Mid(line, 1, 11), true);
    std::string rest = Mid(line, 12);
    const auto second = rest.find('`');
    if (second != std::string::npos) {
        const std::string before = rest.substr(0, second);
        if (before.size() == 9) {
            const std::string t = shared::Trim(before);
            p_.SetCurrentX(p_.CurrentX() +
                           static_cast<double>(9 - static_cast<int>(t.size())) * cw_);
            p_.PrintOnLine(t);
        } else {
            p_.PrintOnLine(before);
        }
        const std::string code = rest.substr(second, 11);
        apply(code, false);
        rest = rest.size() > second + 11 ? rest.substr(second + 11) : std::string();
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
    if (line == "NeNewPage") {
        // The page break was made before the line: nothing is printed.
    } else if (StartsWith(line, "N") || (StartsWith(line, "^") && !StartsWith(line, "^b"))) {
        shared::engine::PrintColumnLine(p_, line, layout_, cw_, false);
        return;
    } else if (StartsWith(line, "^b")) {
        p_.SetFontBold(true);
        shared::engine::PrintColumnLine(p_, line.substr(2), layout_, cw_, false);
        p_.SetFontBold(false);
        return;
    } else if (StartsWith(line, "#")) {
        p_.SetCurrentX(ToInt(Mid(line, 2, 2)) * cw_);
        p_.Print(Mid(line, 4));
    } else if (StartsWith(line, "`")) {
        FontCodeLine(line);
    } else if (StartsWith(line, "~")) {
        // The mark of Wingdings, then the text in Arial, which stays the font of the job.
        p_.SetFontName("Wingdings");
        p_.PrintOnLine(std::string(1, static_cast<char>(35)));
        p_.SetFontName("Arial");
        p_.Print(line.substr(1));
    } else {
        shared::engine::PrintColumnLine(p_, line, layout_, cw_, false);
        return;
    }
    // A line printed by its code (or a page break) leaves the body font.
    p_.SetFontSize(size_);
    p_.SetFontBold(false);
    p_.SetFontItalic(false);
}

void Engine::Run(shared::ReportReader& rd) {
    shared::ReportState& rep = s_.Rep;
    const bool invoices = s_.core.ReportNo == 89;
    // The gap before each "TO :" line of the alternate invoices, in whole twips.
    const double gap =
        invoices ? static_cast<double>(static_cast<long>(shared::NumVal(s_.ProdRec))) : 0;
    p_.SetPrintQuality(shared::engine::Quality(env_));
    const std::string font = shared::Trim(s_.cfg.Config2.ReportFont());
    p_.SetFontName(font.empty() ? "Arial" : font);
    for (int i = 1; i <= 4; ++i) rd.Next(rep.RepHead[static_cast<std::size_t>(i)]);
    title_ = rep.RepHead[2];
    shared::engine::SetStatus(env_, "Printing .." + title_);
    layout_ = shared::ParseLayout(rep.RepHead[1]);
    // A layout without a line width, or with more than 20 columns, cannot be laid out: the
    // dialog ends the run.
    if (layout_.lineWidth <= 0) throw std::runtime_error("the report's layout has no line width");
    if (layout_.columns.size() == 20 && ToInt(Mid(rep.RepHead[1], 6 + 5 * 20, 3)) != 0)
        throw std::runtime_error("the report's layout has more than 20 columns");
    size_ = layout_.fontCode + 1;
    rep.FontCode = static_cast<std::int16_t>(size_);
    cw_ = shared::engine::CharWidth(p_, layout_);
    p_.SetFontSize(size_);

    if (!invoices) Header(true);
    std::string line;
    while (rd.Next(line)) {
        const bool forced = line == "NeNewPage";
        if (p_.ScaleHeight() < p_.CurrentY() + 300 || forced) {
            forms::DoEvents(s_.core.Rt);
            if (rep.CancelFlag) break;
            p_.NewPage();
            if (!invoices) Header(false);
        }
        if (invoices && line.find("TO :") != std::string::npos) p_.SetCurrentY(p_.CurrentY() + gap);
        BodyLine(line);
    }
    p_.EndDoc();
}

}  // namespace

void PrintColReport(State& s) {
    shared::ReportEnv env = s.MakeReportEnv();
    shared::Core& core = s.core;
    if (!shared::engine::OpenForPrinting(env, core.ReportNo)) return;
    s.Rep.LineCount = 0;
    print::Printer& p = shared::engine::Current(env);
    shared::ReportReader rd(core.Files);
    try {
        Engine(s, env, p).Run(rd);
    } catch (...) {
        core.Files.close(1);
        throw;
    }
    core.Files.close(1);
}

}  // namespace pellmar
