// The update lock taken for a form's save: while another user holds it the wait is shown in the
// form's caption, and a failure other than another holder in a message box. Both programs'
// saves take the lock this way.
#pragma once

#include <functional>
#include <string>

#include "shared/postings/UpdateLock.h"

namespace forms {
class Form;
class Runtime;
}  // namespace forms

namespace xb {
class Engine;
}

namespace shared {

// Takes the update lock of the data folder for a save on form. The guard is empty when the
// save must not go on (the user has been told). undone writes the program's audit line when
// the lock undid a save left by a program that died (LockUpdateUi::undone).
UpdateLock LockForSave(const std::string& dataDir, forms::Form& form,
                       std::function<void()> undone = {});

// Whether the record a delete would remove is still the one its form showed: now, the record
// sought again under the delete's update lock (empty when it is gone), against shown, the record
// as the form loaded it (deletion flag first). Changed or gone meanwhile, the lock is released,
// the user is told that another PC changed what (ChangedMeanwhileText) and false is returned:
// nothing is deleted, and the caller shows what is stored.
bool DeleteAsShown(UpdateLock& lock, forms::Form& form, const std::string& now,
                   const std::string& shown, const std::string& what);

// The engine's wait for another user's save (a change made outside a save, Engine::setWaitHook)
// shown as the update lock's wait is: a look every kLockPollMs, and from the kLockNoticeAfter-th
// kLockWaitText in the caption of the form that has the user's attention, until the wait ends.
// The program state sets it on its engine.
void ShowSaveWaits(xb::Engine& engine, forms::Runtime& rt);

}  // namespace shared
