// The reports module's forms by name.
#include "pellmar/reports/Forms.h"

#include "pellmar/core/State.h"
#include "pellmar/reports/AsumGraph.h"
#include "pellmar/reports/AsumGrph.h"
#include "pellmar/reports/ComplaintRep.h"
#include "pellmar/reports/DateAdd.h"
#include "pellmar/reports/DrivRep.h"
#include "pellmar/reports/Driver.h"
#include "pellmar/reports/MarginRep.h"
#include "pellmar/reports/MissProd.h"
#include "platform/forms/Constants.h"

namespace pellmar {

// Fills s.Forms with one opener per form name. Each opener builds its form as a local object and
// shows it modally, so the form lives until Show returns and is then destroyed; nothing of it is
// kept between openings. The openers capture nothing and use the State passed at the call.
// Registering a name again replaces its entry, and the key must match the name callers look up.
void RegisterReportsForms(State& s) {
    s.Forms["AsumGrph"] = [](State& st) {
        AsumGrph f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["AsumGraph"] = [](State& st) {
        AsumGraph f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Driver"] = [](State& st) {
        Driver f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ComplaintRep"] = [](State& st) {
        ComplaintRep f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["DateAdd"] = [](State& st) {
        DateAdd f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["DrivRep"] = [](State& st) {
        DrivRep f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["MarginRep"] = [](State& st) {
        MarginRep f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["MissProd"] = [](State& st) {
        MissProd f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace pellmar
