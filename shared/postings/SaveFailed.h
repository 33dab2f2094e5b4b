// The end of a save whose write failed (WriteFailed, shared/records/WriteChecks.h): what the
// save wrote under the update lock is put back (UpdateLock::Rollback), the mouse pointers are
// restored and the failure's text is shown (saying that the next start-up puts the save back when
// the rollback could not write); "Information Saved!" is never shown after it. Every save catches
// WriteFailed once around its writes and hands it here, and ends through CommitSave.
#pragma once

#include "shared/postings/UpdateLock.h"
#include "shared/records/WriteChecks.h"

namespace forms {
class Form;
class Runtime;
}  // namespace forms

namespace shared {

class RunFile;

// A save run from form: the message box is the form's.
void SaveFailed(UpdateLock& lock, forms::Form& form, const WriteFailed& failure);
// A save run without a form of its own (start-up, imports).
void SaveFailed(UpdateLock& lock, forms::Runtime& rt, const WriteFailed& failure);

// The end of a save: the commit (UpdateLock::Release). True when the save stands; a commit whose
// flush failed has put the save back, and the save failed: its text is shown as above (the
// lock's Error()), false, and the save must not report success. A save that stands but whose
// last flush failed (the disk did not confirm it) is told so first (UnconfirmedText), and true.
bool CommitSave(UpdateLock& lock, forms::Form& form);
bool CommitSave(UpdateLock& lock, forms::Runtime& rt);

// The end of a save that noted a run file (shared/postings/RunFile.h): the commit, then the file
// put in place. A save put back takes its new file with it (false, as above); a file that cannot
// be renamed after its save stands is left for the next start-up, and the user is told.
bool CommitSave(UpdateLock& lock, forms::Form& form, RunFile& file);

}  // namespace shared
