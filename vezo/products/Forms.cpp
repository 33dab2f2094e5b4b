// The forms of the products module that menus and other forms open by name.
#include "vezo/products/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"
#include "vezo/products/AutoPadj.h"
#include "vezo/products/Discount.h"
#include "vezo/products/Pgroup.h"
#include "vezo/products/Pprice.h"
#include "vezo/products/ProdSrch.h"
#include "vezo/products/Product.h"

namespace vezo {

namespace {
// Fills State::Forms with functions that open a form by name. Nothing is built at registration:
// each call creates a new form, shows it modally and destroys it on closing.
template <class F>
void Register(State& s, const char* name) {
    s.Forms[name] = [](State& st) {
        F f(st);
        f.Show(forms::vbModal);
    };
}
}  // namespace

void RegisterProductsForms(State& s) {
    s.Forms["Pgroup"] = [](State& st) {
        Pgroup f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Discount"] = [](State& st) {
        // Discount keeps a reference to the report environment, so it is declared first and
        // outlives the form.
        shared::ReportEnv env = st.MakeReportEnv();
        Discount f(st, env);
        f.Show(forms::vbModal);
    };
    Register<ProdSrch>(s, "ProdSrch");
    Register<Product>(s, "Product");
    Register<Pprice>(s, "Pprice");
    Register<AutoPadj>(s, "AutoPadj");
}

}  // namespace vezo
