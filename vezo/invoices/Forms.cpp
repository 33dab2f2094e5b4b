// The forms of the invoices module that menus and forms open by name.
#include "vezo/invoices/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"
#include "vezo/invoices/Email.h"
#include "vezo/invoices/Invoice.h"
#include "vezo/invoices/Messag.h"

namespace vezo {

void RegisterInvoicesForms(State& s) {
    s.Forms["Messag"] = [](State& st) {
        Messag f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Invoice"] = [](State& st) {
        Invoice f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Email"] = [](State& st) {
        Email f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
