// The auxiliary program's customer search: the shared search with PickedCode as its hand-back.
#include "pellmar/core/CustSrch.h"

#include "pellmar/core/Printing.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "shared/records/Tables.h"

namespace pellmar {

CustSrch::CustSrch(State& s)
    : shared::CustSrch(s.core.Rt, s.core, s.CustSrchList, s.CustSrchCount, s.FormActive), s_(s) {}

void CustSrch::Form_Load() {
    s_.PickedCode.clear();
    shared::CustSrch::Form_Load();
}

void CustSrch::Pick(const std::string& code) {
    s_.PickedCode = code;
}

// The first slot and tag slot the calling form leaves empty, opened without checks.
void CustSrch::OpenCustomers(int& slot, int& tagSlot) {
    slot = tagSlot = 0;
    for (int i = 1; i < shared::kSlots && slot == 0; ++i)
        if (!core_.DbHandle[static_cast<std::size_t>(i)]) slot = i;
    for (int i = 1; i < static_cast<int>(core_.TagHandle.size()) && tagSlot == 0; ++i)
        if (!core_.TagHandle[static_cast<std::size_t>(i)]) tagSlot = i;
    if (slot == 0 || tagSlot == 0) {
        slot = tagSlot = 0;
        return;
    }
    shared::OpenTable(core_, "customer", slot, "CODE", tagSlot, shared::OpenChecks::None);
}

shared::ReportEnv CustSrch::MakeReportEnv() {
    return s_.MakeReportEnv();
}

void CustSrch::ShowPrinting(shared::ReportEnv&) {
    Printing dialog(s_);
    dialog.Show(forms::vbModal);
}

}  // namespace pellmar
