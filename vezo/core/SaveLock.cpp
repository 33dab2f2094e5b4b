// The main program's update lock for a save.
#include "vezo/core/SaveLock.h"

#include "shared/postings/FormLock.h"
#include "vezo/core/State.h"

namespace vezo {

shared::UpdateLock LockForSave(State& s, forms::Form& form) {
    return shared::LockForSave(s.core.DataDir, form);
}

}  // namespace vezo
