// A form's life (load, show, hide, unload) and its focus, with the events in the toolkit's order.
#include "platform/forms/Form.h"

#include <algorithm>
#include <cctype>

#include "platform/forms/Runtime.h"

namespace forms {

namespace {
// Keeps a form's state flags, focus and controls, and passes each change on to the runtime and,
// when one is attached, the view. Show loads the form if needed, gives the first focus and, when
// modal, stays inside the runtime's modal loop; Unload puts its two cancelable events first and
// clears state only after both agree. Handlers may call back into the form in the middle of these
// steps, so flags are set before events are raised and are read again afterwards.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

Form::Form(Runtime& rt, std::string name) : rt_(rt), name_(std::move(name)) {}

// By now the derived form is gone, so its event overrides can no longer be reached; the form is
// only taken out of the runtime. formDestroyed is also sent for a form that was never loaded.
Form::~Form() {
    if (loaded_) {
        loaded_ = false;
        visible_ = false;
        rt_.hidden(*this);
        rt_.unregisterForm(*this);
    }
    rt_.formDestroyed(*this);
}

void Form::changed(Prop p) {
    if (view_) view_->changed(*this, p);
}

void Form::addControl(Control* c) { controls_.push_back(c); }

void Form::removeControl(Control* c) {
    // The list and the three focus pointers do not own controls, so a pointer to the departing one
    // must not stay behind. No LostFocus is raised for it.
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (active_ == c) active_ = nullptr;
    if (pendingFocus_ == c) pendingFocus_ = nullptr;
    if (focusPending_ == c) focusPending_ = nullptr;
}

void Form::Load() {
    if (loaded_) return;
    // Set before Form_Load runs, so a handler that calls Load or Show does not start a second
    // load.
    loaded_ = true;
    rt_.registerForm(*this);
    rt_.formLoaded(*this);
    for (Control* c : controls_)
        if (auto* t = dynamic_cast<Timer*>(c)) rt_.timerChanged(*t);
    Form_Load();
}

void Form::Show(int modal) {
    Load();
    if (!loaded_) return;  // Form_Load unloaded it
    // A form already on show is only reported again: no first focus and no second modal loop.
    // Turning a modeless form modal is refused, while Show(vbModal) on one that is already modal
    // returns at once.
    if (visible_) {
        if (modal == vbModal && !modal_)
            throw Error("Form already displayed; can't show modally: " + name_);
        rt_.shown(*this);
        return;
    }
    visible_ = true;
    modal_ = modal == vbModal;
    changed(Prop::Visible);
    rt_.formShown(*this);
    rt_.shown(*this);
    // Handlers run during the calls above may have hidden or unloaded the form, so visible_ is
    // read again here and before the modal loop.
    if (visible_) giveFirstFocus();
    if (!modal_) return;
    if (visible_) {
        // Takes the form off the modal list however runModal ends, by return or by exception.
        // Otherwise a closed form would go on counting as modal.
        struct Pop {
            Runtime& rt;
            Form& f;
            ~Pop() {
                f.modal_ = false;
                rt.modal_.erase(std::remove(rt.modal_.begin(), rt.modal_.end(), &f),
                                rt.modal_.end());
            }
        } pop{rt_, *this};
        rt_.modal_.push_back(this);
        rt_.runModal(*this);
    } else {
        // Hidden before the loop began, so no guard exists to reset the flag.
        modal_ = false;
    }
}

void Form::Hide() {
    if (!visible_) return;
    // The form stays loaded and keeps active_. A modal form's modal_ is reset by the guard in
    // Show, once runModal returns.
    visible_ = false;
    changed(Prop::Visible);
    rt_.formHidden(*this);
    rt_.hidden(*this);
}

void Form::setVisible(bool v) {
    if (v)
        Show(vbModeless);
    else
        Hide();
}

bool Form::Unload(int unloadMode) {
    if (!loaded_) return true;
    // An Unload called from the form's own QueryUnload or Unload handler ends here, which stops
    // endless recursion.
    if (unloading_) return false;
    struct Flag {
        bool& b;
        ~Flag() { b = false; }
    } flag{unloading_};
    unloading_ = true;
    // Until both events have left cancel at 0 nothing is changed, so a refused unload leaves the
    // form shown and loaded.
    int cancel = 0;
    Form_QueryUnload(cancel, unloadMode);
    if (cancel) return false;
    Form_Unload(cancel);
    if (cancel) return false;
    if (!loaded_) return true;
    if (visible_) {
        visible_ = false;
        changed(Prop::Visible);
        rt_.formHidden(*this);
    }
    loaded_ = false;
    active_ = nullptr;
    pendingFocus_ = nullptr;
    focusPending_ = nullptr;
    rt_.hidden(*this);
    rt_.unregisterForm(*this);
    // Reported after loaded_ is cleared, so the runtime looks at each timer as part of an unloaded
    // form.
    for (Control* c : controls_)
        if (auto* t = dynamic_cast<Timer*>(c)) rt_.timerChanged(*t);
    rt_.formUnloaded(*this);
    return true;
}

void Form::setCaption(const std::string& v) {
    caption_ = v;
    changed(Prop::Text);
}

void Form::Move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    // A negative size keeps the old one, but left and top are always taken: setTop(500) passes the
    // current left_ and changes the top alone.
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    changed(Prop::Geometry);
}

// The inside of the window: the outer size less the borders and, with a border, the title bar.
int Form::ScaleWidth() const {
    return borderStyle_ == vbBSNone ? width_ : std::max(0, width_ - 90);
}
int Form::ScaleHeight() const {
    // The default 4800 by 3600 form with a border has an inside of 4710 by 3195. A form smaller
    // than its frame gives 0, not a negative size.
    return borderStyle_ == vbBSNone ? height_ : std::max(0, height_ - 405);
}

void Form::setBackColor(Color c) {
    backColor_ = c;
    changed(Prop::Color);
}
void Form::setForeColor(Color c) {
    foreColor_ = c;
    changed(Prop::Color);
}
void Form::setFont(const StdFont& f) {
    font_ = f;
    changed(Prop::Font);
}
void Form::setBorderStyle(int v) {
    borderStyle_ = v;
    changed(Prop::Appearance);
}
void Form::setControlBox(bool v) {
    controlBox_ = v;
    changed(Prop::Appearance);
}
void Form::setMinButton(bool v) {
    minButton_ = v;
    changed(Prop::Appearance);
}
void Form::setMaxButton(bool v) {
    maxButton_ = v;
    changed(Prop::Appearance);
}
void Form::setMousePointer(int v) {
    mousePointer_ = v;
    changed(Prop::MousePointer);
}
void Form::setEnabled(bool v) {
    enabled_ = v;
    changed(Prop::Enabled);
}

// Both parts must match: without an index, an element of a control array is not found.
Control* Form::control(std::string_view name, int index) const {
    for (Control* c : controls_)
        if (c->Index() == index && sameName(c->Name(), name)) return c;
    return nullptr;
}

CommandButton* Form::defaultButton() const {
    for (Control* c : controls_)
        if (auto* b = dynamic_cast<CommandButton*>(c);
            b && b->Default() && b->effectivelyVisible() && b->effectivelyEnabled())
            return b;
    return nullptr;
}

CommandButton* Form::cancelButton() const {
    for (Control* c : controls_)
        if (auto* b = dynamic_cast<CommandButton*>(c);
            b && b->Cancel() && b->effectivelyVisible() && b->effectivelyEnabled())
            return b;
    return nullptr;
}

Control* Form::nextInTabOrder(Control* from, bool backwards) const {
    std::vector<Control*> order;
    for (Control* c : controls_)
        if (c->focusable() && c->TabStop() && c->effectivelyVisible() && c->effectivelyEnabled())
            order.push_back(c);
    if (order.empty()) return nullptr;
    // A stable sort leaves controls with equal TabIndex in declaration order.
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    if (!from) return backwards ? order.back() : order.front();
    // Compares TabIndex values, so from itself need not be in the list. With 0, 2 and 5, going on
    // from 2 gives 5, going back gives 0, and going on from 5 wraps to 0.
    if (backwards) {
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if ((*it)->TabIndex() < from->TabIndex()) return *it;
        return order.back() == from && order.size() == 1 ? nullptr : order.back();
    }
    for (Control* c : order)
        if (c->TabIndex() > from->TabIndex()) return c;
    return order.front() == from && order.size() == 1 ? nullptr : order.front();
}

void Form::moveFocus(Control* to) {
    Control* old = active_;
    if (old == to) return;
    // Changed before any event, so handlers see the new control. If A's LostFocus, on the way to
    // B, moves the focus to C, B equals focusPending_ and hears no LostFocus; C gets GotFocus, and
    // the outer call finds active_ is not B and stops.
    active_ = to;
    if (view_) view_->focusChanged(*this, to);
    // The control being left hears LostFocus, unless the focus only passed through it (a
    // LostFocus handler that moved it on before it heard GotFocus).
    if (old && old != focusPending_ && old->LostFocus) {
        focusPending_ = to;
        old->LostFocus();
        if (!loaded_ || active_ != to) return;  // the handler moved the focus on
    }
    // Cleared before GotFocus, so a handler that moves the focus on does raise this control's
    // LostFocus.
    focusPending_ = nullptr;
    if (to && to->GotFocus) to->GotFocus();
}

void Form::giveFirstFocus() {
    // An earlier request is used once. If that control cannot take the focus now, the first in tab
    // order gets it.
    Control* first = pendingFocus_;
    pendingFocus_ = nullptr;
    bool canTake = first && first->focusable() && first->effectivelyVisible() &&
                   first->effectivelyEnabled();
    if (!canTake) first = nullptr;
    if (!first) first = nextInTabOrder(nullptr);
    if (first) moveFocus(first);
}

int Form::MsgBox(const std::string& prompt, int style, const std::string& title) {
    return rt_.msgBox(prompt, style, title);
}

std::string Form::InputBox(const std::string& prompt, const std::string& title,
                           const std::string& deflt) {
    return rt_.inputBox(prompt, title, deflt);
}

void Form::DoEvents() { rt_.doEvents(); }

bool Form::EnterMovesTo(int& KeyAscii, Control& next, Esc esc) {
    if (KeyAscii == vbKeyReturn) {
        KeyAscii = 0;
        next.SetFocus();
        return true;
    }
    if (KeyAscii == vbKeyEscape && esc == Esc::Unloads) {
        KeyAscii = 0;
        // Escape counts as taken even when the form refuses to unload.
        Unload();
        return true;
    }
    return false;
}

}  // namespace forms
