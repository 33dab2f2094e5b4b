// The general ledger and daily summary segments of the readjustment.
#include "keldra/config/Dates.h"
#include "keldra/config/State.h"
#include "keldra/maintenance/LedgerRebuild.h"
#include "keldra/maintenance/Readjust.h"
#include "keldra/maintenance/SummaryRebuild.h"
#include "platform/forms/Constants.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

using namespace forms;

namespace {

// Runs a rebuild with the hourglass up and each step's caption in label (the waiting events let
// run at each one).
template <class Form, class Rebuild>
void ShowingSteps(Form& f, forms::Label& label, Rebuild rebuild) {
    f.setMousePointer(vbHourglass);
    label.setVisible(true);
    rebuild([&f, &label](const std::string& text) {
        label.setCaption(text);
        f.DoEvents();
    });
    label.setVisible(false);
    f.setMousePointer(vbDefault);
}

}  // namespace

// The rebuild gives back every account, the bank included: nothing is left for the supervisor to
// post, so no message of its own.
void Readjust::AdjustGenLed() {
    ShowingSteps(*this, Label3, [&](auto caption) { LedgerRebuild(st_, caption).AdjustGenLed(); });
}

void Readjust::AdjustGLGST() {
    ShowingSteps(*this, Label3, [&](auto caption) { LedgerRebuild(st_, caption).AdjustGLGST(); });
    MsgBox("Operation Complete!");
}

void Readjust::AdjustSummary() {
    for (int i = 0; i < 2; ++i) {
        // Each box as leaving it leaves it: a date that is not one is emptied.
        Text1[i].setText(CheckDate(st_, Text1[i].Text()));
        if (shared::Trim(Text1[i].Text()).empty()) {
            MsgBox("Must specify date(s)!");
            return;
        }
    }
    ShowingSteps(*this, Label3, [&](auto caption) {
        RebuildSummary(st_, shared::DmyToYmd(Text1[0].Text()), shared::DmyToYmd(Text1[1].Text()), caption);
    });
}

}  // namespace keldra
