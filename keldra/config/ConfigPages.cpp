// The configuration pages' shared steps.
#include "keldra/config/ConfigPages.h"

#include "keldra/config/CustSrch.h"
#include "keldra/config/State.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Engine.h"
#include "shared/postings/FormLock.h"
#include "shared/records/Core.h"
#include "shared/records/LoadStamp.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

int FlagValue(std::string_view flag) {
    const int v = shared::ToInt(flag);
    // Keeps the result a valid check box state: "2" gives 2, while "7" gives 0.
    return v >= 0 && v <= 2 ? v : 0;
}

std::string FlagText(int value) {
    return std::to_string(value);
}

void SelectAll(forms::TextBox& box) {
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void CloseAllTables(State& st) {
    // An unstarted state has no tables to close, and core() is not touched for it.
    if (!st.Started()) return;
    shared::Core& core = st.core();
    // The tables are closed first and the slots emptied afterwards, so that no slot, tag or
    // current tag still points at a closed table.
    if (core.CbHandle) core.CbHandle->closeAll();
    core.DbHandle.fill(nullptr);
    core.IndexHandle.fill(nullptr);
    for (auto& t : core.TagHandle) t = nullptr;
    core.CurTag = nullptr;
}

bool DataFileExists(const State& st, std::string_view name) {
    // The name is appended without a separator, so DataDir has to end in one.
    return os::exists(st.DataDir + std::string(name));
}

// Each branch clears KeyCode before it acts, as the action may open a modal form, show a message
// or unload the page. Other keys pass through untouched.
void PageKeyDown(State& st, forms::Form& page, int& KeyCode, const std::function<void()>& save) {
    if (KeyCode == forms::vbKeyF1) {
        KeyCode = 0;
        CustSrch f(st);
        f.Show(forms::vbModal);
    } else if (KeyCode == forms::vbKeyF2) {
        KeyCode = 0;
        save();
    } else if (KeyCode == forms::vbKeyEscape) {
        KeyCode = 0;
        page.Unload();
    }
}

shared::UpdateLock LockForSave(State& st, forms::Form& page) {
    return shared::LockForSave(st.DataDir, page);
}

namespace {
// Compares byte by byte. With '0' loaded and '1' now, an out of '0' is an undo, but an out of '1'
// is not; where now equals loaded, out may hold anything.
template <std::size_t N>
bool Undoes(const shared::ConfigRecord<N>& loaded, const shared::ConfigRecord<N>& now,
            const shared::ConfigRecord<N>& out) {
    for (std::size_t i = 0; i < N; ++i)
        if (now.Bytes()[i] != loaded.Bytes()[i] && out.Bytes()[i] != now.Bytes()[i]) return true;
    return false;
}
}  // namespace

shared::ConfigRecords ReadRecords(const shared::ConfigFile& file) {
    shared::ConfigRecords r;
    // An empty file is answered before the reads, with default records whose reserved field is set
    // to 0.
    if (file.Empty()) {
        r.Config1.SetReserved(0);
        return r;
    }
    file.Read(r.Config1);
    file.Read(r.Config2);
    file.Read(r.Config3);
    return r;
}

bool WritesOverChange(const shared::ConfigRecords& loaded, const shared::ConfigRecords& now,
                      const shared::ConfigRecords& out) {
    return Undoes(loaded.Config1, now.Config1, out.Config1) ||
           Undoes(loaded.Config2, now.Config2, out.Config2) ||
           Undoes(loaded.Config3, now.Config3, out.Config3);
}

namespace {
// What a control shows, as text: a box's text, a tick, a chosen option, a list's choice.
std::string ShownBy(const forms::Control& c) {
    // Controls of other kinds, such as labels and buttons, give an empty text and so never count
    // as changed. A list gives its index and its text, so a change in either one shows.
    if (const auto* t = dynamic_cast<const forms::TextBox*>(&c)) return t->Text();
    if (const auto* b = dynamic_cast<const forms::CheckBox*>(&c)) return std::to_string(b->Value());
    if (const auto* o = dynamic_cast<const forms::OptionButton*>(&c)) return o->Value() ? "1" : "0";
    if (const auto* l = dynamic_cast<const forms::ComboBox*>(&c))
        return std::to_string(l->ListIndex()) + " " + l->Text();
    return "";
}
}  // namespace

void ShownAtLoad::Keep(const forms::Form& page) {
    shown_.clear();
    // Keyed by the control's address, so the result is meaningful only for the controls of this
    // same page object.
    for (const forms::Control* c : page.Controls()) shown_[c] = ShownBy(*c);
}

bool ShownAtLoad::Changed(const forms::Control& c, const Norm& norm) const {
    const auto it = shown_.find(&c);
    // A control that was not kept counts as changed, which includes all of them before the first
    // Keep.
    if (it == shown_.end()) return true;
    const std::string now = ShownBy(c);
    // Both texts go through norm, so two spellings of one value compare equal: with four-digit
    // padding "45" and "0045" are no change.
    if (norm && dynamic_cast<const forms::TextBox*>(&c)) return norm(now) != norm(it->second);
    return now != it->second;
}

bool ShownAtLoad::AnyChanged(const forms::Form& page,
                             const std::map<const forms::Control*, Norm>& norms) const {
    for (const forms::Control* c : page.Controls()) {
        // A box without an entry in norms gets an empty Norm, which makes Changed compare the
        // plain texts.
        const auto n = norms.find(c);
        if (Changed(*c, n == norms.end() ? Norm{} : n->second)) return true;
    }
    return false;
}

std::string PageChangedText() {
    return shared::ChangedMeanwhileText("the settings of this page");
}

}  // namespace keldra
