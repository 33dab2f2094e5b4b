// Steps the entry screens share: the customer and product picks, the name match list and the
// closing of an entry screen.
#include "vezo/core/EntrySteps.h"

#include <string>
#include <utility>

#include "platform/forms/Constants.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/Slots.h"
#include "vezo/core/State.h"

namespace vezo {
namespace {

// Opens the search form, which leaves what was picked in picked (empty when nothing was).
void Pick(State& s, const char* search, std::string& picked, forms::TextBox& box,
          forms::Control& next, const std::function<void()>& leave) {
    // picked is a field of State that outlives the call, so it is emptied first; otherwise closing
    // the search without a pick would bring back the previous one.
    picked.clear();
    s.OpenForm(search);
    if (picked.empty()) return;
    box.setText(picked);
    // leave() does the box's leaving step for the new text before the focus goes on, so next is
    // entered with the pick already dealt with.
    leave();
    next.SetFocus();
}

}  // namespace

void PickCustomer(State& s, forms::TextBox& box, forms::Control& next,
                  const std::function<void()>& leave) {
    Pick(s, "CustSrch", s.PickedCode, box, next, leave);
}

void PickProduct(State& s, forms::TextBox& box, forms::Control& next,
                 const std::function<void()>& leave) {
    Pick(s, "ProdSrch", s.PickedProd, box, next, leave);
}

void FocusCodeOrName(const State& s, forms::Control& code, forms::Control& name) {
    if (s.cfg.Config1.CodeSearchFirst() == "1")
        code.SetFocus();
    else
        name.SetFocus();
}

// 'b' (98) becomes 'B' (66). Letters, the blank and Backspace pass, and the rest become 0, Enter
// included, so a caller that acts on Enter must do so before this call.
void RoundSuffixKey(int& KeyAscii) {
    if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 'a' - 'A';
    if (!((KeyAscii >= 'A' && KeyAscii <= 'Z') || KeyAscii == ' ' || KeyAscii == forms::vbKeyBack))
        KeyAscii = 0;
}

void SelectAll(forms::TextBox& t) {
    // The start is set before the length, since setting the start clears the selection.
    t.setSelStart(0);
    t.setSelLength(static_cast<int>(t.Text().size()));
}

// For steps that run while the focus stays in the box, when its LostFocus has not come yet. An
// empty box is left alone.
void LeaveFocused(const forms::TextBox& box, const std::function<void()>& leave) {
    if (box.hasFocus() && !shared::Trim(box.Text()).empty()) leave();
}

// The handler keeps references, so the state and the three controls must live as long as name can
// change. State 3 marks text written by the program, which must not search; state 2 means that a
// single match has filled the code.
void WireNameSearch(State& s, forms::TextBox& name, forms::ListBox& matches, int target,
                    forms::Control& next) {
    name.Change = [&s, &name, &matches, target, &next] {
        if (s.SearchState == 3) return;
        SearchCustName(s, name.Text(), matches, target);
        if (s.SearchState == 2) next.SetFocus();
    };
}

void WireNameMatches(forms::TextBox& name, forms::ListBox& matches, std::function<void()> leave) {
    forms::Form& f = name.Parent();
    // This handler copies leave and the one below moves it, so this one must be set first. The
    // focus can pass between the box and its list without closing the list; going anywhere else
    // hides it and then runs leave.
    name.LostFocus = [&f, &matches, leave] {
        if (f.ActiveControl() == &matches) return;
        matches.setVisible(false);
        leave();
    };
    matches.LostFocus = [&f, &name, &matches, leave = std::move(leave)] {
        if (!matches.Visible() || f.ActiveControl() == &name) return;
        matches.setVisible(false);
        leave();
    };
}

// The typed code is padded before it is compared, so a short form of the current customer's code
// does not count as another customer.
bool OtherCustomerTyped(const State& s, std::string_view codeText) {
    return !shared::Trim(codeText).empty() &&
           shared::PadCode(codeText, 4) !=
               shared::FieldAt(s.CustRec, shared::schema::customer::CODE);
}

// Record numbers start at 1, so 0 can stand for a key that is not found. The seek leaves the table
// on the record it finds.
std::int32_t FreedRecNo(shared::Core& c, std::string_view key, int slot) {
    if (shared::SeekRecord(c, key, slot) != 0) return 0;
    return static_cast<std::int32_t>(xb::d4recNoLow(c.DbHandle[slot]));
}

void CloseEntryForm(State& s) {
    s.FormActive = 0;
    CloseTables(s);
}

}  // namespace vezo
