// The part of every runtime that is the same on and off the screen: the loaded forms by name, the
// active form and its Activate/Deactivate events, message and input boxes, DoEvents.
#include "platform/forms/Runtime.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/forms/Form.h"

namespace forms {

namespace {

// The sizes are compared first because std::equal takes its length from a alone and would read
// past the end of a shorter b.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Case-blind wildcard match with * and ?.
bool wildMatch(const char* p, const char* s) {
    // Outside a star, pattern and name advance together, one character each.
    for (; *p; ++p, ++s) {
        if (*p == '*') {
            // The star tries the rest of the pattern at each remaining position, the empty tail
            // included. For "a*c" and "abc", "c" fails against "bc", then matches "c".
            for (;; ++s) {
                if (wildMatch(p + 1, s)) return true;
                if (!*s) return false;
            }
        }
        if (!*s) return false;
        if (*p != '?' && std::tolower(static_cast<unsigned char>(*p)) !=
                             std::tolower(static_cast<unsigned char>(*s)))
            return false;
    }
    // The name must be used up as well: "*.tx" does not match "a.txt".
    return !*s;
}

// Patterns are separated by semicolons, as in "*.txt;*.doc", and one match is enough. Empty pieces
// are skipped, so an empty list matches nothing. Blanks around a piece are not trimmed and count
// as part of it.
bool matchesAny(const std::string& patterns, const std::string& name) {
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        std::string p = patterns.substr(start, end - start);
        // Taken literally, "*.*" would demand a dot; as "*" it also accepts names without one.
        if (p == "*.*") p = "*";
        if (!p.empty() && wildMatch(p.c_str(), name.c_str())) return true;
        start = end + 1;
    }
    return false;
}

// Lists host folders as named; programs replace this with their path mapping.
std::vector<std::string> listHostFolder(const std::string& path, bool dirs,
                                        const std::string& pattern) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& e : std::filesystem::directory_iterator(path, ec)) {
        std::string name = e.path().filename().string();
        bool isDir = e.is_directory(ec);
        if (isDir != dirs) continue;
        // The pattern filters files only; folders are listed whatever their name.
        if (!dirs && !matchesAny(pattern, name)) continue;
        out.push_back(name);
    }
    // Directory iteration has no defined order. The sort is by character code, so "B" comes before
    // "a".
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// The order matters: enterAnswer uses the default button's number as an index into this list.
std::vector<int> MessageBox::answers() const {
    switch (buttons()) {
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        default: return {vbOK};
    }
}

int MessageBox::enterAnswer() const {
    const std::vector<int> all = answers();
    const auto i = static_cast<std::size_t>(defaultButton());
    // Counting from 0, default button 1 of a vbYesNo box gives vbNo. A number past the last
    // button, such as 2 there, falls back to the first answer, vbYes.
    return i < all.size() ? all[i] : all.front();
}

int MessageBox::escapeAnswer() const {
    switch (buttons()) {
        case vbOKOnly: return vbOK;
        case vbOKCancel:
        case vbYesNoCancel:
        case vbRetryCancel: return vbCancel;
        // 0 means Esc answers nothing: a vbYesNo or vbAbortRetryIgnore box has no cancel choice.
        default: return 0;
    }
}

Runtime::Runtime() : folderLister(listHostFolder) {}

Runtime::~Runtime() = default;

// Searches from the newest registration back, so of several loaded forms with the same name the
// latest is found; null when there is none.
Form* Runtime::form(std::string_view name) const {
    for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
        if (sameName((*it)->Name(), name)) return *it;
    return nullptr;
}

Form* Runtime::activeForm() const {
    if (!modal_.empty()) {
        // A modeless form shown from within the modal one is above it.
        if (active_ && active_->Visible()) return active_;
        // With no visible active form, the innermost modal form stands in.
        return modal_.back();
    }
    return active_;
}

int Runtime::msgBox(const std::string& prompt, int style, const std::string& title) {
    MessageBox box{prompt, title, style, 0};
    return showMessage(box);
}

std::string Runtime::inputBox(const std::string& prompt, const std::string& title,
                              const std::string& deflt) {
    std::string value = deflt;
    // Cancel returns an empty string, which the caller cannot tell from an empty text that was
    // confirmed.
    if (!showInput(prompt, title, value)) return "";
    return value;
}

void Runtime::doEvents() { letEventsThrough(); }

void Runtime::setMousePointer(int v) {
    mousePointer_ = v;
    // Called on every set, even when v equals the current pointer.
    pointerChanged();
}

std::vector<Timer*> Runtime::timers() const {
    std::vector<Timer*> out;
    for (Form* f : loaded_)
        for (Control* c : f->Controls())
            if (auto* t = dynamic_cast<Timer*>(c)) out.push_back(t);
    return out;
}

void Runtime::registerForm(Form& f) { loaded_.push_back(&f); }

// Drops every pointer the runtime keeps to f. No event is raised and no other form is made active
// here; that is the work of hidden().
void Runtime::unregisterForm(Form& f) {
    loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), &f), loaded_.end());
    order_.erase(std::remove(order_.begin(), order_.end(), &f), order_.end());
    modal_.erase(std::remove(modal_.begin(), modal_.end(), &f), modal_.end());
    if (active_ == &f) active_ = nullptr;
}

void Runtime::shown(Form& f) {
    // Removing f first keeps it in the list once; the end of order_ is the topmost form.
    order_.erase(std::remove(order_.begin(), order_.end(), &f), order_.end());
    order_.push_back(&f);
    setActive(&f);
}

void Runtime::hidden(Form& f) {
    order_.erase(std::remove(order_.begin(), order_.end(), &f), order_.end());
    if (active_ != &f) return;
    // The window below becomes the active one again, and hears Activate.
    active_ = nullptr;
    // As active_ is already null, setActive sends f no Form_Deactivate.
    setActive(order_.empty() ? nullptr : order_.back());
}

void Runtime::setActive(Form* f) {
    if (f == active_) return;
    Form* old = active_;
    // Set before the events run, so handlers already see the new active form.
    active_ = f;
    if (old && old->Loaded() && old->Visible()) old->Form_Deactivate();
    // Form_Deactivate may itself show, hide or unload forms. If active_ is no longer f after it, f
    // is not touched and gets no Form_Activate from this call.
    if (f && active_ == f && f->Loaded()) f->Form_Activate();
}

int MsgBox(Runtime& rt, const std::string& prompt, int style, const std::string& title) {
    return rt.msgBox(prompt, style, title);
}

std::string InputBox(Runtime& rt, const std::string& prompt, const std::string& title,
                     const std::string& deflt) {
    return rt.inputBox(prompt, title, deflt);
}

void DoEvents(Runtime& rt) { rt.doEvents(); }

}  // namespace forms
