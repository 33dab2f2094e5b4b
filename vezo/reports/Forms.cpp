// The forms of the reports module that menus and forms open by name.
#include "vezo/reports/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"
#include "vezo/reports/Csales.h"
#include "vezo/reports/LitreRep.h"
#include "vezo/reports/ProdList.h"
#include "vezo/reports/ProdSold.h"
#include "vezo/reports/SaleAnal.h"

namespace vezo {

void RegisterReportsForms(State& s) {
    s.Forms["LitreRep"] = [](State& st) {
        LitreRep f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["SaleAnal"] = [](State& st) {
        SaleAnal f(st);
        f.Show(forms::vbModal);
    };
    // Product and price lists, sales to customers, product to customers.
    s.Forms["ProdList"] = [](State& st) {
        ProdList f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Csales"] = [](State& st) {
        Csales f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ProdSold"] = [](State& st) {
        ProdSold f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
