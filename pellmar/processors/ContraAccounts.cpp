// The contra accounts list and their EDI codes.
#include "pellmar/processors/ContraAccounts.h"

#include "pellmar/core/State.h"
#include "platform/forms/Form.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

// Turns the configured contra account codes into a pick list and gives the EDI code that belongs
// to an account number. All five codes are stored in ContraCodes before the list is built, so the
// array is filled even when the list stops early. The number n links the two halves: it is kept as
// ItemData and is what ContraEdi takes.
void FillContraAccounts(State& s, forms::Form& form, forms::ComboBox& list, int custSlot) {
    namespace cu = shared::schema::customer;
    shared::Core& c = s.core;
    for (int n = 1; n <= 5; ++n)
        s.ContraCodes[static_cast<std::size_t>(n)] = s.cfg.Config1.ContraAcct(n);
    for (int n = 1; n <= 5; ++n) {
        const std::string code = s.ContraCodes[static_cast<std::size_t>(n)];
        if (shared::ToInt(code) == 0) break;
        if (shared::SeekRecord(c, code, custSlot, shared::EmptyKey::Seek) != 0) continue;
        list.AddItem(shared::FieldAt(c.RecStr, cu::CODE) + "  " +
                     shared::FieldAt(c.RecStr, cu::NAME));
        // A code passed over leaves a gap, so the row must carry n itself: with account 2 missing
        // from customer, the second row holds 3.
        list.setItemData(list.ListCount() - 1, n);
    }
    if (list.ListCount() == 0)
        form.MsgBox("No Contra Accounts available!");
    else
        list.setListIndex(0);
}

std::string ContraEdiField(const State& s, int n) {
    const auto& c1 = s.cfg.Config1;
    const auto& c3 = s.cfg.Config3;
    switch (n) {
        case 1:
            return c1.ContraEdi1();
        case 2:
            return c3.ContraEdi2();
        case 3:
            return c3.ContraEdi3();
        case 4:
            return c3.ContraEdi4();
        case 5:
            return c3.ContraEdi5();
        default:
            return "";
    }
}

std::string ContraEdi(const State& s, int n) { return shared::Trim(ContraEdiField(s, n)); }

}  // namespace pellmar
