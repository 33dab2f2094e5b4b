// The system's printers, the PDF file printer and the PDF printer that mails its jobs.
#include "platform/print-qt/Printers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cctype>

#include "platform/os/File.h"
#include "platform/print-qt/CodePage.h"
#include "platform/print-qt/Mail.h"
#include "platform/print-qt/Paint.h"

namespace printqt {

namespace {

// The margins are 18 points, a quarter inch. A4 is 595 by 842 points in Qt, which leaves 559 by
// 806 to paint on, or 11180 by 16120 twips.
QPageLayout PdfLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                       QPageLayout::Point);
}

QRectF PaintRectTwips(const QPageLayout& layout) {
    const QRectF r = layout.paintRect(QPageLayout::Point);
    return QRectF(r.x() * 20, r.y() * 20, r.width() * 20, r.height() * 20);
}

// Draws each list of operations on a page of its own. The scale turns twips into the device's
// units, so it must fit the resolution the device has been set to.
bool RenderOn(QPagedPaintDevice& device, const Pages& pages, double scale) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Beginning the painter already opens the first page, so a new one is asked for only from
        // the second on. Asking for the first too would leave a blank sheet in front.
        if (i > 0 && !device.newPage()) return false;
        Replay(painter, pages[i], scale);
    }
    // Ending the painter completes the document, so its result counts as part of the success.
    return painter.end();
}

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// A free name in the folder: stem + ext, or stem-2 + ext, stem-3 + ext, ... with none of the
// given extensions taken.
std::string FreeStem(const QDir& dir, const std::string& stem,
                     std::initializer_list<const char*> exts) {
    // Each candidate is tested with all the extensions before it is accepted. With "job.eml"
    // present, "job" is refused even if "job.pdf" is free, and "job-2" is tried next. The path
    // returned has no extension; the caller adds it.
    for (int n = 1;; ++n) {
        const std::string s = n == 1 ? stem : stem + "-" + std::to_string(n);
        bool taken = false;
        for (const char* ext : exts) taken = taken || dir.exists(QString::fromStdString(s + ext));
        if (!taken) return dir.filePath(QString::fromStdString(s)).toStdString();
    }
}

std::string Stamp() {
    // Local time to the second. Two jobs within one second get the same stamp and are told apart
    // by the counter of FreeStem.
    return QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss").toStdString();
}

// Where a delivered job went, as the user is told: the outbox folder, or the mail server by its
// host alone (no scheme, port, path or anything before an "@" that could be a credential).
std::string MailedWhere(const PrintSettings& s) {
    if (s.smtpUrl.empty()) return "written to the outbox " + s.outbox;
    std::string host = s.smtpUrl;
    if (const auto scheme = host.find("://"); scheme != std::string::npos)
        host = host.substr(scheme + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    // A host in brackets is an IPv6 address, whose own colons must not be taken for the start of a
    // port.
    if (!host.empty() && host.front() != '[') host = host.substr(0, host.find(':'));
    return "sent to the mail server " + host;
}

}  // namespace

// Taken from the same layout that WritePdf sets, so the area a job is recorded for is the area it
// is drawn on. A change to PdfLayout reaches both.
double PdfWidthTwips() {
    return PaintRectTwips(PdfLayout()).width();
}
double PdfHeightTwips() {
    return PaintRectTwips(PdfLayout()).height();
}

std::string WritePdf(const std::string& path, const Pages& pages) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setPageLayout(PdfLayout());
    writer.setResolution(1440);  // one device unit is one twip
    writer.setCreator("vidi");
    // At 1440 units per inch the scale is 1. The file is also looked for afterwards, so a run that
    // ended well but left no file is still reported.
    if (!RenderOn(writer, pages, 1.0) || !QFileInfo::exists(QString::fromStdString(path)))
        return "The PDF file " + path + " could not be written.";
    return {};
}

JobPrinter::JobPrinter(std::string deviceName, double widthTwips, double heightTwips)
    : print::RecordingPrinter(std::move(deviceName), widthTwips, heightTwips, QtMetrics()) {}

// Sorts the recorded operations into pages, numbered from 1, and hands them to Render, whose
// result becomes the result of the job. The pages are copies made before Clear, so Render may
// change them freely. The job's number is read only after the base class has finished it.
bool JobPrinter::FinishJob() {
    print::RecordingPrinter::FinishJob();
    const int job = JobsEnded();
    Pages pages;
    for (int page = 1; page <= PagesOfJob(job); ++page)
        pages.push_back(OpsOfPage(Ops(), job, page));
    Clear();
    return Render(pages);
}

namespace {

QRectF SystemPaintRect(const std::string& name) {
    // This printer object serves only to ask for the page layout; Render makes another one for
    // each job.
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(name)),
                     QPrinter::HighResolution);
    return PaintRectTwips(printer.pageLayout());
}

}  // namespace

// Goes through the private constructor so that the paint area is asked for once and gives both the
// width and the height.
SystemPrinter::SystemPrinter(const std::string& printerName)
    : SystemPrinter(printerName, SystemPaintRect(printerName)) {}

