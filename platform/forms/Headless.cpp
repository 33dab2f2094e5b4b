// The runtime without a display: answers from queues, a clock of its own for the timers, modal
// shows that play what the test registered; and the driver that plays the user.
#include "platform/forms/Headless.h"

#include <algorithm>
#include <cctype>

namespace forms {

namespace {

// Stands in for the screen, the clock and the user when forms run under test. Message, input and
// printer boxes take the next queued answer and record what was asked; a modal show hands the form
// to a registered player; timers run on the counter now_, which letEventsThrough and wait move
// forward. Driver checks that a control is within a user's reach before most actions, passes them
// to the toolkit's input functions, and reads labels and text back. A box or modal form that
// nothing was prepared for throws instead of waiting.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The queued answer that stands for Enter at the box (no button answers 0).
constexpr int kEnterAnswer = 0;

std::string where(const Control& c) {
    return c.Parent().Name() + "." + c.fullName();
}

}  // namespace

Headless::Headless() = default;
Headless::~Headless() = default;

void Headless::onModal(const std::string& formName, Player play) {
    // Names are lowered here and in runModal, so case does not matter. Several players for one
    // form queue up, one for each modal show.
    players_[lower(formName)].push_back(std::move(play));
}

void Headless::answer(int value, const std::string& expectPrompt) {
    answers_.push_back(Answer{value, expectPrompt, {}});
}

void Headless::answerAfter(int value, const std::string& expectPrompt, std::function<void()> act) {
    answers_.push_back(Answer{value, expectPrompt, std::move(act)});
}

void Headless::answerEnter(const std::string& expectPrompt) {
    // Which button Enter means is known only when the box appears, so showMessage turns this
    // marker into the real answer.
    answers_.push_back(Answer{kEnterAnswer, expectPrompt, {}});
}

void Headless::answerInput(const std::string& text) {
    inputs_.emplace_back(true, text);
}
void Headless::cancelInput() {
    // The flag tells a cancel from an OK with empty text.
    inputs_.emplace_back(false, std::string());
}

void Headless::answerPrinter(const std::string& deviceName, int copies) {
    printerAnswers_.push_back(PrinterAnswer{false, deviceName, copies});
}
void Headless::cancelPrinter() {
    printerAnswers_.push_back(PrinterAnswer{true, "", 0});
}

std::size_t Headless::pendingAnswers() const {
    // Counts box answers of all three kinds; queued modal players are not included.
    return answers_.size() + inputs_.size() + printerAnswers_.size();
}

int Headless::showMessage(const MessageBox& box) {
    // Recorded before any check, so a box that had no answer can still be found in messages_ after
    // the throw.
    messages_.push_back(box);
    if (messages_.back().title.empty()) messages_.back().title = AppTitle;
    if (answers_.empty()) throw Unanswered("message box with no answer: " + quoted(box.prompt));
    Answer a = answers_.front();
    answers_.pop_front();
    // The whole prompt must match, and an empty expectation accepts any. The answer has already
    // left the queue when a mismatch throws.
    if (!a.expect.empty() && a.expect != box.prompt)
        throw DriverError("message box " + quoted(box.prompt) + " came where " + quoted(a.expect) +
                          " was expected");
    // Runs while the box counts as open, before its answer is returned to the program.
    if (a.act) a.act();
    if (a.value == kEnterAnswer) a.value = box.enterAnswer();
    // Checked after Enter was resolved, so a test cannot give an answer the box has no button for.
    std::vector<int> allowed = box.answers();
    if (std::find(allowed.begin(), allowed.end(), a.value) == allowed.end())
        throw DriverError("answer " + std::to_string(a.value) + " is not one of the buttons of " +
                          quoted(box.prompt));
    messages_.back().answer = a.value;
    return a.value;
}

bool Headless::showInput(const std::string& prompt, const std::string&, std::string& value) {
    inputPrompts_.push_back(prompt);
    if (inputs_.empty()) throw Unanswered("input box with no answer: " + quoted(prompt));
    auto [ok, text] = inputs_.front();
    inputs_.pop_front();
    // On cancel the caller's value is left as it came in.
    if (ok) value = text;
    return ok;
}

bool Headless::choosePrinter(PrinterChoice& choice) {
    if (printerAnswers_.empty()) throw Unanswered("printer dialog with no answer");
    PrinterAnswer a = printerAnswers_.front();
    printerAnswers_.pop_front();
    if (!a.cancel) {
        choice.deviceName = a.device;
        choice.copies = a.copies;
    }
    // A cancelled dialog is recorded too, with the device and copies as the program offered them.
    printers_.push_back(choice);
    return !a.cancel;
}

void Headless::showHelp(const HelpRequest& request) {
    help_.push_back(request);
}

void Headless::runModal(Form& f) {
    auto it = players_.find(lower(f.Name()));
    if (it != players_.end() && !it->second.empty()) {
        // Taken off the queue before it runs, so if play shows the same form modally again, that
        // show gets the next player.
        Player play = std::move(it->second.front());
        it->second.pop_front();
        play(f);
    } else if (!(fallbackPlayer && fallbackPlayer(f))) {
        throw DriverError("form " + f.Name() + " was shown modally with nothing to play");
    }
    // A modal Show may return only once the form is hidden or unloaded, so a player that leaves it
    // open is an error. The guard in Form::Show still clears the modal list as this throws.
    if (f.Visible())
        throw LeftLoaded("form " + f.Name() + " is still shown at the end of what was played");
}

void Headless::letEventsThrough() {
    // The clock moves first, then due timers tick, and only then is the call counted and its acts
    // run; an act therefore sees what those ticks did.
    now_ += doEventsStep_;
    runDue();
    ++doEventsCount_;
    // Taken out before it runs: an act may let events through itself or add further acts.
    for (std::size_t i = 0; i < atDoEvents_.size();) {
        if (atDoEvents_[i].first != doEventsCount_) {
            ++i;
            continue;
        }
        std::function<void()> act = std::move(atDoEvents_[i].second);
        atDoEvents_.erase(atDoEvents_.begin() + static_cast<std::ptrdiff_t>(i));
        act();
        // The act may have added or removed entries, so the search starts over. It ends because
        // each act is erased before it runs.
        i = 0;
    }
}

void Headless::atDoEvents(int nth, std::function<void()> act) {
    // Counted from now: after 3 calls, nth 2 runs at the fifth, and nth 0 is treated as 1 and runs
    // at the fourth.
    atDoEvents_.emplace_back(doEventsCount_ + std::max(nth, 1), std::move(act));
}

void Headless::runDue() {
    // Each timer that is due runs once; ticks it missed are not made up (the toolkit merges them).
    std::vector<Timer*> due;
    // Collected first, because a tick handler may start or stop timers and so change due_ during
    // the loop.
    for (auto& [t, at] : due_)
        if (at <= now_) due.push_back(t);
    std::sort(due.begin(), due.end(), [this](Timer* a, Timer* b) { return due_[a] < due_[b]; });
    for (Timer* t : due) {
        auto it = due_.find(t);
        if (it == due_.end() || it->second > now_) continue;  // stopped or restarted meanwhile
        // Set before the tick, so a handler that stops or restarts the timer has the last word. A
        // timer of 100 due at 100 but reached at 350 ticks once and is next due at 450.
        it->second = now_ + t->Interval();
        t->raiseTick();
    }
}

void Headless::wait(std::int64_t ms) {
    std::int64_t until = now_ + ms;
    // Steps from tick to tick, picking the earliest afresh each time because handlers can change
    // due_. From 0 with an interval of 100 first due at 100, wait(250) ticks at 100 and 200 and
    // leaves the next for 300. A tick due exactly at the end still runs.
    for (;;) {
        Timer* next = nullptr;
        std::int64_t at = 0;
        for (auto& [t, when] : due_)
            if (!next || when < at) next = t, at = when;
        if (!next || at > until) break;
        // A timer already overdue ticks now; the clock does not go back to its due time.
        now_ = std::max(now_, at);
        due_[next] = now_ + next->Interval();
        next->raiseTick();
    }
    now_ = until;
}

void Headless::timerChanged(Timer& t) {
    // Any change to a running timer starts its interval again from now. Stopped timers have no
    // entry, so runDue and wait need not test for them.
    if (t.running())
        due_[&t] = now_ + t.Interval();
    else
        due_.erase(&t);
}

void Headless::formUnloaded(Form& f) {
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    for (auto it = due_.begin(); it != due_.end();)
        it = &it->first->Parent() == &f ? due_.erase(it) : std::next(it);
}

void Headless::formDestroyed(Form& f) {
    formUnloaded(f);
}

void Headless::pointerChanged() {
    pointers_.push_back(mousePointer());
}

// ---- Driver ----

void Driver::usable(const Control& c, const char* action) const {
    const Form& f = c.Parent();
    std::string what = std::string(action) + " " + where(c) + ": ";
    // Goes from the form inwards to the control, so the error names the outermost obstacle.
    if (!f.Loaded()) throw DriverError(what + "the form is not loaded");
    if (!f.Visible()) throw DriverError(what + "the form is not shown");
    if (!f.Enabled()) throw DriverError(what + "the form is disabled");
    if (!c.effectivelyVisible()) throw DriverError(what + "the control is hidden");
    if (!c.effectivelyEnabled()) throw DriverError(what + "the control is disabled");
    Form* modal = rt_.modalForm();
    // Being the active form is enough to pass, even when another form is the modal one.
    if (modal && modal != &f && rt_.activeForm() != &f)
        throw DriverError(what + "the form is behind the modal form " + modal->Name());
}

void Driver::type(Control& c, const std::string& text) {
    usable(c, "type into");
    // Focus is asked for only when missing, so typing in several calls does not set off focus
    // events each time.
    if (!c.hasFocus()) forms::focus(c);
    if (!c.hasFocus()) throw DriverError("type into " + where(c) + ": it cannot take the focus");
    Form& f = c.Parent();
    for (char ch : text) {
        // Checked before every character, since a key handler may hide or unload the form.
        // Characters go to the form, not straight to c.
        if (!f.Loaded() || !f.Visible())
            throw DriverError("type into " + where(c) + ": the form closed while typing");
        forms::typeChar(f, ch);
    }
}

namespace {
// The character a key gives, 0 for keys without one.
int asciiOf(int keyCode, int shift) {
    if (shift & vbAltMask) return 0;
    bool sh = shift & vbShiftMask;
    // A letter's key code is its capital: the A key gives 97 alone, 65 with Shift and 1 with Ctrl.
    if (keyCode >= vbKeyA && keyCode < vbKeyA + 26) {
        if (shift & vbCtrlMask) return keyCode - vbKeyA + 1;
        return sh ? keyCode : keyCode + 32;
    }
    if (shift & vbCtrlMask) return 0;
    // The string holds the shifted digits of a US keyboard in the order 0 to 9, so Shift+2 gives
    // '@'.
    if (keyCode >= vbKey0 && keyCode <= vbKey0 + 9)
        return sh ? ")!@#$%^&*("[keyCode - vbKey0] : keyCode;
    if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad0 + 9) return '0' + keyCode - vbKeyNumpad0;
    switch (keyCode) {
        case vbKeyReturn:
            return 13;
        case vbKeyEscape:
            return 27;
        case vbKeyBack:
            return 8;
        case vbKeySpace:
            return 32;
        case vbKeyAdd:
            return '+';
        case vbKeySubtract:
            return '-';
        case vbKeyMultiply:
            return '*';
        case vbKeyDivide:
            return '/';
        case vbKeyDecimal:
            return '.';
        default:
            return 0;
    }
}
}  // namespace

