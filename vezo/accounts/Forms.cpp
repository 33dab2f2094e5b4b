// The forms of the accounts module that menus and forms open by name.
#include "vezo/accounts/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"

namespace vezo {

void RegisterAccountsForms(State& s) {
    (void)s;
}

}  // namespace vezo
