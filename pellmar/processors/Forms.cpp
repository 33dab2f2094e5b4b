// The processor interfaces module's forms by name.
#include "pellmar/processors/Forms.h"

#include "pellmar/core/State.h"
#include "pellmar/processors/NFLtran.h"
#include "pellmar/processors/PCtoMF.h"
#include "pellmar/processors/ParmAux.h"
#include "pellmar/processors/ParmalatT.h"
#include "pellmar/processors/ProcessorCfg.h"
#include "pellmar/processors/WCBtran.h"
#include "platform/forms/Constants.h"

namespace pellmar {

// Each entry makes its form as a local object and shows it modally, so the form lives exactly as
// long as it is open and every opening starts from a new one.
void RegisterProcessorsForms(State& s) {
    // Hands the function itself to the state, which can then ask for the processors' outboxes
    // without knowing this module.
    s.RunFileOutboxes = ProcessorOutboxes;
    s.Forms["NFLtran"] = [](State& st) {
        NFLtran f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["WCBtran"] = [](State& st) {
        WCBtran f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ParmalatT"] = [](State& st) {
        ParmalatT f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["PCtoMF"] = [](State& st) {
        PCtoMF f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ParmAux"] = [](State& st) {
        ParmAux f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace pellmar
