// PrintRep300: the e-mailed invoices of report 300 on the PDF printer, one print job per e-mail:
// the job's e-mail command lines alone on its first page, then its invoice or the invoices of a
// head-office group, each with the letterhead, logo and BPAY box of the graphic invoice page.
#include <array>
#include <string>

#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceEngines.h"
#include "pellmar/invoices/InvoiceScreens.h"
#include "platform/forms/Runtime.h"
#include "platform/print/Printer.h"
#include "shared/reports/GraphicPage.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

constexpr int kHeaderLines = 22;  // 1-6 e-mail commands, 7-11 section layouts, 12-22 letterhead
constexpr int kLeastBodyTop = 1600;

bool StartsWith(const std::string& s, std::string_view p) {
    return s.rfind(p, 0) == 0;
}

class Rep300Engine {
  public:
    Rep300Engine(State& s, shared::ReportEnv& env, print::Printer& p)
        : s_(s), env_(env), p_(p), page_(env, p, kLeastBodyTop) {}
    void Run(shared::ReportReader& rd);

  private:
    // Header lines from..22; false when the file ends first.
    bool ReadHeader(shared::ReportReader& rd, int from) {
        for (int i = from; i <= kHeaderLines; ++i)
            if (!rd.Next(head_[static_cast<std::size_t>(i)])) return false;
        return true;
    }
    // The job's command lines as its command block, alone on its first page.
    void CommandPage() {
        std::string block;
        for (int i = 1; i <= 6; ++i) block += head_[static_cast<std::size_t>(i)] + "\r\n";
        p_.SetCurrentX(0);
        p_.SetCurrentY(0);
        p_.PrintCommandBlock(block);
        p_.NewPage();
    }
    bool NextJob(shared::ReportReader& rd);
    void Letterhead() {
        BPAYheading(s_);
        page_.Letterhead(&head_[12]);
    }

    State& s_;
    shared::ReportEnv& env_;
    print::Printer& p_;
    shared::engine::GraphicPage page_;
    std::array<std::string, kHeaderLines + 1> head_;
};

// After "~EndDoc" (or "~NewPage" and "~EndHO"): the next document's header, read from its first
// line, opens a new job after the pause; false when there is no next document.
bool Rep300Engine::NextJob(shared::ReportReader& rd) {
    std::string& first = head_[1];
    if (!rd.Next(first) || !rd.More() || shared::Trim(first).empty()) return false;
    p_.EndDoc();
    ReadHeader(rd, 2);
    s_.Sleep(InvoicePause(s_));
    CommandPage();
    return rd.Next(s_.Rep.CurBpayRef) && rd.More();
}

void Rep300Engine::Run(shared::ReportReader& rd) {
    if (!ReadHeader(rd, 1)) return;
    CommandPage();
    shared::engine::SetStatus(env_, "Printing ..");
    bool pending = true, refDue = true;
    std::string line;
    while (rd.Next(line)) {
        std::string current;
        if (refDue) {
            s_.Rep.CurBpayRef = line;
            refDue = false;
        } else {
            current = line;
        }
        forms::DoEvents(s_.core.Rt);
        // The file's last line is the writer's closing separator: never processed.
        if (s_.CancelFlag || !rd.More()) break;
        if (StartsWith(current, "~EndDoc")) {
            if (!NextJob(rd)) break;
            pending = true;
        } else if (StartsWith(current, "~NewPage")) {
            std::string& first = head_[1];
            if (!rd.Next(first) || !rd.More() || shared::Trim(first).empty()) break;
            if (first == "~EndHO") {
                if (!NextJob(rd)) break;
            } else {
                // The next invoice of the head-office group: same job, its commands unprinted.
                p_.NewPage();
                if (!ReadHeader(rd, 2) || !rd.Next(s_.Rep.CurBpayRef) || !rd.More()) break;
            }
            pending = true;
        }
        if (pending) {
            Letterhead();
            pending = false;
            continue;
        }
        page_.Body(&head_[7], current);
    }
    p_.EndDoc();
}

}  // namespace

void PrintRep300(State& s) {
    shared::ReportEnv env = s.MakeReportEnv();
    print::Printer& p = shared::engine::Current(env);
    p.ResetScale();
    if (!shared::engine::OpenForPrinting(env, s.core.ReportNo)) return;
    s.Rep.LineCount = 0;
    p.SetPrintQuality(shared::engine::Quality(env));
    const std::string font = shared::Trim(s.cfg.Config2.ReportFont());
    p.SetFontName(font.empty() ? "Arial" : font);
    shared::ReportReader rd(s.core.Files);
    Rep300Engine(s, env, p).Run(rd);
    s.core.Files.close(1);
}

}  // namespace pellmar
