// The guard of every run of the maintenance forms that writes data: once the run's question is
// answered, it takes the update lock of the data folder (waiting, with the wait shown in the
// form's caption, while another program saves) and holds it to the end of the run, so that no
// other program saves a transaction while records are rewritten. The rebuild and the pack hold
// it beside the engine's access mode 1. Also the busy mark of a long run.
#pragma once

#include <string>

#include "shared/postings/UpdateLock.h"

namespace forms {
class Form;
}

namespace keldra {

class State;

class MaintenanceRun {
public:
    // Takes the lock for a run on form. Check Held(): false when the lock could not be taken
    // (the user has been told) and the run must not start.
    MaintenanceRun(State& st, forms::Form& form);
    bool Held() const { return lock_.Held(); }
    // Ends the run: the changed tables are flushed and the lock released (CommitSave). False
    // when a flush failed: the run was put back and the failure told on the form.
    bool End();
    // Ends a run that failed part way: what it wrote is put back as it was when the lock was
    // taken, then the lock is released. A putting back that cannot write is told on the form
    // (the next start-up puts it back).
    void Rollback();
    // Ends the run as it went: as End() when refused is empty, otherwise as Rollback(), so that
    // a run stopped part way leaves nothing of it. The caller then shows refused. False when
    // the run did not stand (refused, or its commit failed and was told on the form).
    bool Finish(const std::string& refused) {
        if (refused.empty()) return End();
        Rollback();
        return false;
    }

private:
    shared::UpdateLock lock_;
    forms::Form& form_;
};

// Busy (State::Busy) at 1 for the guard's life, back to 0 at its end.
class BusyRun {
public:
    explicit BusyRun(State& st);
    ~BusyRun();
    BusyRun(const BusyRun&) = delete;
    BusyRun& operator=(const BusyRun&) = delete;

private:
    State& st_;
};

}  // namespace keldra
