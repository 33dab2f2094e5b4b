// The report file and its page index, and the steps the print engines share.
#include "shared/reports/ReportFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/print/Printer.h"
#include "shared/records/FixedFiles.h"
#include "shared/text/SafeName.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {
// The writer's hold: an exclusive lock on one byte far past any report's end, so readers are
// never stopped and a second writer finds it taken before it empties the file.
constexpr std::uint64_t kHoldByte = 0x4000000000ULL;
}  // namespace

std::string ReportFileName(const ReportEnv& env, int reportNo, std::string_view ext) {
    if (!env.UserName.empty() && !SafeNamePart(env.UserName)) return "";
    return env.core.DataDir + "report" + std::to_string(reportNo) + env.UserName + std::string(ext);
}

int OpenReportFile(ReportEnv& env, int reportNo) {
    os::FileTable& files = env.core.Files;
    files.close(1);
    env.rep.OpenRefused.clear();
    const std::string name = ReportFileName(env, reportNo);
    if (name.empty()) return 1;
    try {
        os::File probe;
        int err = 0;
        if (!probe.open(os::resolve(name), os::File::Mode::Create, &err)) {
            // A name that is no file to write (a link is never written through) is no other
            // user's report: the caller names it.
            env.rep.OpenRefused = FileUnwritableText(os::Error("open", os::resolve(name), err));
            return 1;
        }
        if (!probe.lock(kHoldByte, 1, os::File::Lock::Exclusive, false)) return 1;
        files.open(1, name, os::OpenFor::Output);
        probe.close();
        // Between the probe's release and this lock another writer may take the hold; it then
        // empties a file nothing was written to yet, and this writer gives up.
        if (!files.file(1).lock(kHoldByte, 1, os::File::Lock::Exclusive, false)) {
            files.close(1);
            return 1;
        }
        ReportState& rep = env.rep;
        rep.Written.Reset();
        if (rep.CutReport == reportNo) rep.CutReport = 0;
        files.limitWrites(1, [&rep, reportNo](std::size_t bytes) {
            if (rep.Written.Fits(bytes)) return true;
            rep.CutReport = reportNo;
            return false;
        });
        return 0;
    } catch (const os::Error& e) {
        // The name turned into no file to write between the hold and the open (a folder, a
        // pipe, a link put there meanwhile): named too.
        files.close(1);
        env.rep.OpenRefused = FileUnwritableText(e);
        return 1;
    } catch (const std::exception&) {
        files.close(1);
        return 1;
    }
}

bool ReportBound::Fits(std::uint64_t bytes) {
    if (reached_ || written_ + bytes > most_) {
        reached_ = true;
        return false;
    }
    written_ += bytes;
    return true;
}

bool ReportCut(const ReportState& rep, int reportNo) {
    return reportNo != 0 && rep.CutReport == reportNo;
}

void TellReportCut(ReportEnv& env, int reportNo) {
    if (!ReportCut(env.rep, reportNo)) return;
    env.rep.CutReport = 0;
    forms::MsgBox(env.core.Rt, kReportCut, forms::vbOKOnly);
}

std::string ReportBusyText(const ReportEnv& env, const std::string& busy) {
    return env.rep.OpenRefused.empty() ? busy : env.rep.OpenRefused;
}

