// The forms of the customers module that menus and other forms open by name.
#include "vezo/customers/Forms.h"

#include "platform/forms/Constants.h"
#include "vezo/core/State.h"
#include "vezo/customers/Complaint.h"
#include "vezo/customers/Corder.h"
#include "vezo/customers/CustMsg.h"
#include "vezo/customers/CustNotes.h"
#include "vezo/customers/CustSrch.h"
#include "vezo/customers/Customer.h"
#include "vezo/customers/SuspendDates.h"
#include "vezo/customers/Town.h"

namespace vezo {

// Fills the table s.Forms with one function per form, keyed by the exact text a caller must use to
// open it. Each function captures nothing and builds its form from the State it is passed when
// called, so every opening starts with a fresh form object. The form is a local variable shown
// with vbModal, so it exists only for that one call and keeps nothing for the next opening.
void RegisterCustomersForms(State& s) {
    s.Forms["Customer"] = [](State& st) {
        Customer f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Complaint"] = [](State& st) {
        Complaint f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["CustMsg"] = [](State& st) {
        CustMsg f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["CustNotes"] = [](State& st) {
        CustNotes f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["SuspendDates"] = [](State& st) {
        SuspendDates f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Town"] = [](State& st) {
        Town f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["Corder"] = [](State& st) {
        Corder f(st);
        f.Show(forms::vbModal);
    };
    s.Forms["CustSrch"] = [](State& st) {
        CustSrch f(st);
        f.Show(forms::vbModal);
    };
}

}  // namespace vezo
