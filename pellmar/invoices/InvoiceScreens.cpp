// The screens of the e-mailed and alternate invoices as the print engines reach them.
#include "pellmar/invoices/InvoiceScreens.h"

#include <algorithm>
#include <cmath>

#include "pellmar/core/State.h"
#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

template <class Screen>
Screen* Loaded(State& s, const char* form) {
    return dynamic_cast<Screen*>(s.core.Rt.form(form));
}

}  // namespace

void BPAYheading(State& s) {
    if (auto* screen = Loaded<PdfInvoiceScreen>(s, "PDFinvoice"))
        screen->BPAYheading();
    else
        s.Rep.BpayRows = 0;
}

int InvoicePause(State& s) {
    auto* screen = Loaded<PdfInvoiceScreen>(s, "PDFinvoice");
    const double ms = screen ? shared::NumVal(screen->PauseText()) : 0;
    // The box takes four characters: no pause is longer than 9999 ms.
    return ms > 0 ? static_cast<int>(std::lround(std::min(ms, 9999.0))) : 0;
}

std::string EnvelopeHeightText(State& s) {
    auto* screen = Loaded<AltInvoiceScreen>(s, "AltInvoice");
    return screen ? screen->HeightText() : std::string();
}

}  // namespace pellmar
