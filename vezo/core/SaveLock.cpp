// The main program's update lock for a save.
#include "vezo/core/SaveLock.h"

#include "shared/postings/Audit.h"
#include "shared/postings/FormLock.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

namespace vezo {

// Takes the update lock for a saving form and supplies the callback that records an undone save.
// The callback holds the state by reference, so the state must outlive it.
std::function<void()> AuditUndone(State& s) {
    return [&s] {
        // Date and user are read when the callback runs; padding makes a one-letter name fill two
        // columns.
        shared::WriteAudit(s.core.DataDir, s.Today, shared::PadRight(s.UserName, 2), s.core.Clock,
                           shared::AuditSaveUndone(s.Today));
    };
}

shared::UpdateLock LockForSave(State& s, forms::Form& form) {
    return shared::LockForSave(s.core.DataDir, form, AuditUndone(s));
}

}  // namespace vezo
