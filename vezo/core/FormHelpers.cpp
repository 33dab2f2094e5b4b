// Helpers of the messages, customer, supplier, line-entry and report screens.
#include "vezo/core/FormHelpers.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

namespace vezo {
namespace {

// A whole number as text with a blank in front when it is not negative.
std::string NumText(int v) {
    // to_string writes the minus sign itself: 5 gives " 5" and -1 gives "-1".
    return (v < 0 ? "" : " ") + std::to_string(v);
}

}  // namespace

void DisplayMsg(State& s) {
    auto& c = s.core;
    if (c.RetCode == 3) {
        s.NewRecord = 1;
        c.RecStr.clear();
    } else {
        s.NewRecord = 0;
        c.RecStr = shared::ReadRecord(c, 1);
    }
    // RecStr and NewRecord are already set here, even when the form is not loaded. A control that
    // is missing or of another kind is skipped.
    forms::Form* f = c.Rt.form("Messag");
    if (!f) return;
    if (auto* num = dynamic_cast<forms::TextBox*>(f->control("MsgNumT")))
        num->setText(shared::FieldAt(c.RecStr, 2, 2));
    if (auto* text = dynamic_cast<forms::TextBox*>(f->control("MsgText")))
        text->setText(shared::RTrim(shared::FieldAt(c.RecStr, 4, 96)));
}

int ConfirmUnsaved(State& s) {
    if (s.DataChanged == 0) return 1;
    auto& c = s.core;
    // No is the default button, so a bare Enter keeps the user on the screen.
    c.RetCode = static_cast<std::int16_t>(forms::MsgBox(
        c.Rt,
        std::string("Information has changed!!") + '\r' + "Do you wish to Proceed without Saving?",
        forms::vbYesNo + forms::vbDefaultButton2));
    return c.RetCode == forms::vbYes ? 1 : 0;
}

std::string ItemCaption(const State& s) {
    // Item 3 of 12 reads "Item  3  of  12", with two blanks before each number.
    return "Item " + NumText(s.ItemNo) + "  of " + NumText(s.ItemCount);
}

void StopRunOnClose(State& s, int& Cancel) {
    if (s.Busy == 0) return;
    // Further attempts to close are refused too, since -1 is not 0; Busy has to return to 0 first.
    s.Busy = -1;
    Cancel = 1;
}

}  // namespace vezo
