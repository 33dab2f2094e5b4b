// The preliminary sales module's forms by name.
#include "pellmar/prelim/Forms.h"

#include "pellmar/core/State.h"
#include "pellmar/prelim/CoolRoom.h"
#include "pellmar/prelim/DailyM.h"
#include "pellmar/prelim/DayStock.h"
#include "pellmar/prelim/DropSeq.h"
#include "pellmar/prelim/Exclude.h"
#include "pellmar/prelim/ImportPrelim.h"
#include "pellmar/prelim/OrderNum.h"
#include "pellmar/prelim/Prelim.h"
#include "pellmar/prelim/ProdPickLst.h"
#include "pellmar/prelim/ProdSales.h"
#include "platform/forms/Constants.h"

namespace pellmar {

// Each entry maps a form's name to a function that builds the form as a local object and shows it
// modally. Show is meant to hold the caller until the user closes the form, and the form is
// destroyed as the function returns, so a form opened again starts with fresh members. The
// functions capture nothing: they work on the State handed to them at the call, not on the one
// used for registering.
void RegisterPrelimForms(State& s) {
    s.Forms["DropSeq"] = [](State& st) {
        DropSeq f(st);
        // The form must stay modal, since f lives only until the end of this function.
        f.Show(forms::vbModal);
    };
    s.Forms["DayStock"] = [](State& st) {
        DayStock f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Exclude"] = [](State& st) {
        Exclude f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Prelim"] = [](State& st) {
        Prelim f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ImportPrelim"] = [](State& st) {
        ImportPrelim f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["DailyM"] = [](State& st) {
        DailyM f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["OrderNum"] = [](State& st) {
        OrderNum f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ProdPickLst"] = [](State& st) {
        ProdPickLst f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["CoolRoom"] = [](State& st) {
        CoolRoom f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ProdSales"] = [](State& st) {
        ProdSales f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace pellmar
