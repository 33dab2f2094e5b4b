// Print jobs and pages, the recording printer, and the list of installed printers.
#include "platform/print/Printer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace print {

// The job's state is set before StartJob, so a derived printer's hook already sees an open job on
// page 1.
void Printer::OpenJob() {
    inJob_ = true;
    page_ = 1;
    ++job_;
    // The position set before a job's first output stays: engines place their first line
    // before anything is drawn. EndDoc and KillDoc bring it back to the corner.
    StartJob();
}

void Printer::BeforeDraw() {
    // Jobs have no explicit start: the first output opens one.
    if (!inJob_) OpenJob();
}

void Printer::NewPage() {
    // Without an open job this opens one at page 1 and then moves on, so the first output lands on
    // page 2.
    if (!inJob_) OpenJob();
    ++page_;
    MoveToTwips(0, 0);
    StartPage();
}

bool Printer::EndDoc() {
    if (!inJob_) return true;
    // The job counts as closed before FinishJob runs, so even after a failure the next output
    // starts a new job. Without an open job EndDoc succeeds and produces nothing.
    inJob_ = false;
    MoveToTwips(0, 0);
    return FinishJob();
}

void Printer::KillDoc() {
    if (!inJob_) return;
    inJob_ = false;
    MoveToTwips(0, 0);
    AbortJob();
}

// The flag is on only while Print runs; what is drawn meanwhile can ask for it, as
// RecordingPrinter::Add does.
void Printer::PrintCommandBlock(std::string_view text) {
    inCommandBlock_ = true;
    Print(text);
    inCommandBlock_ = false;
}

std::vector<std::string> Printer::TakeErrors() {
    std::vector<std::string> r;
    // The swap hands over the list and leaves an empty one, so each error is reported once.
    // TakeMailed and TakeWritten work the same way.
    r.swap(errors_);
    return r;
}

Printer::Mailed Printer::TakeMailed() {
    Mailed r;
    std::swap(r, mailed_);
    return r;
}

void Printer::NoteMailed(std::string where) {
    ++mailed_.count;
    // The count adds up over jobs, but only the latest destination is kept.
    mailed_.where = std::move(where);
}

Printer::Written Printer::TakeWritten() {
    Written r;
    std::swap(r, written_);
    return r;
}

void Printer::NoteWritten(std::string file) {
    ++written_.count;
    written_.last = std::move(file);
}

RecordingPrinter::RecordingPrinter(std::string deviceName, double widthTwips, double heightTwips)
    : RecordingPrinter(std::move(deviceName), widthTwips, heightTwips, DefaultMetrics()) {}

RecordingPrinter::RecordingPrinter(std::string deviceName, double widthTwips, double heightTwips,
                                   const TextMetrics& metrics)
    : Printer(metrics), name_(std::move(deviceName)), w_(widthTwips), h_(heightTwips) {}

int RecordingPrinter::PagesOfJob(int job) const {
    // Jobs count from 1. One that is still open or unknown has 0 pages.
    if (job < 1 || job > JobsEnded()) return 0;
    return pagesOfJob_[static_cast<std::size_t>(job - 1)];
}

std::string RecordingPrinter::LineText(int page, int n, int job) const {
    const auto lines = Lines(page, job);
    if (n < 1 || n > static_cast<int>(lines.size())) return {};
    return lines[static_cast<std::size_t>(n - 1)].Text();
}

std::string RecordingPrinter::TextAt(int page, double y, int job) const {
    for (const auto& line : Lines(page, job))
        if (std::abs(line.y - y) <= 0.5) return line.Text();
    return {};
}

std::string RecordingPrinter::PageText(int page, int job) const {
    std::string r;
    for (const auto& line : Lines(page, job)) r += line.Text() + "\n";
    return r;
}

void RecordingPrinter::Clear() {
    // The open job's number comes from the count of ended jobs, so emptying that list now would
    // part its ops from its page count.
    if (InJob()) return;
    ops_.clear();
    pagesOfJob_.clear();
}

void RecordingPrinter::StartJob() {
    // A killed job adds nothing to the ended ones, so its number is used again. AbortJob must
    // therefore remove its ops, or they would show up in the next job.
    job_ = JobsEnded() + 1;
    page_ = 1;
}

void RecordingPrinter::StartPage() {
    ++page_;
}

bool RecordingPrinter::FinishJob() {
    pagesOfJob_.push_back(page_);
    const int ended = job_;
    // Mail is noted only if this job drew something inside a command block; a written file is
    // noted for every finished job.
    if (!mailedTo_.empty() && std::any_of(ops_.begin(), ops_.end(), [ended](const Op& op) {
            return op.job == ended && op.commands;
        }))
        NoteMailed(mailedTo_);
    if (!writtenTo_.empty()) NoteWritten(writtenTo_);
    return true;
}

void RecordingPrinter::AbortJob() {
    const int killed = job_;
    std::erase_if(ops_, [killed](const Op& op) { return op.job == killed; });
}

// Stamps the op with the job, page, colour and command flag of this moment, so later changes do
// not alter what was recorded.
void RecordingPrinter::Add(Op op) {
    op.job = job_;
    op.page = page_;
    op.color = ForeColor();
    op.commands = InCommandBlock();
    ops_.push_back(std::move(op));
}

void RecordingPrinter::DrawText(double x, double y, std::string_view text) {
    Add(TextOp(CurrentFont(), Metrics(), x, y, text));
}

void RecordingPrinter::DrawPicture(const std::string& file, double x, double y, double w,
                                   double h) {
    Add(PictureOp(file, x, y, w, h));
}

void RecordingPrinter::DrawLine(double x1, double y1, double x2, double y2) {
    Add(LineOp(x1, y1, x2, y2));
}

void RecordingPrinter::DrawBox(double x1, double y1, double x2, double y2, bool filled) {
    Add(BoxOp(x1, y1, x2, y2, filled));
}

int Printers::Add(std::unique_ptr<Printer> printer, bool isDefault) {
    list_.push_back(std::move(printer));
    const int i = Count() - 1;
    // The first printer added as default stays the default.
    if (isDefault && default_ < 0) default_ = i;
    return i;
}

Printer& Printers::At(int i) {
    if (i < 0 || i >= Count())
        throw std::out_of_range("no printer at position " + std::to_string(i));
    return *list_[static_cast<std::size_t>(i)];
}

const Printer& Printers::At(int i) const {
    if (i < 0 || i >= Count())
        throw std::out_of_range("no printer at position " + std::to_string(i));
    return *list_[static_cast<std::size_t>(i)];
}

int Printers::DefaultIndex() const {
    if (list_.empty()) return -1;
    // With no printer marked as default, the first in the list serves.
    return default_ >= 0 ? default_ : 0;
}

Printer& Printers::Current() {
    if (list_.empty()) throw std::logic_error("no printer is installed");
    return At(CurrentIndex());
}

void Printers::SetCurrent(int i) {
    // Checked before the change, so a bad position leaves the current printer as it was.
    if (i < 0 || i >= Count())
        throw std::out_of_range("no printer at position " + std::to_string(i));
    current_ = i;
}

}  // namespace print
