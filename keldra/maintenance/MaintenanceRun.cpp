// The maintenance run's update lock and busy mark.
#include "keldra/maintenance/MaintenanceRun.h"

#include "keldra/config/State.h"
#include "shared/postings/FormLock.h"

namespace keldra {

MaintenanceRun::MaintenanceRun(State& st, forms::Form& form)
    : lock_(shared::LockForSave(st.DataDir, form)) {}

BusyRun::BusyRun(State& st) : st_(st) { st_.Busy = 1; }

BusyRun::~BusyRun() { st_.Busy = 0; }

}  // namespace keldra
