// The update lock for a form's save, with the wait in the form's caption.
#include "shared/postings/FormLock.h"

#include <algorithm>
#include <memory>

#include "platform/forms/Constants.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "platform/os/Clock.h"
#include "platform/xbase/Engine.h"
#include "shared/records/LoadStamp.h"

namespace shared {

UpdateLock LockForSave(const std::string& dataDir, forms::Form& form, std::function<void()> undone) {
    const std::string caption = form.Caption();
    LockUpdateUi ui;
    // An empty text brings back the caption read above, which was taken before any notice could
    // replace it. DoEvents lets the form repaint while the save is held up.
    ui.status = [&form, caption](const std::string& text) {
        form.setCaption(text.empty() ? caption : text);
        form.DoEvents();
    };
    ui.message = [&form](const std::string& text) { form.MsgBox(text); };
    ui.undone = std::move(undone);
    return LockUpdate(dataDir, ui);
}

void ShowSaveWaits(xb::Engine& engine, forms::Runtime& rt) {
    // The form whose caption tells the wait, and the caption it had.
    struct Shown {
        forms::Form* form = nullptr;
        std::string caption;
    };
    // The remembered form and caption must last from one call of the hook to the next, hence the
    // shared state. rt is held by reference, so it must outlive the hook.
    engine.setWaitHook([&rt, shown = std::make_shared<Shown>()](int looks) {
        if (looks == 0) {
            forms::Form* f = shown->form;
            // Cleared before DoEvents runs, so that a wait started from there remembers its own
            // form and caption.
            shown->form = nullptr;
            // Given back unless the form went away meanwhile.
            if (f && std::find(rt.forms().begin(), rt.forms().end(), f) != rt.forms().end()) {
                f->setCaption(shown->caption);
                f->DoEvents();
            }
            return;
        }
        // Only this one look puts up the notice: with no active form at that moment, the rest of
        // the wait goes untold.
        if (looks == kLockNoticeAfter && !shown->form) {
            if (forms::Form* f = rt.activeForm()) {
                shown->form = f;
                shown->caption = f->Caption();
                f->setCaption(kLockWaitText);
                f->DoEvents();
            }
        }
        os::sleepMs(kLockPollMs);
    });
}

bool DeleteAsShown(UpdateLock& lock, forms::Form& form, const std::string& now,
                   const std::string& shown, const std::string& what) {
    if (now == shown) return true;
    // Released before the message box, which stays open until the user answers and would hold up
    // every other save meanwhile.
    lock.Release();
    form.setMousePointer(forms::vbDefault);
    form.runtime().setMousePointer(forms::vbDefault);
    form.MsgBox(ChangedMeanwhileText(what));
    return false;
}

}  // namespace shared
