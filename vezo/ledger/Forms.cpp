// The forms of the general ledger module that menus open by name.
#include "vezo/ledger/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"
#include "vezo/ledger/Genled.h"

namespace vezo {

void RegisterLedgerForms(State& s) {
    s.Forms["Genled"] = [](State& st) {
        Genled f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
