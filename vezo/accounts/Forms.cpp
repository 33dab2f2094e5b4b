// The forms of the accounts module that menus and forms open by name.
#include "vezo/accounts/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/accounts/ASummary.h"
#include "vezo/accounts/CredList.h"
#include "vezo/accounts/CustList.h"
#include "vezo/accounts/CustTran.h"
#include "vezo/accounts/LinkedPay.h"
#include "vezo/accounts/PayRept.h"
#include "vezo/accounts/Payments.h"
#include "vezo/core/State.h"

namespace vezo {

// Fills the state's Forms table with an opener under each form's name, so a caller can open a form
// by text without including its header. Each opener builds a new form from the state passed at the
// call, shows it modally and destroys it once Show returns. The lambdas capture nothing, and the
// key must match the caller's text exactly.
void RegisterAccountsForms(State& s) {
    s.Forms["Payments"] = [](State& st) {
        Payments f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ASummary"] = [](State& st) {
        ASummary f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["CustList"] = [](State& st) {
        CustList f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["CredList"] = [](State& st) {
        CredList f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["PayRept"] = [](State& st) {
        PayRept f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["LinkedPay"] = [](State& st) {
        LinkedPay f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["CustTran"] = [](State& st) {
        CustTran f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
