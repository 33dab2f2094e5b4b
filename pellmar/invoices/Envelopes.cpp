// PrintGraphInvoices of the auxiliary program: the statement envelopes of report 101 (and
// report 1), one after another at the envelope's height from where the job began, on a main
// layout and, from each "@" line, on a second one for the summary part.
#include <cmath>
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceEngines.h"
#include "pellmar/invoices/InvoiceScreens.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/print/Printer.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

constexpr double kTwipsPerMm = 57;

bool StartsWith(const std::string& s, std::string_view p) {
    return s.rfind(p, 0) == 0;
}

class EnvelopeEngine {
  public:
    EnvelopeEngine(State& s, shared::ReportEnv& env, print::Printer& p, double formHeight)
        : s_(s), env_(env), p_(p), formHeight_(formHeight) {}
    void Run(shared::ReportReader& rd);

  private:
    void Layout(const std::string& line) {
        layout_ = shared::ParseLayout(line);
        s_.Rep.FontCode = static_cast<std::int16_t>(layout_.fontCode + 1);
        p_.SetFontSize(s_.Rep.FontCode);
        cw_ = shared::engine::CharWidth(p_, layout_);
    }
    // The printer goes on to a new page when a line would pass the printable height.
    void RoomForLine() {
        if (p_.CurrentY() + p_.TextHeight("X") > p_.ScaleHeight()) p_.NewPage();
    }
    void ColumnLine(const std::string& line);

    State& s_;
    shared::ReportEnv& env_;
    print::Printer& p_;
    double formHeight_;
    std::string head_[5];
    shared::ReportLayout layout_;
    double cw_ = 1;
};

void EnvelopeEngine::ColumnLine(const std::string& line) {
    RoomForLine();
    for (const auto& c : layout_.columns) {
        const std::string v = shared::ColumnValue(line, c);
        if (v.empty() || v == "0" || v == "0.00") continue;
        p_.SetCurrentX(static_cast<double>(c.start + c.width - static_cast<int>(v.size())) * cw_);
        p_.PrintOnLine(v);
    }
    p_.Print(" ");
}

void EnvelopeEngine::Run(shared::ReportReader& rd) {
    for (int i = 1; i <= 4; ++i) rd.Next(head_[i]);
    // The header lines are the engine's own; RepHead is left as it is.
    shared::engine::SetStatus(env_, "Printing .." + head_[2]);
    Layout(head_[1]);
    double formTop = std::round(p_.CurrentY());
    std::string line;
    while (rd.Next(line)) {
        forms::DoEvents(s_.core.Rt);
        // The file's last line is the writer's closing "~NewPage": never printed.
        if (s_.CancelFlag || !rd.More()) break;
        if (StartsWith(line, "~NewPage")) {
            // Still on the page this envelope began on: the next one follows at the form
            // height; past a page end it follows on the new page as the stationery runs on.
            const double next = p_.CurrentY() >= formTop
                                    ? formTop + formHeight_
                                    : formHeight_ - (p_.ScaleHeight() - formTop);
            p_.SetCurrentY(next);
            formTop = next;
            Layout(head_[1]);
            if (!rd.Next(line) || !rd.More()) break;
        }
        if (StartsWith(line, "@")) {
            Layout(head_[2]);
            line.clear();
        }
        const bool bold = StartsWith(line, "^b");
        if (bold) line = line.substr(2);
        p_.SetFontBold(bold);
        if (StartsWith(line, "#")) {
            const std::string text = shared::engine::Mid(line, 5);
            RoomForLine();
            p_.SetCurrentX(cw_ * shared::ToInt(shared::engine::Mid(line, 2, 3)));
            if (StartsWith(text, "Statement")) {
                p_.SetFontSize(12);
                p_.Print(text);
                p_.SetFontSize(10);
            } else {
                p_.Print(text);
            }
            continue;
        }
        ColumnLine(line);
    }
    p_.EndDoc();
}

}  // namespace

void PrintGraphInvoices(State& s) {
    shared::ReportEnv env = s.MakeReportEnv();
    print::Printer& p = shared::engine::Current(env);
    p.ResetScale();
    const double formHeight = std::round(shared::NumVal(EnvelopeHeightText(s)) * kTwipsPerMm);
    if (!shared::engine::OpenForPrinting(env, s.core.ReportNo)) return;
    if (formHeight <= 0) {
        // Every envelope would print over the one before.
        s.core.Files.close(1);
        forms::MsgBox(s.core.Rt, "Type the height of the envelope in mm before printing!",
                      forms::vbOKOnly);
        return;
    }
    s.Rep.LineCount = 0;
    p.SetPrintQuality(shared::engine::Quality(env));
    const std::string font = shared::Trim(s.cfg.Config2.ReportFont());
    p.SetFontName(font.empty() ? "Arial" : font);
    shared::ReportReader rd(s.core.Files);
    EnvelopeEngine(s, env, p, formHeight).Run(rd);
    s.core.Files.close(1);
}

}  // namespace pellmar
