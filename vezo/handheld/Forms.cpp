// The forms of the hand-held module that menus open by name.
#include "vezo/handheld/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"
#include "vezo/handheld/Download.h"
#include "vezo/handheld/EdCprod.h"
#include "vezo/handheld/Handheld.h"
#include "vezo/handheld/ImportHH.h"

namespace vezo {

// Ties each form name to a function that builds the form as a local, shows it modally and lets it
// go when Show returns. Nothing held in a form's own fields therefore carries over to its next
// opening; lasting values belong in State.
void RegisterHandheldForms(State& s) {
    s.Forms["Handheld"] = [](State& st) {
        Handheld f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["ImportHH"] = [](State& st) {
        ImportHH f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["EdCprod"] = [](State& st) {
        EdCprod f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Download"] = [](State& st) {
        Download f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
