// The maintenance forms by name: each opener shows its form modally.
#include "keldra/maintenance/Forms.h"

#include "keldra/config/State.h"
#include "keldra/maintenance/AdvanceWeek.h"
#include "keldra/maintenance/CPeriod.h"
#include "keldra/maintenance/ChgCode.h"
#include "keldra/maintenance/ChgPcode.h"
#include "keldra/maintenance/DelPayments.h"
#include "keldra/maintenance/DelSales.h"
#include "keldra/maintenance/Readjust.h"
#include "keldra/maintenance/Housekp.h"
#include "keldra/maintenance/MoveGL.h"
#include "keldra/maintenance/Util.h"
#include "keldra/maintenance/YearEnd.h"
#include "platform/forms/Constants.h"

namespace keldra {

namespace {
// Builds the opener stored for a form class F. The lambda captures nothing, so it can be kept for
// the whole run and takes the State only when called. F lives on the lambda's stack: a new form is
// constructed at each opening and destroyed once the modal Show returns, so nothing typed in it
// carries over to the next opening.
template <class F>
State::FormOpener Modal() {
    return [](State& st) {
        F f(st);
        f.Show(forms::vbModal);
    };
}
}  // namespace

// Only stores openers; no form is constructed until one is called.
void RegisterMaintenanceForms(State& st) {
    st.Forms["Util"] = Modal<Util>();
    st.Forms["DelSales"] = Modal<DelSales>();
    st.Forms["DelPayments"] = Modal<DelPayments>();
    st.Forms["CPeriod"] = Modal<CPeriod>();
    st.Forms["AdvanceWeek"] = Modal<AdvanceWeek>();
    st.Forms["YearEnd"] = Modal<YearEnd>();
    st.Forms["Readjust"] = Modal<Readjust>();
    st.Forms["MoveGL"] = Modal<MoveGL>();
    st.Forms["ChgCode"] = Modal<ChgCode>();
    st.Forms["ChgPcode"] = Modal<ChgPcode>();
    st.Forms["Housekp"] = Modal<Housekp>();
}

}  // namespace keldra
