// The e-mail text file of an invoice run: the conversion of the graphic report file, the form
// that names the file and keeps its entries in config2.dat record 20.
#include "vezo/invoices/Email.h"

#include <algorithm>
#include <tuple>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "shared/records/FixedFiles.h"
#include "shared/reports/ReportFile.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {

// The record is 40 characters of file name, 60 of folder and 28 blanks, 128 in all; Form_Load and
// Form_Unload must keep to the same layout.
constexpr int kRecord = 20, kRecLen = 128;
constexpr int kSource = 1, kTarget = 2;

bool StartsWith(const std::string& s, std::string_view p) {
    return s.rfind(p, 0) == 0;
}

// The letterhead of a document from header lines 6-16: the printable items in rows.
void Letterhead(const std::vector<std::string>& header, std::vector<std::string>& out) {
    // The tuple order of row, alignment, text lets the plain sort put the items in print order. An
    // item "1105TAX INVOICE" is printable ('1'), has alignment 1 and row 5, and its text starts at
    // the fifth character.
    std::vector<std::tuple<int, int, std::string>> items;
    for (std::size_t i = 6; i <= 16; ++i) {
        const std::string& h = header[i];
        if (h.empty() || h[0] != '1') continue;
        const int a = shared::ToInt(h.substr(1, 1));
        const int r = shared::ToInt(h.size() > 2 ? h.substr(2, 2) : "");
        items.emplace_back(r, a, h.size() > 4 ? h.substr(4) : "");
    }
    std::sort(items.begin(), items.end());
    std::string line;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const auto& [row, align, text] = items[k];
        if (k > 0 && row != std::get<0>(items[k - 1])) {
            out.push_back(line);
            line.clear();
        }
        // Pads up to the item's column: alignment 1 needs 33 characters before the text, so a row
        // already 10 long gets 23 blanks. A row that has passed the column gets none, and the text
        // follows directly.
        const int pad = 32 * align + 1 - static_cast<int>(line.size());
        line += std::string(static_cast<std::size_t>(std::max(pad, 0)), ' ') + text;
    }
    // Rows are written when the row number changes, so the last one is still held here.
    out.push_back(line);
    out.push_back("");
}

std::string BodyLine(std::string line) {
    // The bold code stands before the column code and has to go first: "~b# 9REMIT TO" becomes "#
    // 9REMIT TO" and then "REMIT TO".
    if (StartsWith(line, "~b")) line = line.substr(2);
    if (StartsWith(line, "#")) line = line.size() > 3 ? line.substr(3) : "";
    return line;
}

bool SectionMarker(const std::string& line) {
    for (const char* m : {"~TO", "~BO", "~SU", "~RE", "~AG"})
        if (StartsWith(line, m)) return true;
    return false;
}

}  // namespace

// Reads 16 header lines and a reference line, then body lines until a "~NewPage", after which the
// next header block follows. The pending flag makes each block's letterhead come out once, ahead
// of its body.
EmailText ConvertGraphicReport(const std::vector<std::string>& source) {
    EmailText out;
    // Sized 17 so that the index equals the header line's number; element 0 is not used.
    std::vector<std::string> header(17);
    std::size_t at = 0;
    const std::size_t n = source.size();
    auto next = [&](std::string& into) {
        if (at >= n) return false;
        into = source[at++];
        return true;
    };
    for (std::size_t i = 1; i <= 16; ++i)
        if (!next(header[i])) {
            out.Complete = false;
            return out;
        }
    bool pending = true, first = true;
    std::string bpayRef, current;
    for (;;) {
        // The first pass takes the reference line that follows the first header block; it goes
        // into bpayRef and is not copied to the output.
        if (!next(first ? bpayRef : current)) break;
        if (first) current.clear();
        first = false;
        // The file's last line is its closing page break.
        if (at >= n) break;
        if (StartsWith(current, "~NewPage")) {
            // The end of the source, a blank first header line or a header block cut short ends
            // the conversion here; the lines converted so far are kept.
            if (!next(header[1]) || shared::Trim(header[1]).empty()) break;
            bool whole = true;
            for (std::size_t i = 2; i <= 16 && whole; ++i) whole = next(header[i]);
            if (!whole || !next(bpayRef)) break;
            pending = true;
        }
        if (pending) {
            Letterhead(header, out.Lines);
            pending = false;
            continue;
        }
        if (SectionMarker(current)) continue;
        out.Lines.push_back(BodyLine(current));
    }
    return out;
}

