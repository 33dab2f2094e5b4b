// The real printers: the system's printers (Qt print support, CUPS on Linux), a PDF file
// printer, and the PDF printer whose device name holds "PDFMACHINE", which makes one PDF per
// job and mails it by the e-mail commands of the job's command block. Each keeps the pages of a job
// and draws them with Qt when the job ends (so a killed job prints nothing). Texts are measured
// with the real fonts, mapped by print::FontFamilies. Needs a QGuiApplication.
#pragma once

#include <QRectF>
#include <memory>
#include <string>
#include <vector>

#include "platform/print-qt/Settings.h"
#include "platform/print/Printer.h"

namespace printqt {

using Pages = std::vector<std::vector<print::Op>>;

// A printer that keeps the job's pages and hands them to Render when the job ends.
class JobPrinter : public print::RecordingPrinter {
  public:
    JobPrinter(std::string deviceName, double widthTwips, double heightTwips);

  protected:
    bool FinishJob() override;
    // Prints the pages (never empty); false with a message through Fail when it failed.
    virtual bool Render(Pages& pages) = 0;
};

// One of the system's printers, by its Qt name.
class SystemPrinter : public JobPrinter {
  public:
    explicit SystemPrinter(const std::string& printerName);

  protected:
    bool Render(Pages& pages) override;

  private:
    SystemPrinter(const std::string& printerName, const QRectF& paintTwips);
};

// Writes each job as a PDF file of its own into a folder (A4, quarter-inch margins).
class PdfFilePrinter : public JobPrinter {
  public:
    PdfFilePrinter(std::string deviceName, std::string folder);
    // The file the last job was written to; empty before.
    const std::string& LastFile() const { return lastFile_; }

  protected:
    bool Render(Pages& pages) override;

  private:
    std::string folder_;
    std::string lastFile_;
};

// The e-mail commands of a job: "#_ command value _#" lines of its command block (the text
// printed through Printer::PrintCommandBlock), a value running over further lines of the block
// up to " _#". The first of each command counts.
struct MailCommands {
    bool any = false;  // a command line was found
    std::string email, subject, attachmentName;
    std::string body;  // lines joined by CR LF
};

// Reads the commands from the command block, takes the block off the pages, and drops pages
// that are left with nothing on them. Text printed any other way stays, whatever it holds.
MailCommands TakeMailCommands(Pages& pages);

// The PDF printer: each job becomes one PDF in the outbox folder. A job with e-mail commands is
// mailed (a message file in the outbox, or the SMTP server) and its PDF removed once the mail
// is delivered; a job without them, or whose mail failed, is kept as its PDF. A failure is
// reported through EndDoc's false and TakeErrors.
class PdfMachinePrinter : public JobPrinter {
  public:
    explicit PdfMachinePrinter(PrintSettings settings);
    const std::string& LastPdf() const { return lastPdf_; }          // kept PDF, or empty
    const std::string& LastMessage() const { return lastMessage_; }  // message file, or empty

  protected:
    bool Render(Pages& pages) override;

  private:
    PrintSettings settings_;
    std::string lastPdf_, lastMessage_;
};

// Writes pages as a PDF file (A4, quarter-inch margins); empty on success, else the failure.
std::string WritePdf(const std::string& path, const Pages& pages);

// Printable size of the PDF printers in twips.
double PdfWidthTwips();
double PdfHeightTwips();

// The installed printers of this machine in a fixed order: the system's printers by name (the
// system's default printer is the default), then the PDF file printer, then the PDF printer.
print::Printers InstalledPrinters(const PrintSettings& settings);

}  // namespace printqt
