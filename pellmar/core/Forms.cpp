// The core module's forms by name.
#include "pellmar/core/Forms.h"

#include "pellmar/core/CustSrch.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "shared/forms/ProdSrch.h"

namespace pellmar {

// Each entry builds a new form for one modal showing and destroys it afterwards; the customer
// search leaves its pick in the State's PickedCode.
void RegisterCoreForms(State& s) {
    s.Forms["CustSrch"] = [](State& st) {
        CustSrch f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ProdSrch"] = [](State& st) {
        shared::ProdSrch f(st.core, st.PickedProd);
        f.Show(forms::vbModal);
    };
}

}  // namespace pellmar