void Driver::press(int keyCode, int shift) {
    // Keys go to the active form as a whole, so no control is named or checked.
    Form* f = rt_.activeForm();
    if (!f) throw DriverError("press: no form is shown");
    forms::pressKey(*f, keyCode, shift, asciiOf(keyCode, shift));
}

void Driver::click(Control& c) {
    usable(c, "click");
    forms::click(c);
}

void Driver::mouseClick(Control& c, int button, int shift, float x, float y) {
    usable(c, "click");
    forms::mouseClick(c, button, shift, x, y);
}

void Driver::dblClick(Control& c) {
    usable(c, "double-click");
    forms::dblClick(c);
}

void Driver::select(Control& c, int index) {
    usable(c, "select in");
    auto* l = dynamic_cast<ListControl*>(&c);
    if (!l) throw DriverError("select in " + where(c) + ": not a list or combo box");
    // Valid items run from 0 to ListCount() - 1; -1 for no selection is refused, as this plays a
    // user picking an item.
    if (index < 0 || index >= l->ListCount())
        throw DriverError("select in " + where(c) + ": no item " + std::to_string(index) + " of " +
                          std::to_string(l->ListCount()));
    forms::select(*l, index);
}

void Driver::select(Control& c, const std::string& text) {
    auto* l = dynamic_cast<ListControl*>(&c);
    if (!l) throw DriverError("select in " + where(c) + ": not a list or combo box");
    // Takes the first item whose text matches exactly, case included. The call by index then makes
    // the usable check.
    for (int i = 0; i < l->ListCount(); ++i)
        if (l->List(i) == text) return select(c, i);
    throw DriverError("select in " + where(c) + ": no item " + quoted(text));
}