bool CreateRepIndex(ReportEnv& env) {
    ReportState& rep = env.rep;
    switch (rep.FontCode) {
        case 7:
            rep.PageLines = 28;
            break;
        case 8:
            rep.PageLines = 22;
            break;
        case 9:
            rep.PageLines = 20;
            break;
        case 10:
            rep.PageLines = 18;
            break;
        default:
            break;
    }
    os::FileTable& files = env.core.Files;
    const std::string idx = ReportFileName(env, env.core.ReportNo, ".idx");
    const std::string fil = ReportFileName(env, env.core.ReportNo);
    rep.IndexRefused.clear();
    if (idx.empty()) return true;
    files.close(1);
    files.close(2);
    // An index name that is no file to write (a pipe, a folder, a link): no index, its words
    // kept for the caller, and the viewer that needs it names it.
    try {
        files.open(2, idx, os::OpenFor::Output);
        files.close(2);
        files.open(2, idx, os::OpenFor::Random, 4);
    } catch (const os::Error& e) {
        files.close(2);
        rep.IndexRefused = FileUnwritableText(e);
        return false;
    }
    std::string bytes;
    try {
        files.open(1, fil, os::OpenFor::Binary);
        bytes = files.getBytes(1, 1, static_cast<std::size_t>(files.lof(1)));
        files.close(1);
    } catch (const std::exception&) {
        // A missing report file leaves the index empty.
        files.close(1);
        files.close(2);
        return true;
    }
    try {
        // Line ends at LF (a CR before it belongs to the line end).
        std::size_t at = 0;
        auto nextLine = [&]() -> bool {
            if (at >= bytes.size()) return false;
            const std::size_t lf = bytes.find('\n', at);
            at = lf == std::string::npos ? bytes.size() : lf + 1;
            return true;
        };
        for (int i = 0; i < 3; ++i) nextLine();
        env.core.WorkLong = 1;
        files.putLong(2, 1, env.core.WorkLong);
        int k = 0, j = 0;
        const int pageLines = rep.PageLines > 0 ? rep.PageLines : 1;
        while (nextLine()) {
            if (j == 0) {
                ++k;
                env.core.WorkLong = static_cast<std::int32_t>(at + 1);
                files.putLong(2, k, env.core.WorkLong);
            }
            if (++j >= pageLines) j = 0;
        }
    } catch (const os::Error& e) {
        files.close(2);
        rep.IndexRefused = FileUnwritableText(e);
        return false;
    }
    files.close(2);
    return true;
}

ReportLayout ParseLayout(std::string_view line) {
    ReportLayout l;
    l.fontCode = ToInt(engine::Mid(line, 1, 2));
    l.lineWidth = ToInt(engine::Mid(line, 3, 3));
    for (int g = 0; g < 20; ++g) {
        const int col = 6 + 5 * g;
        if (col > static_cast<int>(line.size())) break;
        const int start = ToInt(engine::Mid(line, col, 3));
        if (start == 0) break;
        l.columns.push_back({start, ToInt(engine::Mid(line, col + 3, 2))});
    }
    return l;
}

std::string ColumnValue(std::string_view line, const ReportColumn& c) {
    return LTrim(engine::Mid(line, c.start, c.width));
}

bool ReportReader::More() const {
    return files_.isOpen(1) && !files_.eof(1);
}

bool ReportReader::Next(std::string& line) {
    line.clear();
    if (!More()) return false;
    return files_.lineInput(1, line);
}

