// The frame of a report form's run over the report file and its page index.
#include "vezo/reports/ReportRun.h"

#include "platform/forms/Runtime.h"
#include "shared/reports/Printing.h"
#include "shared/reports/ReportFile.h"
#include "vezo/core/State.h"

namespace vezo {

// Drives a run through the shared flag s_.Busy: 0 is idle, 1 running, -1 asked to stop. Begin
// opens file 1 and, with Mark::Busy, raises the flag; AskStop or a cut report turns it to -1,
// which the form's loop learns from Events or StopAsked. Finish comes last: it closes file 1
// before the page index is built and clears the flag, ready for the next Begin.
ReportRun::ReportRun(State& s, forms::Form& form, int reportNo)
    : s_(s), form_(form), reportNo_(reportNo), env_(s.MakeReportEnv()) {}

ReportRun::~ReportRun() {
    if (open_) s_.core.Files.close(1);
    // Finish has already cleared begun_, so after a normal end Busy and the pointer are left alone
    // here.
    if (begun_) {
        if (marked_) s_.Busy = 0;
        form_.runtime().setMousePointer(forms::vbDefault);
    }
}

bool ReportRun::Begin(int fontCode, Mark mark) {
    if (shared::OpenReportFile(env_, reportNo_) != 0) {
        form_.MsgBox(shared::ReportBusyText(env_, kReportInUse));
        return false;
    }
    open_ = begun_ = true;
    marked_ = mark == Mark::Busy;
    if (marked_) s_.Busy = 1;
    form_.runtime().setMousePointer(forms::vbHourglass);
    env_.rep.FontCode = static_cast<std::int16_t>(fontCode);
    return true;
}

void ReportRun::Header(const std::string& layout, const std::string& title,
                       const std::string& heading1, const std::string& heading2) {
    Print(layout);
    Print(title);
    Print(heading1);
    Print(heading2);
}

void ReportRun::Print(const std::string& line) {
    // Never past what the viewer reads (the report file's own count): the run stops there, and
    // Finish says so.
    s_.core.Files.print(1, line);
    if (shared::ReportCut(env_.rep, reportNo_)) s_.Busy = -1;
}

bool ReportRun::Events() {
    form_.DoEvents();
    if (OnEvents) OnEvents();
    return StopAsked();
}

bool ReportRun::StopAsked() const {
    return s_.Busy == -1;
}

void ReportRun::CloseFile() {
    if (!open_) return;
    s_.core.Files.close(1);
    open_ = false;
}

void ReportRun::Finish() {
    CloseFile();
    shared::CreateRepIndex(env_);
    form_.runtime().setMousePointer(forms::vbDefault);
    // A run begun with Mark::NotBusy did not raise Busy, but Print still sets it to -1 when the
    // report is cut, so that case is cleared too.
    if (marked_ || shared::ReportCut(env_.rep, reportNo_)) s_.Busy = 0;
    begun_ = marked_ = false;
    shared::TellReportCut(env_, reportNo_);
}

bool ReportRun::AskStop() {
    if (s_.Busy == 0) return false;
    s_.Busy = -1;
    return true;
}

bool ReportRun::Running() const {
    return s_.Busy != 0;
}

void ReportRun::Display(bool screen) {
    if (Running()) return;
    shared::ShowReport(env_, screen);
}

}  // namespace vezo
