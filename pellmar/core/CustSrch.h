// CustSrch: the auxiliary program's customer search ("Customer List"), shown by F1 on the menu
// and the entry forms. The shared customer search; it differs in handing the picked customer's
// code back in PickedCode (emptied when it opens), in opening its own customer table without
// checks when no form holds it, and in printing the found list through the program's own dialog.
#pragma once

#include "shared/forms/CustSrch.h"

namespace pellmar {

class State;

class CustSrch : public shared::CustSrch {
  public:
    explicit CustSrch(State& s);

  private:
    void Form_Load() override;
    void Pick(const std::string& code) override;
    void OpenCustomers(int& slot, int& tagSlot) override;
    shared::ReportEnv MakeReportEnv() override;
    void ShowPrinting(shared::ReportEnv& env) override;

    State& s_;
};

}  // namespace pellmar
