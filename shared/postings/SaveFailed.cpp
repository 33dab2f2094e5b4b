// The end of a failed save: rollback, then the message.
#include "shared/postings/SaveFailed.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "shared/postings/RunFile.h"

namespace shared {

namespace {

// The rollback, and the failure's text (saying so when the rollback could not write).
std::string RolledBack(UpdateLock& lock, const WriteFailed& failure) {
    return lock.Rollback() ? std::string(failure.what()) : WithUndoAtStartUp(failure.what());
}

}  // namespace

void SaveFailed(UpdateLock& lock, forms::Form& form, const WriteFailed& failure) {
    const std::string text = RolledBack(lock, failure);
    form.setMousePointer(forms::vbDefault);
    form.runtime().setMousePointer(forms::vbDefault);
    form.MsgBox(text, forms::vbExclamation);
}

void SaveFailed(UpdateLock& lock, forms::Runtime& rt, const WriteFailed& failure) {
    const std::string text = RolledBack(lock, failure);
    rt.setMousePointer(forms::vbDefault);
    forms::MsgBox(rt, text, forms::vbExclamation);
}

bool CommitSave(UpdateLock& lock, forms::Form& form) {
    if (lock.Release() == 0) {
        // Standing, but its end not confirmed by the disk: told (the lock's own message, or
        // here), and the save goes on as saved.
        if (!lock.Unconfirmed().empty()) form.MsgBox(lock.Unconfirmed(), forms::vbExclamation);
        return true;
    }
    SaveFailed(lock, form, WriteFailed("", "", lock.Error()));
    return false;
}

bool CommitSave(UpdateLock& lock, forms::Runtime& rt) {
    if (lock.Release() == 0) {
        if (!lock.Unconfirmed().empty())
            forms::MsgBox(rt, lock.Unconfirmed(), forms::vbExclamation);
        return true;
    }
    SaveFailed(lock, rt, WriteFailed("", "", lock.Error()));
    return false;
}

bool CommitSave(UpdateLock& lock, forms::Form& form, RunFile& file) {
    if (!CommitSave(lock, form)) {
        file.Discard();
        return false;
    }
    if (!file.Finish())
        form.MsgBox("The file " + file.Path() + " is left as " + file.NewPath() +
                    ": the next start-up puts it in place.");
    return true;
}

}  // namespace shared
