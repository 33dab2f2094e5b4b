// The forms of the sales module that menus and other forms open by name.
#include "vezo/sales/Forms.h"

#include "vezo/core/State.h"

namespace vezo {

void RegisterSalesForms(State& s) {
    (void)s;
}

}  // namespace vezo