std::string EmailTarget(const std::string& folder, const std::string& name) {
    std::string dir = shared::Trim(folder);
    // An empty folder gets no separator, so the path is then the file name alone.
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
    return dir + shared::Trim(name);
}

Email::Email(State& s) : Form(s.core.Rt, "Email"), s_(s) {
    setCaption("Create Enail file");
    setBorderStyle(forms::vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    // Lets the form see F2 and Escape while a text box or button has the focus.
    setKeyPreview(true);
    Move(0, 0, 6300, 3600);
    Label1.setCaption(
        "This operation will convert the report file to a text file representation of the "
        "invoice/report.    This file can then be sent as an  attachment  via  email . ");
    Label1.setWordWrap(true);
    Label1.Move(240, 120, 5700, 855);
    Label2.setCaption("File Name");
    Label2.Move(240, 1140, 2200, 255);
    Text1[0].setText("report.txt");
    Text1[0].Move(2520, 1080, 3420, 315);
    Label3.setCaption("Send file to .. ( Drive and Directory)");
    Label3.Move(240, 1620, 2200, 495);
    Text1[1].setText("c:\\vidi32\\");
    Text1[1].Move(2520, 1620, 3420, 315);
    Command1.setCaption("&Do It");
    Command1.Move(1320, 2400, 1335, 435);
    Command2.setCaption("E&xit");
    Command2.Move(3480, 2400, 1335, 435);
    Command1.Click = [this] { Command1_Click(); };
    Command2.Click = [this] { Unload(); };
}

void Email::Form_Load() {
    shared::Core& c = s_.core;
    // Padding to the full length keeps the substr calls within range for a short record. Zero
    // bytes become blanks, so a record holding nothing else counts as never saved.
    std::string r = shared::PadRight(shared::ReadFormSettings(c, kRecord), kRecLen);
    std::replace(r.begin(), r.end(), '\0', ' ');
    // Entries never saved keep the design texts.
    const std::string file = shared::RTrim(r.substr(0, 40));
    const std::string folder = shared::RTrim(r.substr(40, 60));
    if (!shared::Trim(file).empty()) Text1[0].setText(file);
    if (!shared::Trim(folder).empty()) Text1[1].setText(folder);
}

void Email::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // F2 does the same as the Do It button. Setting KeyCode to 0 uses up the key, so the control
    // with the focus does not act on it too.
    if (KeyCode == forms::vbKeyF2) {
        KeyCode = 0;
        Command1_Click();
    } else if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

void Email::Form_Unload(int& /*Cancel*/) {
    shared::Core& c = s_.core;
    // The entries are saved whenever the form unloads, whether or not a file was made.
    const std::string r = shared::PadRight(Text1[0].Text(), 40) +
                          shared::PadRight(Text1[1].Text(), 60) + std::string(28, ' ');
    shared::WriteFormSettings(c, kRecord, r);
}

void Email::Command1_Click() {
    shared::Core& c = s_.core;
    const shared::ReportEnv env = s_.MakeReportEnv();
    const std::string source = shared::ReportFileName(env, c.ReportNo);
    if (source.empty() || !os::exists(source)) {
        MsgBox("You must produce a report before it can be printed!!");
        return;
    }
    s_.Rep.CancelFlag = 0;
    runtime().setMousePointer(forms::vbHourglass);
    // Both file numbers are released first, as an earlier report may still hold them.
    c.Files.close(kSource);
    c.Files.close(kTarget);
    bool done = false, failed = false;
    try {
        std::vector<std::string> lines;
        c.Files.open(kSource, source, os::OpenFor::Input);
        // The whole report is read before the target is opened, so a report that cannot be opened
        // leaves no target file behind.
        for (std::string line; c.Files.lineInput(kSource, line);) lines.push_back(line);
        c.Files.open(kTarget, EmailTarget(Text1[1].Text(), Text1[0].Text()), os::OpenFor::Output);
        const EmailText text = ConvertGraphicReport(lines);
        for (const std::string& line : text.Lines) c.Files.print(kTarget, line);
        done = text.Complete;
    } catch (const os::Error&) {
        failed = true;
    }
    // Placed after the try block so that both files are closed and the pointer restored after a
    // failure as well.
    c.Files.close(kSource);
    c.Files.close(kTarget);
    runtime().setMousePointer(forms::vbDefault);
    if (failed)
        MsgBox("Incorrect file name or directory!");
    else if (done)
        MsgBox("File crerated");
}

}  // namespace vezo
