// The supervisor's customer look-up: the shared search over slot 1 and its own print dialog.
#include "keldra/config/CustSrch.h"

#include "keldra/config/Printing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "platform/forms/Constants.h"

namespace keldra {

CustSrch::CustSrch(State& st)
    : shared::CustSrch(st.Rt, st.core(), st.CustSrchList, st.CustSrchCount, st.FormActive),
      st_(st) {}

void CustSrch::OpenCustomers(int& slot, int& tagSlot) {
    slot = tagSlot = 1;
    OpenTable(st_, "customer", 1, "CODE", 1);
}

shared::ReportEnv CustSrch::MakeReportEnv() {
    return st_.ReportEnv();
}

void CustSrch::ShowPrinting(shared::ReportEnv&) {
    Printing f(st_);
    f.Show(forms::vbModal);
}

}  // namespace keldra