SystemPrinter::SystemPrinter(const std::string& printerName, const QRectF& paintTwips)
    : JobPrinter(printerName, paintTwips.width(), paintTwips.height()) {}

bool SystemPrinter::Render(Pages& pages) {
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(DeviceName())),
                     QPrinter::HighResolution);
    printer.setDocName("vidi");
    printer.setCopyCount(1);  // copies are printed as repeated jobs by the print dialog
    // The scale is device units per twip: at 600 dpi it is 600 / 1440, so an inch of 1440 twips
    // becomes 600 units.
    if (!RenderOn(printer, pages, printer.resolution() / 1440.0)) {
        Fail("The job could not be printed on " + DeviceName() + ".");
        return false;
    }
    return true;
}

PdfFilePrinter::PdfFilePrinter(std::string deviceName, std::string folder)
    : JobPrinter(std::move(deviceName), PdfWidthTwips(), PdfHeightTwips()),
      folder_(std::move(folder)) {}

bool PdfFilePrinter::Render(Pages& pages) {
    QDir dir(QString::fromStdString(folder_));
    if (!dir.mkpath(".")) {
        Fail("The folder " + folder_ + " could not be made.");
        return false;
    }
    // FreeStem already puts the folder in front, so only the extension is added here.
    const std::string path = FreeStem(dir, "print-" + Stamp(), {".pdf"}) + ".pdf";
    const std::string err = WritePdf(path, pages);
    if (!err.empty()) {
        Fail(err);
        return false;
    }
    // Set only after the file has been written, so after a failed job it still names the last one
    // that worked.
    lastFile_ = path;
    NoteWritten(path);
    return true;
}

MailCommands TakeMailCommands(Pages& pages) {
    MailCommands mc;
    // These flags live across all pages, so the first use of a command counts for the whole job
    // and not for each page. An empty value counts as a use too.
    bool haveEmail = false, haveSubject = false, haveName = false, haveBody = false;
    for (auto& page : pages) {
        bool active = false;
        std::string content;
        // Takes the text between the marks, with the command up to the first blank or line break
        // and the value after it. "EmailSubject Your" followed by the line "invoice" sets the
        // subject to "Your invoice". Commands match in any case, and an unknown one changes
        // nothing.
        auto finish = [&](std::string text) {
            active = false;
            const auto sep = text.find_first_of(" \n");
            const std::string cmd = Lower(text.substr(0, sep));
            std::string value = sep == std::string::npos ? std::string() : text.substr(sep + 1);
            // Lines of the value, right-trimmed.
            std::vector<std::string> lines;
            std::size_t b = 0;
            for (std::size_t e; (e = value.find('\n', b)) != std::string::npos; b = e + 1)
                lines.push_back(TrimRight(value.substr(b, e - b)));
            // The last line has no line break after it, so the loop above does not reach it.
            lines.push_back(TrimRight(value.substr(b)));
            while (!lines.empty() && lines.back().empty()) lines.pop_back();
            // Only the body keeps its lines. The other values go into single header fields, so
            // their lines are joined with a blank.
            std::string joined;
            for (std::size_t i = 0; i < lines.size(); ++i)
                joined += (i ? (cmd == "emailbody" ? "\r\n" : " ") : "") + lines[i];
            // The first of each command counts; a repeated one cannot redirect the job.
            auto take = [&](bool& have, std::string& field, std::string v) {
                // Set for a repeated command as well, but not for an unknown one.
                mc.any = true;
                if (have) return;
                have = true;
                field = std::move(v);
            };
            if (cmd == "email")
                take(haveEmail, mc.email, HeaderValue(joined));
            else if (cmd == "emailsubject")
                take(haveSubject, mc.subject, HeaderValue(joined));
            else if (cmd == "emailattachmentname")
                take(haveName, mc.attachmentName, HeaderValue(joined));
            else if (cmd == "emailbody")
                take(haveBody, mc.body, joined);
        };
        for (const auto& op : page) {
            // Commands come only from the command block; any other text is the document's.
            if (op.kind != print::Op::Kind::Text) continue;
            if (!op.commands) {
                if (active) finish(content);  // a value left open ends with its block
                continue;
            }
            if (!active) {
                const auto b = op.text.find_first_not_of(' ');
                // Outside a value, a line of the block counts only if it starts with "#_", leading
                // blanks aside.
                if (b == std::string::npos || op.text.compare(b, 2, "#_") != 0) continue;
                const std::string rest = op.text.substr(b + 2);
                // The mark must stand alone: "#_ Email" opens a command, "#_Email" does not.
                if (!rest.empty() && rest[0] != ' ') continue;
                active = true;
                // The value may end on this same line, so the content goes straight on to the
                // search for the end mark below.
                content = rest.empty() ? rest : rest.substr(1);
            } else {
                content += "\n" + op.text;
            }
            // The value ends at " _#" (or "_#" at the start of a line).
            std::size_t end = std::string::npos;
            // An "_#" inside a word does not end the value: "a_#b" is passed over and the search
            // goes on one character later. Whatever follows the real end mark in the same
            // operation is dropped.
            for (std::size_t p = content.find("_#"); p != std::string::npos;
                 p = content.find("_#", p + 1))
                if (p == 0 || content[p - 1] == ' ' || content[p - 1] == '\n') {
                    end = p;
                    break;
                }
            if (end != std::string::npos) {
                std::string text = content.substr(0, end);
                // The blank belongs to the end mark: "Email x _#" leaves "Email x".
                if (!text.empty() && text.back() == ' ') text.pop_back();
                finish(text);
            }
        }
        if (active) finish(content);  // a value left open ends with its page
        // The command block is never printed.
        std::erase_if(page, [](const print::Op& op) { return op.commands; });
    }
    // Empty pages are dropped only if some other page still has content. If nothing is left, one
    // empty page stays, because the pages given to Render and WritePdf must not be empty.
    const bool anyLeft =
        std::any_of(pages.begin(), pages.end(), [](const auto& p) { return !p.empty(); });
    if (anyLeft)
        std::erase_if(pages, [](const auto& p) { return p.empty(); });
    else
        pages.resize(1);
    return mc;
}

