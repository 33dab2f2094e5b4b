// The maintenance run's update lock and busy mark.
#include "keldra/maintenance/MaintenanceRun.h"

#include "keldra/config/State.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Form.h"
#include "shared/postings/FormLock.h"
#include "shared/postings/SaveFailed.h"

namespace keldra {

// lock_ is declared before form_, so the wait for the lock runs before form_ is bound; the
// parameter form is therefore passed to LockForSave.
MaintenanceRun::MaintenanceRun(State& st, forms::Form& form)
    : lock_(shared::LockForSave(st.DataDir, form)), form_(form) {}

bool MaintenanceRun::End() { return shared::CommitSave(lock_, form_); }

void MaintenanceRun::Rollback() {
    if (!lock_.Rollback()) form_.MsgBox(shared::WithUndoAtStartUp(lock_.Error()), forms::vbExclamation);
}

BusyRun::BusyRun(State& st) : st_(st) { st_.Busy = 1; }

// Sets 0 whatever stood before, so one BusyRun must not live inside another.
BusyRun::~BusyRun() { st_.Busy = 0; }

}  // namespace keldra
