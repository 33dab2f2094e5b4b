// CustSrch: the main program's customer search ("Customer List"), shown by F1 on the main menu
// and the entry forms. The shared customer search; it differs in handing the picked customer's
// code back in PickedCode (emptied when it opens).
#pragma once

#include "shared/forms/CustSrch.h"

namespace vezo {

class State;

class CustSrch : public shared::CustSrch {
  public:
    explicit CustSrch(State& s);

  private:
    void Form_Load() override;
    void Pick(const std::string& code) override;
    shared::ReportEnv MakeReportEnv() override;

    State& s_;
};

}  // namespace vezo