namespace engine {

print::Printer& Current(ReportEnv& env) {
    return env.printers.Current();
}

void PrintBodyLine(print::Printer& p, const std::string& line, const ReportLayout& layout,
                   double cw, bool showZeros) {
    if (line.rfind("#", 0) == 0) {
        p.SetCurrentX(ToInt(Mid(line, 2, 2)) * cw);
        p.Print(Mid(line, 4));
        return;
    }
    PrintColumnLine(p, line, layout, cw, showZeros);
}

void PrintColumnLine(print::Printer& p, const std::string& line, const ReportLayout& layout,
                     double cw, bool showZeros) {
    p.SetCurrentY(p.CurrentY() + 30);
    for (const auto& c : layout.columns) {
        const std::string v = ColumnValue(line, c);
        if (v.empty()) continue;
        if (!showZeros && (v == "0" || v == "0.00")) continue;
        p.SetCurrentX(static_cast<double>(c.start + c.width - static_cast<int>(v.size())) * cw);
        p.PrintOnLine(v);
    }
    p.Print(" ");
}

void PrintHeadingColumns(print::Printer& p, const std::string& line, const ReportLayout& layout,
                         double cw) {
    for (const auto& c : layout.columns) {
        const std::string v = ColumnValue(line, c);
        p.SetCurrentX(static_cast<double>(c.start + c.width - static_cast<int>(v.size())) * cw);
        p.PrintOnLine(v);
    }
    p.Print(" ");
}

void PrintHeading(print::Printer& p, const std::string& line, const ReportLayout& layout,
                  double cw) {
    if (line.rfind("#", 0) == 0) {
        p.SetCurrentX(ToInt(Mid(line, 2, 2)) * cw);
        p.Print(Mid(line, 4));
    } else {
        PrintHeadingColumns(p, line, layout, cw);
    }
}

double CharWidth(const print::Printer& p, const ReportLayout& layout) {
    const long width = std::lround(p.ScaleWidth());
    return static_cast<double>(layout.lineWidth > 0 ? width / layout.lineWidth : width);
}

bool OpenForPrinting(ReportEnv& env, int reportNo) {
    const std::string name = ReportFileName(env, reportNo);
    env.rep.CancelFlag = 0;
    if (name.empty() || !os::exists(name)) {
        forms::MsgBox(env.core.Rt, kNoReport, forms::vbOKOnly);
        return false;
    }
    env.core.Files.close(1);
    // A report that is no file to read (a pipe, a folder, a link) or larger than the viewer
    // reads: named, and the program goes on.
    try {
        env.core.Files.open(1, name, os::OpenFor::Input);
    } catch (const os::Error& e) {
        forms::MsgBox(env.core.Rt, FileUnreadText(e), forms::vbOKOnly);
        return false;
    }
    TellReportCut(env, reportNo);
    return true;
}

namespace {
forms::Control* FormControl(const ReportEnv& env, std::string_view form, std::string_view name,
                            int index = -1) {
    forms::Form* f = env.core.Rt.form(form);
    return f && f->Loaded() ? f->control(name, index) : nullptr;
}
}  // namespace

int Quality(const ReportEnv& env) {
    auto* combo = dynamic_cast<forms::ComboBox*>(FormControl(env, "Printing", "Combo1"));
    const int pos = combo && combo->ListIndex() >= 0 ? combo->ListIndex() : 0;
    return -(pos + 1);
}

void SetStatus(ReportEnv& env, const std::string& text) {
    if (auto* label = dynamic_cast<forms::Label*>(FormControl(env, "Printing", "Label1")))
        label->setCaption(text);
}

bool Ticked(const ReportEnv& env, std::string_view form, std::string_view box, int index) {
    forms::Form* f = env.core.Rt.form(form);
    if (!f || !f->Loaded()) return false;
    forms::Control* c = f->control(box, index);
    if (auto* check = dynamic_cast<forms::CheckBox*>(c)) return check->Value() == forms::vbChecked;
    if (auto* option = dynamic_cast<forms::OptionButton*>(c)) return option->Value();
    // A loaded form without the box is a wrong name in the engine, not an unticked box.
    throw std::logic_error("form " + std::string(form) + " has no check box or option " +
                           std::string(box) +
                           (index >= 0 ? "(" + std::to_string(index) + ")" : ""));
}

std::string DataFile(const ReportEnv& env, std::string_view name) {
    const std::string path = env.core.DataDir + std::string(name);
    return os::exists(path) ? os::resolve(env.core.DataDir, name) : std::string();
}

std::string DateDmy(const ReportEnv& env) {
    const os::DateTime t = env.core.Clock.now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.day, t.month, t.year);
    return buf;
}

std::string TimeHm(const ReportEnv& env) {
    const os::DateTime t = env.core.Clock.now();
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour, t.minute);
    return buf;
}

std::string Signed(int n) {
    return (n >= 0 ? " " : "") + std::to_string(n);
}

double Centred(print::Printer& p, std::string_view text) {
    return p.ScaleWidth() / 2 - std::round(p.TextWidth(text) / 2);
}

std::string Mid(std::string_view s, int col, int n) {
    if (col < 1 || col > static_cast<int>(s.size())) return "";
    std::string_view rest = s.substr(static_cast<std::size_t>(col - 1));
    if (n >= 0 && n < static_cast<int>(rest.size()))
        rest = rest.substr(0, static_cast<std::size_t>(n));
    return std::string(rest);
}

}  // namespace engine
}  // namespace shared
