// The forms of the invoices module that menus and forms open by name.
#include "vezo/invoices/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"

namespace vezo {

void RegisterInvoicesForms(State& s) {
    (void)s;
}

}  // namespace vezo
