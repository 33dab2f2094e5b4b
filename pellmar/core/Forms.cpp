// The core module's forms by name.
#include "pellmar/core/Forms.h"

#include "pellmar/core/CustSrch.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"

namespace pellmar {

void RegisterCoreForms(State& s) {
    s.Forms["CustSrch"] = [](State& st) {
        CustSrch f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace pellmar
