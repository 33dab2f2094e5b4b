// The contra accounts of the transfer screens: the list of accounts offered, each entry keeping
// n of its ContraAcct(n), and the EDI code of an account.
#pragma once

#include <string>

#include "platform/forms/Controls.h"

namespace pellmar {

class State;

// ContraAcct1-5 into ContraCodes(1..5), then into the list, as code, two blanks and name, up to
// the first zero code; an account missing from customer (slot custSlot, CODE) is passed over.
// Each entry's ItemData is its n. The first entry is chosen; with none, "No Contra Accounts
// available!" is shown by the form.
void FillContraAccounts(State& s, forms::Form& form, forms::ComboBox& list, int custSlot);

// ContraEdi(n) of the configuration as stored ("" for n outside 1-5), and with blanks trimmed.
std::string ContraEdiField(const State& s, int n);
std::string ContraEdi(const State& s, int n);

}  // namespace pellmar
