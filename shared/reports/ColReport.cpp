// The column report engine: the page header of each page (firm, title, date and page, the two
// headings; the statements' and the delivery dockets' own headers), each body line cut into the
// layout's columns and right-aligned on its character grid, and the body line codes. Reads the
// report file as file 1.
#include <cmath>
#include <string>

#include "platform/forms/Runtime.h"
#include "platform/os/FileOps.h"
#include "platform/print/Printer.h"
#include "shared/reports/ReportEngines.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {

bool StartsWith(const std::string& s, std::string_view p) {
    return s.rfind(p, 0) == 0;
}

class ColEngine {
  public:
    ColEngine(ReportEnv& env, print::Printer& p) : env_(env), rep_(env.rep), p_(p) {}

    void Run(ReportReader& rd);

  private:
    // Column values of a heading, empty ones included, then a blank to end the line.
    void HeadingColumns(const std::string& h) { engine::PrintHeadingColumns(p_, h, layout_, cw_); }
    void Heading(const std::string& h) { engine::PrintHeading(p_, h, layout_, cw_); }
    void CentredLine(const std::string& text, std::string_view measured) {
        p_.SetCurrentX(engine::Centred(p_, measured));
        p_.Print(text);
    }
    void FirmAndTitleCentred() {
        p_.SetFontSize(16);
        const std::string firm = Trim(env_.config.Config1.FirmName());
        CentredLine(firm, firm);
        p_.SetFontSize(12);
        CentredLine(" " + title_, title_);
    }
    void FirstHeader();
    void ReportHeadings(int docketSize);
    void LaterHeader(const std::string& line);
    void BodyLine(const std::string& line);

    ReportEnv& env_;
    ReportState& rep_;
    print::Printer& p_;
    ReportLayout layout_;
    double cw_ = 1;
    int size_ = 10;
    std::string title_;
    bool dockets_ = false, bpay_ = false, statements_ = false;
};

// The report's own two heading lines under the firm's heading: a docket's centred title (in
// docketSize points) and its column line, or the title and the column headings.
void ColEngine::ReportHeadings(int docketSize) {
    p_.SetFontSize(size_);
    p_.SetFontBold(true);
    p_.SetCurrentY(p_.CurrentY() + 100);
    const std::string& h1 = rep_.RepHead[3];
    const std::string& h2 = rep_.RepHead[4];
    if (dockets_) {
        if (!bpay_) {
            p_.SetFontSize(docketSize);
            CentredLine(" " + h1, h1);
            p_.SetFontSize(size_);
            p_.SetFontBold(true);
            p_.Print("        " + h2);
            p_.SetFontBold(false);
        }
    } else {
        Heading(h1);
        HeadingColumns(h2);
    }
    p_.SetCurrentY(p_.CurrentY() + 100);
}

void ColEngine::FirstHeader() {
    const Config1Rec& c1 = env_.config.Config1;
    const Config2Rec& c2 = env_.config.Config2;
    p_.SetFontSize(12);
    p_.SetFontBold(true);
    p_.Print(" ");
    if (dockets_) {
        if (!bpay_) FirmAndTitleCentred();
    } else {
        if (c2.ShowPrimaryTitle() == "1") {
            p_.SetFontSize(7);
            p_.Print("  " + c2.PrimaryTitle());
            p_.SetFontSize(12);
        }
        if (!statements_) {
            p_.Print("  " + c1.FirmName());
            p_.Print(" " + title_);
            p_.SetFontBold(false);
            p_.Print(" Date of Printing: " + engine::DateDmy(env_) + "  (" + engine::TimeHm(env_) +
                     ")     Page: " + engine::Signed(p_.Page()));
        }
    }
    ReportHeadings(12);
}

