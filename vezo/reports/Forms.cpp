// The forms of the reports module that menus and forms open by name.
#include "vezo/reports/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"
#include "vezo/reports/LitreRep.h"

namespace vezo {

void RegisterReportsForms(State& s) {
    (void)s;
    s.Forms["LitreRep"] = [](State& st) {
        LitreRep f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
