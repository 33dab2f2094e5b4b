// The main program's customer search: the shared search with PickedCode as its hand-back.
#include "vezo/customers/CustSrch.h"

#include "vezo/core/State.h"

namespace vezo {

CustSrch::CustSrch(State& s)
    : shared::CustSrch(s.core.Rt, s.core, s.CustSrchList, s.CustSrchCount, s.FormActive), s_(s) {}

void CustSrch::Form_Load() {
    s_.PickedCode.clear();
    shared::CustSrch::Form_Load();
}

void CustSrch::Pick(const std::string& code) {
    s_.PickedCode = code;
}

shared::ReportEnv CustSrch::MakeReportEnv() {
    return s_.MakeReportEnv();
}

}  // namespace vezo