void Driver::check(Control& c, int value) {
    usable(c, "check");
    auto* b = dynamic_cast<CheckBox*>(&c);
    if (!b) throw DriverError("check " + where(c) + ": not a check box");
    if (value != vbChecked && value != vbUnchecked)
        throw DriverError("check " + where(c) + ": a user can only tick or clear it");
    // A box that already has the value is not clicked. Two clicks at most leave room for a third
    // state and stop the loop when a handler keeps setting the value back.
    for (int i = 0; i < 2 && b->Value() != value; ++i) forms::click(*b);
}

void Driver::focus(Control& c) {
    usable(c, "focus");
    forms::focus(c);
    // The request alone proves nothing, so the result is tested.
    if (!c.hasFocus()) throw DriverError("focus " + where(c) + ": it cannot take the focus");
}

void Driver::close(Form& f) {
    // Only loading is required: unlike the control actions, this does not ask that the form be
    // visible, enabled or in front.
    if (!f.Loaded()) throw DriverError("close " + f.Name() + ": the form is not loaded");
    forms::closeWindow(f);
}

Control& Driver::find(const std::string& name) const {
    std::string ctl = name;
    Form* f = nullptr;
    // "Form1.Command1(2)" is split into form Form1, control Command1 and index 2. Without a dot
    // the active form is searched.
    if (auto dot = name.find('.'); dot != std::string::npos) {
        f = rt_.form(name.substr(0, dot));
        if (!f) throw DriverError("no form " + name.substr(0, dot) + " is loaded");
        ctl = name.substr(dot + 1);
    } else {
        f = rt_.activeForm();
        if (!f) throw DriverError("no form is shown to find " + name + " on");
    }
    // -1 is the index of a control outside an array, so a plain name does not reach array
    // elements.
    int index = -1;
    if (auto open = ctl.find('('); open != std::string::npos) {
        auto close = ctl.find(')', open);
        std::string num =
            ctl.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        try {
            index = std::stoi(num);
        } catch (const std::exception&) {
            throw DriverError("bad control index in " + name);
        }
        ctl = ctl.substr(0, open);
    }
    Control* c = f->control(ctl, index);
    if (!c) throw DriverError("form " + f->Name() + " has no control " + name);
    return *c;
}

