// The preliminary sales module's forms by name (none yet).
#include "pellmar/prelim/Forms.h"

#include "pellmar/core/State.h"

namespace pellmar {

void RegisterPrelimForms(State&) {}

}  // namespace pellmar
