// Print jobs and pages, the recording printer, and the list of installed printers.
#include "platform/print/Printer.h"

#include <cmath>
#include <stdexcept>

namespace print {

void Printer::OpenJob() {
    inJob_ = true;
    page_ = 1;
    ++job_;
    // The position set before a job's first output stays: engines place their first line
    // before anything is drawn. EndDoc and KillDoc bring it back to the corner.
    StartJob();
}

void Printer::BeforeDraw() {
    if (!inJob_) OpenJob();
}

void Printer::NewPage() {
    if (!inJob_) OpenJob();
    ++page_;
    MoveToTwips(0, 0);
    StartPage();
}

bool Printer::EndDoc() {
    if (!inJob_) return true;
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

std::vector<std::string> Printer::TakeErrors() {
    std::vector<std::string> r;
    r.swap(errors_);
    return r;
}

RecordingPrinter::RecordingPrinter(std::string deviceName, double widthTwips, double heightTwips)
    : RecordingPrinter(std::move(deviceName), widthTwips, heightTwips, DefaultMetrics()) {}

RecordingPrinter::RecordingPrinter(std::string deviceName, double widthTwips, double heightTwips,
                                   const TextMetrics& metrics)
    : Printer(metrics), name_(std::move(deviceName)), w_(widthTwips), h_(heightTwips) {}

int RecordingPrinter::PagesOfJob(int job) const {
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
    if (InJob()) return;
    ops_.clear();
    pagesOfJob_.clear();
}

void RecordingPrinter::StartJob() {
    job_ = JobsEnded() + 1;
    page_ = 1;
}

void RecordingPrinter::StartPage() {
    ++page_;
}

bool RecordingPrinter::FinishJob() {
    pagesOfJob_.push_back(page_);
    return true;
}

void RecordingPrinter::AbortJob() {
    const int killed = job_;
    std::erase_if(ops_, [killed](const Op& op) { return op.job == killed; });
}

void RecordingPrinter::Add(Op op) {
    op.job = job_;
    op.page = page_;
    op.color = ForeColor();
    ops_.push_back(std::move(op));
}

void RecordingPrinter::DrawText(double x, double y, std::string_view text) {
    Op op;
    op.kind = Op::Kind::Text;
    op.x = x;
    op.y = y;
    op.x2 = x + Metrics().Width(CurrentFont(), text);
    op.y2 = y + Metrics().LineHeight(CurrentFont());
    op.text = std::string(text);
    op.font = CurrentFont();
    Add(std::move(op));
}

void RecordingPrinter::DrawPicture(const std::string& file, double x, double y, double w,
                                   double h) {
    Op op;
    op.kind = Op::Kind::Picture;
    op.x = x;
    op.y = y;
    op.x2 = x + w;
    op.y2 = y + h;
    op.text = file;
    Add(std::move(op));
}

void RecordingPrinter::DrawLine(double x1, double y1, double x2, double y2) {
    Op op;
    op.kind = Op::Kind::Line;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    Add(std::move(op));
}

void RecordingPrinter::DrawBox(double x1, double y1, double x2, double y2, bool filled) {
    Op op;
    op.kind = Op::Kind::Box;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.filled = filled;
    Add(std::move(op));
}

int Printers::Add(std::unique_ptr<Printer> printer, bool isDefault) {
    list_.push_back(std::move(printer));
    const int i = Count() - 1;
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
    return default_ >= 0 ? default_ : 0;
}

Printer& Printers::Current() {
    if (list_.empty()) throw std::logic_error("no printer is installed");
    return At(CurrentIndex());
}

void Printers::SetCurrent(int i) {
    if (i < 0 || i >= Count())
        throw std::out_of_range("no printer at position " + std::to_string(i));
    current_ = i;
}

}  // namespace print
