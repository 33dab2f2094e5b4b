// The invoice viewer and the page index it pages through.
#include "shared/reports/RepShow.h"

#include <algorithm>

#include "platform/os/FileOps.h"
#include "shared/records/FixedFiles.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {

// Sizes other than 7 to 10 leave PageLines as it was. CreatePageIndex cuts the report into pages
// of this many lines, so the counts for 7 and 8 must stay equal to those in ShowRepHeader, or
// lines would repeat or go missing between pages.
void SetPageLinesOfFont(ReportState& rep) {
    switch (rep.FontCode) {
        case 7:
            rep.PageLines = 24;
            break;
        case 8:
            rep.PageLines = 20;
            break;
        case 9:
        case 10:
            rep.PageLines = 18;
            break;
        default:
            break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading the report file by lines from a byte position.

void ReportLines::SeekTo(std::int64_t pos) {
    // Positions count from 1, as in the file calls and the index records, so anything lower
    // becomes the first byte.
    pos_ = std::max<std::int64_t>(1, pos);
}

// The last byte lies at the file's length itself, hence "<=". With file 1 closed there is nothing
// more to read.
bool ReportLines::More() const {
    return files_.isOpen(1) && pos_ <= static_cast<std::int64_t>(files_.lof(1));
}

// Joins chunks of up to 512 bytes until a line feed turns up, then leaves the position just behind
// it. From position 1, "AB" with CR and LF gives lf = 3, the line "AB" and the new position 5.
bool ReportLines::Next(std::string& line) {
    line.clear();
    if (!More()) return false;
    const auto len = static_cast<std::int64_t>(files_.lof(1));
    while (pos_ <= len) {
        // The last chunk is cut to what is left: in a file of 600 bytes, position 513 asks for 88.
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(512, len - pos_ + 1));
        const std::string chunk = files_.getBytes(1, pos_, n);
        const std::size_t lf = chunk.find('\n');
        if (lf != std::string::npos) {
            line.append(chunk, 0, lf);
            pos_ += static_cast<std::int64_t>(lf) + 1;
            // Tested on the joined line, not on the chunk, so a carriage return that ended the
            // chunk before is removed too.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        line += chunk;
        pos_ += static_cast<std::int64_t>(chunk.size());
    }
    // The file ended without a line feed. The rest still counts as a line, and the position now
    // lies past the end, so the next call returns false.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// File 1 is the report, file 2 its index of 4-byte records, one position a page. Failures to open
// are left to the caller: OpenedViewerFiles catches os::Error and closes both.
void OpenViewerFiles(ReportEnv& env) {
    os::FileTable& files = env.core.Files;
    files.close(1);
    files.close(2);
    files.open(1, ReportFileName(env, env.core.ReportNo), os::OpenFor::Binary);
    files.open(2, ReportFileName(env, env.core.ReportNo, ".idx"), os::OpenFor::Random, 4);
}

// Gives the byte position where page rec starts. Callers take 0 or less as "no such page", which
// also covers an index that is not open. The value read stays in WorkLong as well.
std::int32_t IndexRecord(ReportEnv& env, int rec) {
    if (rec < 1 || !env.core.Files.isOpen(2)) return 0;
    env.core.WorkLong = env.core.Files.getLong(2, rec);
    return env.core.WorkLong;
}

bool PageFirst(ReportEnv& env) {
    env.rep.PageNo = 1;
    env.rep.ItemNo = 0;
    return true;
}

// The next record is looked up before anything changes, so at the last page both PageNo and ItemNo
// stay as they are.
bool PageNext(ReportEnv& env) {
    ReportState& rep = env.rep;
    if (IndexRecord(env, rep.PageNo + 1) <= 0) return false;
    ++rep.PageNo;
    rep.ItemNo = 0;
    return true;
}

// On page 1 this returns false and keeps ItemNo, so a page moved down by lines is not put back to
// its top.
bool PagePrev(ReportEnv& env) {
    ReportState& rep = env.rep;
    if (rep.PageNo <= 1) return false;
    --rep.PageNo;
    rep.ItemNo = 0;
    return true;
}

// One line down; past the page's last line the next page starts, when there is one.
bool PageLineDown(ReportEnv& env) {
    ReportState& rep = env.rep;
    ++rep.ItemNo;
    if (rep.ItemNo >= rep.PageLines && IndexRecord(env, rep.PageNo + 1) > 0) {
        ++rep.PageNo;
        rep.ItemNo = 0;
    }
    return true;
}

// One line up; above the first line the page before is shown from its line 21.
bool PageLineUp(ReportEnv& env) {
    ReportState& rep = env.rep;
    --rep.ItemNo;
    if (rep.ItemNo < 0) {
        if (rep.PageNo <= 1) {
            rep.ItemNo = 0;
        } else {
            --rep.PageNo;
            rep.ItemNo = 20;
        }
    }
    return true;
}

bool PagesForward(ReportEnv& env, int pages) {
    ReportState& rep = env.rep;
    // Each step needs its own index record, so the move ends at the last page: 10 pages on from
    // page 3 of 7 stops at 7.
    for (int i = 0; i < pages && IndexRecord(env, rep.PageNo + 1) > 0; ++i) ++rep.PageNo;
    rep.ItemNo = 0;
    return true;
}

bool PagesBack(ReportEnv& env, int pages) {
    ReportState& rep = env.rep;
    // Page 1 is the floor: 10 back from page 4 would be -6 and becomes 1.
    rep.PageNo = static_cast<std::int16_t>(std::max(1, rep.PageNo - pages));
    rep.ItemNo = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------
// CreatePageIndex

void CreatePageIndex(ReportEnv& env) {
    ReportState& rep = env.rep;
    const int reportNo = env.core.ReportNo;
    SetPageLinesOfFont(rep);
    // Invoices have 28 lines a page whatever the font, the same count as in ShowInvPage.
    if (reportNo == 1) rep.PageLines = 28;
    // With 0 the counter below would never wrap and the whole report would be a single page.
    const int pageLines = rep.PageLines > 0 ? rep.PageLines : 1;

    os::FileTable& files = env.core.Files;
    const std::string idx = ReportFileName(env, reportNo, ".idx");
    const std::string fil = ReportFileName(env, reportNo);
    if (idx.empty()) return;
    files.close(2);
    // Names that are no files to read or write, or a report larger than the viewer reads: no
    // index, and the viewer names the file.
    try {
        // Opening for output and closing at once empties the index, so no records of an earlier,
        // longer report remain behind the new ones.
        files.open(2, idx, os::OpenFor::Output);
        files.close(2);
        files.open(2, idx, os::OpenFor::Random, 4);
        files.close(1);
        // If the report does not exist, file 1 stays closed, the reads below return false and the
        // index holds just its first record.
        if (os::exists(fil)) files.open(1, fil, os::OpenFor::Binary);
    } catch (const os::Error&) {
        files.close(1);
        files.close(2);
        return;
    }

    ReportLines in(files);
    std::string line;
    // The header has four lines. Three are read here and the loop reads the fourth, so that record
    // 1 points at the first line after the header.
    if (reportNo != 1)
        for (int i = 0; i < 3; ++i) in.Next(line);
    env.core.WorkLong = 1;
    files.putLong(2, 1, env.core.WorkLong);

    const bool graphic = reportNo == 1 && env.config.Config2.NewInvoiceFormat() == "1";
    int k = 0, j = 0;
    bool first = true;
    while (in.Next(line)) {
        // A graphic document's header block, up to its "~TO" line, is no line of a page.
        if (graphic && (line == "~NewPage" || first)) {
            while (in.Next(line))
                if (line.starts_with("~TO")) break;
        }
        first = false;
        if (j == 0) {
            ++k;
            env.core.WorkLong = static_cast<std::int32_t>(in.Pos());
            files.putLong(2, k, env.core.WorkLong);
        }
        j = j + 1 == pageLines ? 0 : j + 1;
    }
    // Both files are closed again because the viewer opens them itself, in other modes, through
    // OpenViewerFiles.
    files.close(2);
    files.close(1);
}

// ---------------------------------------------------------------------------------------------
// What both viewers share

ReportViewer::ReportViewer(ReportEnv& env, const char* name)
    : Form(env.core.Rt, name), env_(env), lines_(env.core.Files) {}

void ReportViewer::SetLook(forms::Color back, forms::Color fore, const forms::StdFont& font,
                           int pageBottom) {
    setBackColor(back);
    setForeColor(fore);
    setFont(font);
    Picture1.Move(0, 0, ScaleWidth(), std::min(pageBottom, ScaleHeight()));
    Picture1.setBorderStyle(0);
    Picture1.setTabStop(false);
    Picture1.setBackColor(back);
    Picture1.setForeColor(fore);
    Picture1.setFont(font);
}

void ReportViewer::Form_Activate() {
    Turn(PageFirst(env_));
}

// The file numbers are shared with CreatePageIndex and the print engines, so both are given back
// here.
void ReportViewer::Form_Unload(int& /*Cancel*/) {
    env_.core.Files.close(2);
    env_.core.Files.close(1);
}

// On false the form has already been unloaded, and the caller must return without using it
// further.
bool ReportViewer::OpenedViewerFiles() {
    try {
        OpenViewerFiles(env_);
        TellReportCut(env_, env_.core.ReportNo);
        return true;
    } catch (const os::Error& e) {
        // A report or index that is no file to read, or a report larger than the viewer reads:
        // named, the report not shown, and the program goes on.
        env_.core.Files.close(1);
        env_.core.Files.close(2);
        MsgBox(FileUnreadText(e));
        Unload();
        return false;
    }
}

void ReportViewer::ReadHeader() {
    lines_.SeekTo(1);
    for (int i = 1; i <= 4; ++i) lines_.Next(env_.rep.RepHead[static_cast<std::size_t>(i)]);
}

// Leaves AutoRedraw on so that the caller can add the headings in the same way; the caller turns
// it off afterwards.
void ReportViewer::DrawTitle(double size) {
    print::RecordingSurface& s = Picture1.surface();
    Picture1.setAutoRedraw(true);
    s.SetFontSize(size);
    s.SetFontBold(true);
    Picture1.Print(env_.rep.RepHead[2]);
    // Bold ends with the title: the date, the headings and the pages are shown in normal weight.
    s.SetFontBold(false);
    Picture1.Print(" Date of Printing: " + engine::DateDmy(env_));
}

// Clears the picture even when the page has no index record, then leaves lines_ at the first line
// to show, ItemNo lines below the page's start.
bool ReportViewer::StartPage() {
    const ReportState& rep = env_.rep;
    const std::int32_t start = IndexRecord(env_, rep.PageNo);
    setCaption("Display");
    // Must come before Cls: the title and headings are drawn once, at loading, with AutoRedraw on,
    // and no page draws them again.
    Picture1.setAutoRedraw(false);
    Picture1.Cls();
    if (start <= 0) return false;
    lines_.SeekTo(start);
    std::string line;
    for (int i = 0; i < rep.ItemNo && lines_.More(); ++i) lines_.Next(line);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The form

namespace {
forms::StdFont ButtonFont() {
    forms::StdFont f;
    f.Name = "Arial";
    f.Size = 9.75;
    return f;
}
}  // namespace

RepShow::RepShow(ReportEnv& env) : ReportViewer(env, "RepShow") {
    setCaption("Display");
    // The buttons along the bottom need an inside 6045 high: the window adds its title bar and
    // borders to that. The width shows an invoice's remittance line ("Amount Remitted $" after
    // 60 blanks) whole.
    Move(0, 0, 12300, 6045);
    setHeight(6045 + (Height() - ScaleHeight()));
    forms::StdFont courier;
    courier.Name = "Courier New";
    courier.Size = 8.25;
    // The picture ends at 5400, where the row of buttons begins.
    SetLook(0x00C0FFFF, 0x00400000, courier, 5400);

    struct B {
        forms::CommandButton& b;
        const char* caption;
        int left, top, width, height;
    };
    for (const B& b :
         {B{Command1, "&Next ", 1560, 5520, 735, 375}, B{Command2, "&Prev", 2400, 5520, 735, 375},
          B{Command4, "&Page 1", 240, 5400, 1095, 495}, B{Command5, "&Down", 3960, 5520, 735, 375},
          B{Command6, "&Up", 4800, 5520, 735, 375}, B{Command7, "&>>", 6240, 5520, 615, 375},
          B{Command8, "&<<", 6960, 5520, 615, 375}, B{Command3, "E&xit", 8400, 5520, 1095, 375}}) {
        b.b.setCaption(b.caption);
        b.b.Move(b.left, b.top, b.width, b.height);
        b.b.setFont(ButtonFont());
    }
    Command1.Click = [this] { Turn(PageNext(env_)); };
    Command2.Click = [this] { Turn(PagePrev(env_)); };
    Command4.Click = [this] { Turn(PageFirst(env_)); };
    Command5.Click = [this] { Turn(PageLineDown(env_)); };
    Command6.Click = [this] { Turn(PageLineUp(env_)); };
    Command7.Click = [this] { Turn(PagesForward(env_, 10)); };
    Command8.Click = [this] { Turn(PagesBack(env_, 10)); };
    Command3.Click = [this] { Unload(); };
}

void RepShow::Form_Load() {
    if (!os::exists(ReportFileName(env_, env_.core.ReportNo))) {
        MsgBox(engine::kNoReport);
        Unload();
        return;
    }
    if (!OpenedViewerFiles()) return;
    // The invoice file has no four-line header, and CreatePageIndex skips none for it either.
    if (env_.core.ReportNo != 1) ShowRepHeader();
}

void RepShow::ShowRepHeader() {
    ReportState& rep = env_.rep;
    ReadHeader();
    rep.FontCode = ToInt(rep.RepHead[1]);
    if (rep.FontCode == 7) rep.PageLines = 24;
    if (rep.FontCode == 8) rep.PageLines = 20;

    DrawTitle(10);
    print::RecordingSurface& s = Picture1.surface();
    s.SetFontSize(rep.FontCode);
    s.SetFontItalic(true);
    Picture1.Print(rep.RepHead[3]);
    Picture1.Print(rep.RepHead[4]);
    // Makes the picture 100 units high, the scale in which ShowRepPage sets its starting height of
    // 16, below the headings.
    Picture1.setScaleHeight(100);
    s.SetFontItalic(false);
    Picture1.setAutoRedraw(false);
}

void RepShow::ShowRepPage() {
    // A page the index does not hold shows nothing.
    if (!StartPage()) return;
    if (env_.core.ReportNo == 1) {
        ShowInvPage();
        return;
    }
    Picture1.setCurrentY(16);
    std::string line;
    // A line starting with "^" loses its first two characters: "^1Total" prints as "Total".
    for (int n = 0; n < env_.rep.PageLines && lines_.Next(line); ++n)
        Picture1.Print(line.starts_with("^") ? engine::Mid(line, 3) : line);
}

void RepShow::ShowInvPage() {
    ReportState& rep = env_.rep;
    // PageLineDown turns the page at PageLines, so it has to be the invoice's count here too.
    rep.PageLines = 28;
    print::RecordingSurface& s = Picture1.surface();
    s.SetFontName("Courier New");
    s.SetFontSize(7.8);
    s.SetFontBold(false);
    const bool graphic = ToInt(env_.config.Config2.NewInvoiceFormat()) != 0;
    Picture1.setCurrentX(0);
    Picture1.setCurrentY(0);
    auto show = [&](const std::string& text, bool bold) {
        s.SetFontBold(bold);
        Picture1.Print(text);
        s.SetFontBold(false);
    };
    std::string line;
    int counted = 0;
    while (counted < 28 && lines_.Next(line)) {
        // After the inner loop, line holds the "~TO" line, which the section test below passes
        // over without counting. A "~NewPage" that ends the file is not read past; it counts as a
        // line that shows nothing.
        if (graphic && line == "~NewPage" && lines_.More()) {
            // The next document's header block is read past up to its "~TO" line.
            while (lines_.Next(line))
                if (line.starts_with("~TO")) break;
        }
        bool shown = false;
        const std::size_t tilde = line.find('~');
        if (tilde != std::string::npos) {
            if (!graphic) {
                // Two digits after the tilde are the style, and the text follows them: "~14Total"
                // gives code 14 and shows "Total" in bold. Whatever stands before the tilde is
                // dropped.
                const int code = ToInt(engine::Mid(line, static_cast<int>(tilde) + 2, 2));
                show(engine::Mid(line, static_cast<int>(tilde) + 4), code == 1 || code == 14);
                shown = true;
            } else {
                const std::string head = line.substr(0, 3);
                if (head == "~TO" || head == "~BO" || head == "~SU" || head == "~RE" ||
                    head == "~AG")
                    continue;  // neither shown nor counted
                if (line.size() > 1 && line[1] == 'b') show(engine::Mid(line, 3), true);
                shown = true;  // any other tilde line is not shown, but counts
            }
        }
        // The "#" and its two-digit column are cut off, so "#05Text" shows as "Text" at the left
        // edge.
        if (!shown && graphic && line.starts_with("#")) line = engine::Mid(line, 4);
        if (!shown) show(line, false);
        ++counted;
    }
}

}  // namespace shared
