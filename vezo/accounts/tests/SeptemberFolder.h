// A data folder for the accounts reports' tests: the accounts forms registered, user AB at level 1
// logged on, the delivery week 6 to 12 September 2024 current and September 2024 the open period.
// Writes no table; each test fixture makes its own.
#pragma once

#include <string>

#include "shared/records/WeekFiles.h"
#include "vezo/accounts/Forms.h"
#include "vezo/core/tests/Fixture.h"

namespace accfix {

class SeptemberFolder : public fixture::Folder {
  protected:
    // The folder's set-up with the program's date `today`.
    void StartSeptember(const std::string& today) {
        Folder::SetUp();
        vezo::RegisterAccountsForms(s());
        s().UserName = "AB";
        s().UserLevel = 1;
        s().Today = today;
        core().WeekRec = shared::WeekRecord::FromText("62024090620240912");
        core().WEPeriod = core().OpenPeriod = 2024 * 12 + 9;
    }
};

}  // namespace accfix
