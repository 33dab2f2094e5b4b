// The forms of the sales module that menus and other forms open by name.
#include "vezo/sales/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"
#include "vezo/sales/Adjust.h"
#include "vezo/sales/Credits.h"
#include "vezo/sales/PostOrd.h"
#include "vezo/sales/Sales.h"
#include "vezo/sales/Wedit.h"

namespace vezo {

void RegisterSalesForms(State& s) {
    s.Forms["Adjust"] = [](State& st) {
        Adjust f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Credits"] = [](State& st) {
        Credits f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Sales"] = [](State& st) {
        Sales f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["PostOrd"] = [](State& st) {
        PostOrd f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Wedit"] = [](State& st) {
        Wedit f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
