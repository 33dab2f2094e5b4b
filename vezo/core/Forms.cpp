// The forms of the core module that the menus open.
#include "vezo/core/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/AuditHis.h"
#include "vezo/core/State.h"

namespace vezo {

void RegisterCoreForms(State& s) {
    s.Forms["AuditHis"] = [](State& st) {
        shared::ReportEnv env = st.MakeReportEnv();
        AuditHis f(st, env);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
