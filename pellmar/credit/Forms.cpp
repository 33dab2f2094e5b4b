// The credit control module's forms by name (none yet).
#include "pellmar/credit/Forms.h"

#include "pellmar/core/State.h"

namespace pellmar {

void RegisterCreditForms(State&) {}

}  // namespace pellmar
