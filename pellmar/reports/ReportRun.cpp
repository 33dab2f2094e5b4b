// The report forms' common frame over the user's report file (file 1) and its page index.
#include "pellmar/reports/ReportRun.h"

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Form.h"
#include "shared/reports/ReportFile.h"

namespace pellmar {

ReportRun::ReportRun(State& s, forms::Form& form, int reportNo)
    : s_(s), form_(form), reportNo_(reportNo) {}

ReportRun::~ReportRun() {
    if (open_) s_.core.Files.close(1);
    if (started_) {
        s_.Busy = 0;
        form_.setMousePointer(forms::vbDefault);
    }
}

bool ReportRun::Idle(const State& s) {
    return s.Busy == 0;
}

bool ReportRun::Open() {
    s_.core.ReportNo = static_cast<std::int16_t>(reportNo_);
    shared::ReportEnv env = s_.MakeReportEnv();
    if (shared::OpenReportFile(env, reportNo_) != 0) {
        form_.MsgBox(shared::ReportBusyText(env, "Report is in use!"));
        return false;
    }
    open_ = true;
    return true;
}

void ReportRun::Start(int fontCode, const ReportHeader& header) {
    s_.Rep.FontCode = static_cast<std::int16_t>(fontCode);
    s_.Busy = 1;
    started_ = true;
    form_.setMousePointer(forms::vbHourglass);
    Line(header.Layout);
    Line(header.Title);
    Line(header.Heading1);
    Line(header.Heading2);
}

void ReportRun::Line(const std::string& line) {
    // Never past what the viewer reads (the report file's own count): the run asked to stop
    // there, and Finish says so.
    s_.core.Files.print(1, line);
    if (shared::ReportCut(s_.Rep, reportNo_)) s_.Busy = -1;
}

void ReportRun::Close() {
    if (!open_) return;
    s_.core.Files.close(1);
    open_ = false;
}

void ReportRun::Finish(forms::Control& display) {
    Close();
    shared::ReportEnv env = s_.MakeReportEnv();
    shared::CreateRepIndex(env);
    form_.setMousePointer(forms::vbDefault);
    display.SetFocus();
    s_.Busy = 0;
    started_ = false;
    shared::TellReportCut(env, reportNo_);
}

void DisplayReport(State& s, bool onScreen) {
    if (!ReportRun::Idle(s)) return;
    ShowReport(s, onScreen);
}

}  // namespace pellmar
