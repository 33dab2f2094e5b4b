// The reports module's forms by name (none yet).
#include "pellmar/reports/Forms.h"

#include "pellmar/core/State.h"

namespace pellmar {

void RegisterReportsForms(State&) {}

}  // namespace pellmar