// The base class is built before the members, so it reads the device name before the settings are
// moved away.
PdfMachinePrinter::PdfMachinePrinter(PrintSettings settings)
    : JobPrinter(settings.pdfMachineName, PdfWidthTwips(), PdfHeightTwips()),
      settings_(std::move(settings)) {}

// Takes the commands off, writes the PDF and, if there were commands, mails it and removes the
// file. Every failure after the writing leaves the PDF in place with lastPdf_ naming it, so the
// job can still be found.
bool PdfMachinePrinter::Render(Pages& pages) {
    lastPdf_.clear();
    lastMessage_.clear();
    // Must come before WritePdf, since it also removes the command block from the pages that are
    // written.
    const MailCommands mc = TakeMailCommands(pages);
    QDir dir(QString::fromStdString(settings_.outbox));
    if (!dir.mkpath(".")) {
        Fail("The outbox folder " + settings_.outbox + " could not be made.");
        return false;
    }
    std::string stem = "job-" + Stamp();
    if (!mc.attachmentName.empty()) {
        stem = SafeAttachmentName(mc.attachmentName);
        // Relies on the name ending in a four-character extension: "invoice.pdf" becomes
        // "invoice". A shorter name would make the unsigned size wrap around.
        stem.resize(stem.size() - 4);  // without ".pdf"
    }
    // The PDF and the message file share this stem, so it has to be free for both.
    const std::string base = FreeStem(dir, stem, {".pdf", ".eml"});
    const std::string pdf = base + ".pdf";
    if (std::string err = WritePdf(pdf, pages); !err.empty()) {
        Fail(err);
        return false;
    }
    lastPdf_ = pdf;
    if (!mc.any) return true;

    MailJob job;
    job.to = mc.email;
    // Recorded text is in the single-byte code page, while the message is built from UTF-8.
    job.subject = Cp1252ToUtf8(mc.subject);
    job.body = Cp1252ToUtf8(mc.body);
    job.attachmentName = mc.attachmentName.empty()
                             ? QFileInfo(QString::fromStdString(pdf)).fileName().toStdString()
                             : mc.attachmentName;
    // Read back through os::File: a regular file only, never through a link, never waiting.
    try {
        const os::File f(pdf, os::File::Mode::Read);
        job.attachment.resize(static_cast<std::size_t>(f.size()));
        // The buffer is first made as large as the file and then cut to the number of bytes
        // actually read.
        job.attachment.resize(f.readAt(0, job.attachment.data(), job.attachment.size()));
    } catch (const os::Error&) {
        Fail("The PDF file " + pdf + " could not be read back; it is kept.");
        return false;
    }

    std::string err;
    // Commands without an address count as a failure, so the job is not silently left as an
    // unmailed PDF.
    if (mc.email.empty())
        err = "The job has e-mail commands but no e-mail address.";
    else
        err = Deliver(settings_, job, base + ".eml");
    if (!err.empty()) {
        Fail(err + " The PDF is kept as " + pdf + ".");
        return false;
    }
    // The message path is handed to Deliver in either case, but it is reported only when no server
    // is set.
    if (settings_.smtpUrl.empty()) lastMessage_ = base + ".eml";
    // Reached only after a successful delivery. Removing the file earlier would lose the job if
    // the mail failed, and lastPdf_ is cleared with it so that it does not name a file that is
    // gone.
    QFile::remove(QString::fromStdString(pdf));
    lastPdf_.clear();
    NoteMailed(MailedWhere(settings_));
    return true;
}

print::Printers InstalledPrinters(const PrintSettings& settings) {
    print::Printers list;
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Sorted so that the order does not depend on how the system lists its printers.
    names.sort();
    const QString def = QPrinterInfo::defaultPrinterName();
    for (const auto& name : names)
        list.Add(std::make_unique<SystemPrinter>(name.toStdString()), name == def);
    list.Add(std::make_unique<PdfFilePrinter>(settings.pdfFilePrinterName, settings.pdfFolder));
    list.Add(std::make_unique<PdfMachinePrinter>(settings));
    return list;
}

}  // namespace printqt
