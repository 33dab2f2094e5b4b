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

// Each step's caption in Label3, with the waiting events let run.
template <class Form>
std::function<void(const std::string&)> CaptionOf(Form& f, forms::Label& label) {
    return [&f, &label](const std::string& text) {
        label.setCaption(text);
        f.DoEvents();
    };
}

}  // namespace

void Readjust::AdjustGenLed() {
    setMousePointer(vbHourglass);
    Label3.setVisible(true);
    LedgerRebuild(st_, CaptionOf(*this, Label3)).AdjustGenLed();
    Label3.setVisible(false);
    setMousePointer(vbDefault);
    MsgBox("To Complete the Operation enter the bank amount (2110) for each month of the current financial year "
           "balanced by Equity (1010) from Postings!");
}

void Readjust::AdjustGLGST() {
    setMousePointer(vbHourglass);
    Label3.setVisible(true);
    LedgerRebuild(st_, CaptionOf(*this, Label3)).AdjustGLGST();
    Label3.setVisible(false);
    setMousePointer(vbDefault);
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
    setMousePointer(vbHourglass);
    Label3.setVisible(true);
    RebuildSummary(st_, shared::DmyToYmd(Text1[0].Text()), shared::DmyToYmd(Text1[1].Text()),
                   CaptionOf(*this, Label3));
    Label3.setVisible(false);
    setMousePointer(vbDefault);
}

}  // namespace keldra
