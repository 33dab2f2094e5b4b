// The forms of the customers module that menus and other forms open by name.
#include "vezo/customers/Forms.h"

#include "vezo/core/State.h"

namespace vezo {

void RegisterCustomersForms(State& s) {
    (void)s;
}

}  // namespace vezo
