// The frame of a report form's run: the user's report file of the form's report number
// ("report" + number + user + ".fil", file 1) with its four header lines, Busy while it is
// written, window events let through with a stop asked for by "E&xit" or closing the form, the
// end (file closed, page index ".idx" built, Busy cleared), and the report shown in RepShow2 or
// printed through Printing. Reads and writes no table.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/Form.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportState.h"

namespace vezo {

class State;

inline constexpr const char* kReportInUse = "Report is being produced by another user!";

// A report form holds one ReportRun for its report number:
//
//     if (!Run.Begin(8)) return;            // refused: the message was shown, nothing written
//     Run.Header(layout, title, h1, h2);
//     for (...) { Run.Print(line); if (Run.Events()) break; }
//     Run.Finish();
//
// and from its buttons and QueryUnload: Run.Display(screen), Run.AskStop().
class ReportRun {
  public:
    ReportRun(State& s, forms::Form& form, int reportNo);
    // A run an error left unfinished closes its file and clears Busy.
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // Run after window events were let through: a headless test's stand-in for the user acting
    // during a run (clicking "E&xit", closing the form).
    std::function<void()> OnEvents;

    enum class Mark { Busy, NotBusy };
    // Opens the report file for writing, emptied. When another writer holds it, shows "Report is
    // being produced by another user!" and returns false with nothing open and Busy as it was.
    // Otherwise sets FontCode, the hourglass and (Mark::Busy) Busy to 1.
    bool Begin(int fontCode, Mark mark = Mark::Busy);
    // The layout line, the title and the two headings.
    void Header(const std::string& layout, const std::string& title, const std::string& heading1,
                const std::string& heading2);
    // A line of the report; one that would take the file past what the viewer reads (64 MB)
    // is left out, with every later one, and the run asked to stop (Finish says so).
    void Print(const std::string& line);
    // Lets window events through; true when a stop was asked for (Busy -1).
    bool Events();
    bool StopAsked() const;
    // Closes the report file (a form may show its "Creating index" note after this).
    void CloseFile();
    // Closes the file when still open, builds the page index, restores the pointer, Busy 0.
    void Finish();

    // While a run is going: asks it to stop (Busy -1) and returns true, so that the caller keeps
    // the form open; false when no run is going.
    bool AskStop();
    bool Running() const;
    // "&Display": nothing while a run is going; the screen viewer RepShow2, or with ColReport 1
    // the print dialog Printing, over the user's report file of ReportNo.
    void Display(bool screen);

    shared::ReportEnv& Env() { return env_; }
    int ReportNo() const { return reportNo_; }

  private:
    State& s_;
    forms::Form& form_;
    int reportNo_;
    shared::ReportEnv env_;
    bool open_ = false;  // the report file is open for this run
    bool begun_ = false;
    bool marked_ = false;
};

}  // namespace vezo
