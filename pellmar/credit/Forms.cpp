// The credit control module's forms by name.
#include "pellmar/credit/Forms.h"

#include "pellmar/core/State.h"
#include "pellmar/credit/AdjRep.h"
#include "pellmar/credit/ApplyPIR.h"
#include "pellmar/credit/AutoSuspend.h"
#include "pellmar/credit/CCrCont.h"
#include "pellmar/credit/Export.h"
#include "pellmar/credit/Help.h"
#include "pellmar/credit/CredCtrlR.h"
#include "pellmar/credit/DirectDeb.h"
#include "pellmar/credit/ImportCO.h"
#include "pellmar/credit/PaymentFile.h"
#include "pellmar/credit/ShwContract.h"
#include "platform/forms/Constants.h"

namespace pellmar {

// Fills the program state with the hooks and form openers of credit control. The two payment hooks
// pass a settled file to the functions of the same name, together with the shared core. Each entry
// in s.Forms ties a name to a function that builds that form and shows it modally, so the name
// must match the one callers open it by.
void RegisterCreditForms(State& s) {
    // The start-up's settling asks the tables whether a waiting card or bank file's payments
    // stand, and tells which do.
    s.RunPaymentsStand = [&s](const shared::SettledFile& f) { return RunPaymentsStand(s.core, f); };
    // Captures the state by reference although it is stored inside that same state, so it must not
    // be copied into a state that outlives this one.
    s.RunPaymentsTold = [&s](const shared::SettledFile& f) { return RunPaymentsTold(s.core, f); };
    // The form lives on the stack and is built afresh at each opening. The modal Show holds the
    // function until the form closes, so the form outlasts its use and no control values carry
    // over.
    s.Forms["CCrCont"] = [](State& st) {
        CCrCont f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ApplyPIR"] = [](State& st) {
        ApplyPIR f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["AdjRep"] = [](State& st) {
        AdjRep f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Export"] = [](State& st) {
        Export f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["CredCtrlR"] = [](State& st) {
        CredCtrlR f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["AutoSuspend"] = [](State& st) {
        AutoSuspend f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Help"] = [](State& st) {
        Help f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ShwContract"] = [](State& st) {
        ShwContract f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["DirectDeb"] = [](State& st) {
        DirectDeb f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ImportCO"] = [](State& st) {
        ImportCO f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace pellmar
