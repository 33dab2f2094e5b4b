// The printer as the programs use it: a drawing surface with print jobs and pages, the number
// of copies and the print quality, and the installed printers of the machine in a fixed order
// with the current one. A job opens with the first thing drawn (or the first new page) and ends
// with EndDoc; page numbers count from 1 within each job. The recording printer keeps every job
// for tests; the real printers live in platform/print-qt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/print/Recording.h"
#include "platform/print/Surface.h"

namespace print {

class Printer : public Surface {
  public:
    using Surface::Surface;

    // The device name, as the printer dialog lists it ("... PDFMACHINE ..." for the PDF printer).
    virtual std::string DeviceName() const = 0;

    // Ends the page and starts the next at the top left corner (opens a job when none is open,
    // which then starts on page 2, as a fresh page was fed).
    void NewPage();
    // Ends the job; true when it was printed (or no job was open). On false the reason is in
    // TakeErrors. The next drawing opens a new job from page 1.
    bool EndDoc();
    // Abandons the open job: nothing of it is printed.
    void KillDoc();
    // Prints the job's command block (the e-mail commands for the PDF printer) as text at the
    // current place, a line for each part. Only text printed through this call is read as
    // commands; the same text printed any other way is just text.
    void PrintCommandBlock(std::string_view text);
    // Page number within the open job; 1 when no job is open.
    int Page() const { return inJob_ ? page_ : 1; }
    bool InJob() const { return inJob_; }

    int Copies() const { return copies_; }
    void SetCopies(int n) { copies_ = n < 1 ? 1 : n; }
    // -1 draft, -2 low, -3 medium, -4 high.
    int PrintQuality() const { return quality_; }
    void SetPrintQuality(int q) { quality_ = q; }

    // Failures of jobs since the last call (a job that could not be written or mailed), each a
    // message for the user; taking them clears the list.
    std::vector<std::string> TakeErrors();

    // The jobs since the last call that went on as e-mails (the PDF printer's jobs with e-mail
    // commands): how many, and where the last went, as the user is told ("written to the
    // outbox ...", "sent to the mail server ..."); taking them clears them.
    struct Mailed {
        int count = 0;
        std::string where;
    };
    Mailed TakeMailed();

    // The jobs since the last call written as files of their own (the PDF file printer's): how
    // many, and the name of the last file; taking them clears them.
    struct Written {
        int count = 0;
        std::string last;
    };
    Written TakeWritten();

  protected:
    void BeforeDraw() override;
    // Job control for the device: open a job on page 1, go to the next page, finish the job
    // (false with a message through Fail when it failed), abandon it.
    virtual void StartJob() = 0;
    virtual void StartPage() = 0;
    virtual bool FinishJob() = 0;
    virtual void AbortJob() = 0;
    void Fail(std::string message) { errors_.push_back(std::move(message)); }
    // A job that went on as an e-mail, to where (as in Mailed).
    void NoteMailed(std::string where);
    // A job written as the file named (as in Written).
    void NoteWritten(std::string file);
    // True while PrintCommandBlock draws.
    bool InCommandBlock() const { return inCommandBlock_; }
    int JobNumber() const { return job_; }

  private:
    void OpenJob();

    bool inJob_ = false;
    bool inCommandBlock_ = false;
    int page_ = 1;
    int job_ = 0;  // jobs opened so far
    int copies_ = 1;
    int quality_ = -1;
    std::vector<std::string> errors_;
    Mailed mailed_;
    Written written_;
};

// A printer that records every job. A4 with quarter-inch margins unless told otherwise:
// printable 11186 x 16118 twips.
class RecordingPrinter : public Printer {
  public:
    explicit RecordingPrinter(std::string deviceName, double widthTwips = 11186,
                              double heightTwips = 16118);
    RecordingPrinter(std::string deviceName, double widthTwips, double heightTwips,
                     const TextMetrics& metrics);

    std::string DeviceName() const override { return name_; }

    // Everything drawn, in order, jobs and pages numbered from 1. Jobs that were killed are
    // dropped from it.
    const std::vector<Op>& Ops() const { return ops_; }
    // Jobs ended with EndDoc, and the pages of each (a job's count of pages).
    int JobsEnded() const { return static_cast<int>(pagesOfJob_.size()); }
    int PagesOfJob(int job) const;
    std::vector<TextLine> Lines(int page, int job = 1) const { return TextLines(ops_, job, page); }
    // Text of line n (from 1, top to bottom) of the page of the job; empty when none.
    std::string LineText(int page, int n, int job = 1) const;
    // Text standing at vertical position y (twips) of the page; empty when none.
    std::string TextAt(int page, double y, int job = 1) const;
    // Every text of a page, top to bottom, one line each.
    std::string PageText(int page, int job = 1) const;
    // Forgets the jobs recorded so far (the next job is job 1 again); not while a job is open.
    void Clear();
    // From now on a job that printed a command block counts as an e-mail gone to where, as the
    // PDF printer counts the jobs it mails (TakeMailed); empty (the default): none does.
    void SetMailedTo(std::string where) { mailedTo_ = std::move(where); }
    // From now on each job ended counts as written to the file named, as the PDF file printer
    // counts the files it writes (TakeWritten); empty (the default): none does.
    void SetWrittenTo(std::string file) { writtenTo_ = std::move(file); }

  protected:
    double WidthTwips() const override { return w_; }
    double HeightTwips() const override { return h_; }
    void DrawText(double x, double y, std::string_view text) override;
    void DrawPicture(const std::string& file, double x, double y, double w, double h) override;
    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawBox(double x1, double y1, double x2, double y2, bool filled) override;
    void StartJob() override;
    void StartPage() override;
    bool FinishJob() override;
    void AbortJob() override;

  private:
    void Add(Op op);

    std::string name_;
    double w_, h_;
    std::vector<Op> ops_;
    std::vector<int> pagesOfJob_;  // by job ended, in order
    int job_ = 0, page_ = 0;       // the job and page being drawn
    std::string mailedTo_;
    std::string writtenTo_;
};

// The installed printers of one program, in a fixed order.
class Printers {
  public:
    // Adds a printer at the end of the list; returns its position (from 0).
    int Add(std::unique_ptr<Printer> printer, bool isDefault = false);
    int Count() const { return static_cast<int>(list_.size()); }
    // Throws std::out_of_range outside 0 .. Count() - 1.
    Printer& At(int i);
    const Printer& At(int i) const;
    // Position of the system's default printer (the first when none was marked); -1 when empty.
    int DefaultIndex() const;
    // The current printer: the default until one is made current. Throws std::logic_error when
    // no printer is installed.
    Printer& Current();
    int CurrentIndex() const { return current_ >= 0 ? current_ : DefaultIndex(); }
    // Throws std::out_of_range outside the list.
    void SetCurrent(int i);

  private:
    std::vector<std::unique_ptr<Printer>> list_;
    int default_ = -1;
    int current_ = -1;
};

}  // namespace print
