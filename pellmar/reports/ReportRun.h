// The frame every report form of the module writes its column report in: the busy test, the
// report file opened ("Report is in use!" when it cannot be), the hourglass, the four header
// lines, then the body lines, and at the end the file closed, its page index built, the arrow
// and the focus on "&Display Report"; and "&Display Report" itself (viewer or print dialog).
#pragma once

#include <string>

#include "shared/reports/ReportFile.h"

namespace forms {
class Control;
class Form;
}  // namespace forms

namespace pellmar {

class State;

// The four header lines of a column report: layout line, title and the two headings.
struct ReportHeader {
    std::string Layout;
    std::string Title;
    std::string Heading1;
    std::string Heading2;
};

// One writing of report reportNo by a form. A run left without Finish (an error on the way)
// closes its file and gives back the pointer and the busy flag when it ends.
class ReportRun {
  public:
    ReportRun(State& s, forms::Form& form, int reportNo);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Whether no report run is going (Busy is 0): Produce and Display do nothing otherwise.
    static bool Idle(const State& s);

    // ReportNo becomes the report's; the user's report file is opened for writing. When it
    // cannot be, "Report is in use!" is shown and false returned (nothing written).
    bool Open();
    // Busy 1, the hourglass, the report's font code and the four header lines.
    void Start(int fontCode, const ReportHeader& header);
    // One body line; one that would take the file past what the viewer reads (64 MB) is left
    // out, with every later one, and the run asked to stop (Busy -1; Finish says so).
    void Line(const std::string& line);
    // Closes the report file (the page index is made by Finish).
    void Close();
    // Closes the file when still open, builds its page index, the arrow, the focus to the
    // display button, Busy 0.
    void Finish(forms::Control& display);

  private:
    State& s_;
    forms::Form& form_;
    int reportNo_;
    bool open_ = false;     // file 1 is this run's report file
    bool started_ = false;  // Busy and the hourglass are this run's
};

// "&Display Report": nothing while a run is going; the viewer when onScreen, else the print
// dialog with the column-report flag set.
void DisplayReport(State& s, bool onScreen);

}  // namespace pellmar
