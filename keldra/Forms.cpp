// The program's form registration over its modules.
#include "keldra/Forms.h"

#include "keldra/config/Forms.h"
#include "keldra/maintenance/Forms.h"

namespace keldra {

void RegisterForms(State& st) {
    RegisterConfigForms(st);
    RegisterMaintenanceForms(st);
}

}  // namespace keldra
