// CustSrch: the supervisor's customer look-up ("Customer List"), shown by F1 on the
// configuration pages. The shared customer search; it differs in handing nothing back, in
// opening the customer table on slot 1 without checks when no page holds it, and in printing
// report 87 through the supervisor's print dialog.
#pragma once

#include "shared/forms/CustSrch.h"

namespace keldra {

class State;

using shared::CustSrchLine;

class CustSrch : public shared::CustSrch {
  public:
    explicit CustSrch(State& st);

  private:
    void OpenCustomers(int& slot, int& tagSlot) override;
    shared::ReportEnv MakeReportEnv() override;
    void ShowPrinting(shared::ReportEnv& env) override;

    State& st_;
};

}  // namespace keldra
