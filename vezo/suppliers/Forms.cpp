// The forms of the suppliers module that menus and other forms open by name.
#include "vezo/suppliers/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"
#include "vezo/suppliers/Supplier.h"

namespace vezo {

void RegisterSuppliersForms(State& s) {
    s.Forms["Supplier"] = [](State& st) {
        Supplier f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
