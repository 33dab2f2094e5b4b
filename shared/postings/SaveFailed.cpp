// The end of a failed save: rollback, then the message.
#include "shared/postings/SaveFailed.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"

namespace shared {

void SaveFailed(UpdateLock& lock, forms::Form& form, const WriteFailed& failure) {
    lock.Rollback();
    form.setMousePointer(forms::vbDefault);
    form.runtime().setMousePointer(forms::vbDefault);
    form.MsgBox(failure.what(), forms::vbExclamation);
}

void SaveFailed(UpdateLock& lock, forms::Runtime& rt, const WriteFailed& failure) {
    lock.Rollback();
    rt.setMousePointer(forms::vbDefault);
    forms::MsgBox(rt, failure.what(), forms::vbExclamation);
}

}  // namespace shared
