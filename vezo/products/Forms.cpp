// The forms of the products module that menus and other forms open by name.
#include "vezo/products/Forms.h"

#include "vezo/core/State.h"

namespace vezo {

void RegisterProductsForms(State& s) {
    (void)s;
}

}  // namespace vezo
