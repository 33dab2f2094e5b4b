// The forms of the reports module that menus and forms open by name.
#include "vezo/reports/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"

namespace vezo {

void RegisterReportsForms(State& s) {
    (void)s;
}

}  // namespace vezo