void ColEngine::LaterHeader(const std::string& line) {
    const Config1Rec& c1 = env_.config.Config1;
    p_.SetFontSize(12);
    p_.SetFontBold(true);
    if (dockets_) {
        if (!bpay_) FirmAndTitleCentred();
    } else if (statements_) {
        if (StartsWith(line, "NeNewPage")) {
            rep_.PageNo = 1;
        } else {
            ++rep_.PageNo;
            p_.SetFontSize(10);
            p_.SetFontBold(true);
            p_.Print("  Statement continued                  Page " + std::to_string(rep_.PageNo));
            p_.Print("     Date" + std::string(115, ' ') + "DR " + std::string(20, ' ') + "CR" +
                     std::string(15, ' ') + "BALANCE ");
        }
    } else {
        p_.Print("  " + c1.FirmName());
        p_.Print(" " + title_);
        p_.SetFontBold(false);
        p_.Print(" Date of Printing: " + engine::DateDmy(env_) +
                 "   Page: " + engine::Signed(p_.Page()));
    }
    ReportHeadings(16);
    p_.SetFontBold(false);
}

void ColEngine::BodyLine(const std::string& whole) {
    if (StartsWith(whole, "NeNewPage") || StartsWith(whole, "OnePerPage")) return;
    std::string line = whole;
    const bool bold = StartsWith(line, "^b");
    if (bold) {
        p_.SetFontBold(true);
        line = line.substr(2);
    }
    engine::PrintBodyLine(p_, line, layout_, cw_, !rep_.ShowZeros.empty());
    if (bold) p_.SetFontBold(false);
}

void ColEngine::Run(ReportReader& rd) {
    p_.SetPrintQuality(engine::Quality(env_));
    const std::string font = Trim(env_.config.Config2.ReportFont());
    p_.SetFontName(font.empty() ? "Arial" : font);
    for (int i = 1; i <= 4; ++i) rd.Next(rep_.RepHead[static_cast<std::size_t>(i)]);
    title_ = rep_.RepHead[2];
    engine::SetStatus(env_, "Printing .." + title_);
    layout_ = ParseLayout(rep_.RepHead[1]);
    size_ = layout_.fontCode + 1;
    rep_.FontCode = static_cast<std::int16_t>(size_);
    cw_ = engine::CharWidth(p_, layout_);
    const int reportNo = env_.core.ReportNo;
    dockets_ = reportNo == 43;
    bpay_ = dockets_ && title_.rfind("BPAY", 0) == 0;
    statements_ = reportNo == 3 && engine::Ticked(env_, "CustTran", "Check1", 2);

    std::string line;
    bool have = rd.Next(line);
    // A report that opens with a PDF block (statements as e-mailed) starts its first job as
    // every later one: with the block, on a page of its own. The header before it would stand
    // alone on a page the customer receives.
    if (have && line == "PDFinstructions")
        p_.SetFontSize(size_);
    else
        FirstHeader();
    p_.SetFontBold(false);
    bool afterDocket = false;
    while (have) {
        if (!afterDocket && StartsWith(line, "^^^")) {
            PrintBpayBlock(env_, line);
            have = rd.Next(line);
            afterDocket = true;
            continue;
        }
        afterDocket = false;
        if (line == "PDFinstructions") {
            std::string block;
            std::string part;
            for (int i = 0; i < 8 && rd.Next(part); ++i) block += part + "\r\n";
            p_.PrintCommandBlock(block);
            // The statement follows on a page of its own; at the end of the file none is due.
            if (rd.More()) p_.NewPage();
            have = rd.Next(line);
            continue;
        }
        if (line == "EndDoc") {
            p_.EndDoc();
            // Each job is a statement of its own: its pages count from 1.
            rep_.PageNo = 1;
            have = rd.Next(line);
            continue;
        }
        const bool forced = StartsWith(line, "OnePerPage") || StartsWith(line, "NeNewPage");
        if (p_.ScaleHeight() < p_.CurrentY() + 300 || forced) {
            forms::DoEvents(env_.core.Rt);
            if (rep_.CancelFlag) break;
            if (rd.More()) {
                if (line != "NeNewPage2") p_.NewPage();
                LaterHeader(line);
            }
        }
        BodyLine(line);
        have = rd.Next(line);
    }
    p_.EndDoc();
}

}  // namespace

void PrintColReport(ReportEnv& env) {
    if (!engine::OpenForPrinting(env, env.core.ReportNo)) return;
    print::Printer& p = engine::Current(env);
    ReportReader rd(env.core.Files);
    ColEngine(env, p).Run(rd);
    env.core.Files.close(1);
}

}  // namespace shared
