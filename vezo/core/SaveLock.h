// The update lock taken by every save of the main program: the wait for another user's save is
// shown in the saving form's caption, and any other failure in a message; a save whose guard is
// empty must not go on.
#pragma once

#include <functional>

#include "shared/postings/UpdateLock.h"

namespace forms {
class Form;
}

namespace vezo {

class State;

// Takes the update lock of the data folder for a save on form (empty guard: nothing may be
// written; the user has been told).
shared::UpdateLock LockForSave(State& s, forms::Form& form);
// The audit line of a save undone at the lock (LockUpdateUi::undone), in the user's name.
std::function<void()> AuditUndone(State& s);

}  // namespace vezo
