// The forms of the general ledger module that menus open by name.
#include "vezo/ledger/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"
#include "vezo/ledger/BusAct.h"
#include "vezo/ledger/Expens.h"
#include "vezo/ledger/Expenses.h"
#include "vezo/ledger/Genled.h"
#include "vezo/ledger/Posting.h"
#include "vezo/ledger/ProfitL.h"
#include "vezo/ledger/Summary.h"

namespace vezo {

// Fills s.Forms with one function per form name, so a menu can open a form without knowing its
// class. Each function builds the form as a local from the State passed at the call, shows it
// modally and destroys it on return, so every opening starts with a fresh form. The name strings
// are the lookup keys.
void RegisterLedgerForms(State& s) {
    s.Forms["Genled"] = [](State& st) {
        Genled f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Expenses"] = [](State& st) {
        Expenses f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Posting"] = [](State& st) {
        Posting f(st);
        f.Show(forms::vbModal);
    };
    // The ledger's reports.
    s.Forms["Expens"] = [](State& st) {
        Expens f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ProfitL"] = [](State& st) {
        ProfitL f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Summary"] = [](State& st) {
        Summary f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["BusAct"] = [](State& st) {
        BusAct f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
