// The processor interfaces module's forms by name (none yet).
#include "pellmar/processors/Forms.h"

#include "pellmar/core/State.h"

namespace pellmar {

void RegisterProcessorsForms(State&) {}

}  // namespace pellmar
