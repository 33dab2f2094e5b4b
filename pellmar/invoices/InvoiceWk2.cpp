// The weekly e-mailed invoice body with linked products.
#include "pellmar/invoices/InvoiceWk2.h"

#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceWk.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "shared/invoices/InvoiceLines.h"

namespace pellmar {

namespace {

// GroupOrder sends InvoiceWk here, InvoiceWk2 calls back into WeeklyBody with linked set, and
// WeeklyBody, once its items are sorted, asks LinkedLines for the lines to print, so the two files
// call each other.
constexpr int kBarCodeSlot = 19;

}  // namespace

std::vector<std::string> LinkedLines(State& s, const std::vector<std::string>& items) {
    return shared::invoice::MergePairs(items, [&](const std::string& code) {
        return shared::invoice::LinkOf(s.core, kBarCodeSlot, code);
    });
}

void InvoiceWk2(State& s, EmailRun& run) { WeeklyBody(s, run, true); }

}  // namespace pellmar
