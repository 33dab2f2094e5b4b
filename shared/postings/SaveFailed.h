// The end of a save whose write failed (WriteFailed, shared/records/WriteChecks.h): what the
// save wrote under the update lock is put back (UpdateLock::Rollback), the mouse pointers are
// restored and the failure's text is shown; "Information Saved!" is never shown after it. Every
// save catches WriteFailed once around its writes and hands it here.
#pragma once

#include "shared/postings/UpdateLock.h"
#include "shared/records/WriteChecks.h"

namespace forms {
class Form;
class Runtime;
}  // namespace forms

namespace shared {

// A save run from form: the message box is the form's.
void SaveFailed(UpdateLock& lock, forms::Form& form, const WriteFailed& failure);
// A save run without a form of its own (start-up, imports).
void SaveFailed(UpdateLock& lock, forms::Runtime& rt, const WriteFailed& failure);

}  // namespace shared
