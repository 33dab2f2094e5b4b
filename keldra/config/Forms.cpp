// The supervisor's forms by name: each opener shows its form modally (the list forms "Ctype"
// and "Locations" edit "Ctype.txt" and "Location.txt").
#include "keldra/config/Forms.h"

#include "keldra/config/CartGST.h"
#include "keldra/config/ConfigInv.h"
#include "keldra/config/ConfigPg2.h"
#include "keldra/config/Configure.h"
#include "keldra/config/Ctype.h"
#include "keldra/config/LevyVal.h"
#include "keldra/config/Password.h"
#include "keldra/config/PrSched.h"
#include "keldra/config/Setup.h"
#include "keldra/config/State.h"
#include "keldra/config/Users.h"
#include "platform/forms/Constants.h"

namespace keldra {

namespace {
// Fills the table through which the menu opens a form by name without knowing its class.
// RegisterConfigForms stores one opener under each name; calling it builds a new form, shows it
// modally and destroys it on return, so nothing held in the form itself lasts until the next
// opening.
template <class F>
State::FormOpener Modal() {
    return [](State& st) {
        F f(st);
        f.Show(forms::vbModal);
    };
}
State::FormOpener List(const char* file) {
    return [file](State& st) {
        // Must come before Show: Ctype reads WorkStr when it loads to pick its caption and file,
        // which is how one class serves both lists.
        st.WorkStr = file;
        Ctype f(st);
        f.Show(forms::vbModal);
    };
}
}  // namespace

void RegisterConfigForms(State& st) {
    st.Forms["Users"] = Modal<Users>();
    st.Forms["Ctype"] = List("Ctype.txt");
    st.Forms["Locations"] = List("Location.txt");
    st.Forms["PrSched"] = Modal<PrSched>();
    st.Forms["CartGST"] = Modal<CartGST>();
    st.Forms["LevyVal"] = Modal<LevyVal>();
    st.Forms["Setup"] = Modal<Setup>();
    st.Forms["Password"] = Modal<Password>();
    st.Forms["Configure"] = Modal<Configure>();
    st.Forms["ConfigPg2"] = Modal<ConfigPg2>();
    st.Forms["ConfigInv"] = Modal<ConfigInv>();
}

}  // namespace keldra