namespace {

struct Place {
    int left, top, right, bottom;
};

// A control's box in the form's inside, its containers' places added.
Place placeOf(const Control& c) {
    int left = c.Left(), top = c.Top();
    // Positions count from the container, so boxes in different frames compare only after adding:
    // a control at 120 in a frame at 300 lies at 420.
    for (const Control* k = c.Container(); k; k = k->Container()) left += k->Left(), top += k->Top();
    return {left, top, left + c.Width(), top + c.Height()};
}

}  // namespace

std::string Driver::labelOf(const Control& c) {
    const Place box = placeOf(c);
    // Limits a tall control to its first line: with top 1000 and bottom 3000, a label starting at
    // 1400 is not beside it. A lower control uses its own bottom.
    const int firstLine = std::min(box.bottom, box.top + 315);  // a list's top line
    const Label* beside = nullptr;
    const Label* above = nullptr;
    int besideGap = 0, aboveGap = 0;
    for (const Control* k : c.Parent().Controls()) {
        auto* l = dynamic_cast<const Label*>(k);
        // Hidden and empty labels tell a user nothing, and a label does not describe itself.
        if (!l || l == &c || !l->effectivelyVisible() || l->Caption().empty()) continue;
        const Place p = placeOf(*l);
        // Within an inch beside the control, or within a third of an inch above it.
        if (p.right <= box.left && box.left - p.right <= 1440 && p.top < firstLine &&
            p.bottom > box.top) {
            // The smallest gap wins, and of equal gaps the label declared first. With the box at
            // 1500 and a label ending at 1320, the gap is 180.
            if (!beside || box.left - p.right < besideGap) beside = l, besideGap = box.left - p.right;
        } else if (p.bottom <= box.top && box.top - p.bottom <= 480 && p.left < box.right &&
                   p.right > box.left) {
            if (!above || box.top - p.bottom < aboveGap) above = l, aboveGap = box.top - p.bottom;
        }
    }
    // A label beside wins even over a nearer one above; with neither the result is empty.
    if (beside) return beside->Caption();
    return above ? above->Caption() : "";
}

std::string Driver::textOf(const Control& c) {
    // The first type that fits decides: boxes and lists give their content or choice, the others
    // their caption. A control of any other type gives an empty string.
    if (auto* t = dynamic_cast<const TextBox*>(&c)) return t->Text();
    if (auto* t = dynamic_cast<const ComboBox*>(&c)) return t->Text();
    if (auto* t = dynamic_cast<const ListBox*>(&c)) return t->Text();
    if (auto* t = dynamic_cast<const FileListBox*>(&c)) return t->FileName();
    if (auto* t = dynamic_cast<const DirListBox*>(&c)) return t->Path();
    if (auto* t = dynamic_cast<const DriveListBox*>(&c)) return t->Drive();
    if (auto* t = dynamic_cast<const Label*>(&c)) return t->Caption();
    if (auto* t = dynamic_cast<const CommandButton*>(&c)) return t->Caption();
    if (auto* t = dynamic_cast<const CheckBox*>(&c)) return t->Caption();
    if (auto* t = dynamic_cast<const OptionButton*>(&c)) return t->Caption();
    if (auto* t = dynamic_cast<const Frame*>(&c)) return t->Caption();
    return "";
}

}  // namespace forms
