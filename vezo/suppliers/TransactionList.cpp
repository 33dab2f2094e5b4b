// A supplier's transactions newest first, and the supplier entry with its balance.
#include "vezo/suppliers/TransactionList.h"

#include "platform/forms/Controls.h"
#include "platform/xbase/Calls.h"
#include "shared/Core.h"
#include "shared/RecordFields.h"
#include "shared/Tables.h"
#include "shared/TextHelpers.h"
#include "shared/schema/Tables.h"

namespace vezo::supp {

void ListNewestFirst(shared::Core& c, int slot, const std::string& code,
                     const std::string* closedDate,
                     const std::function<void(const std::string& rec)>& each) {
    xb::Table* t = c.DbHandle[static_cast<std::size_t>(slot)];
    if (!t) return;
    int rc = xb::d4seek(t, code + "x");
    rc = rc == xb::kEof ? xb::d4bottom(t) : xb::d4skip(t, -1);
    while (rc == 0) {
        const std::string rec = shared::ReadRecord(c, slot);
        if (shared::FieldAt(rec, 2, 4) != code) break;
        if (closedDate && shared::FieldAt(rec, 6, 8) <= *closedDate) break;
        each(rec);
        rc = xb::d4skip(t, -1);
    }
}

std::string SupplierEntry(const std::string& rec) {
    namespace t = shared::schema::supplier;
    return shared::PadRight(shared::FieldAt(rec, t::CODE), 4) + " " +
           shared::PadRight(shared::FieldAt(rec, t::NAME), 25) +
           shared::PadRight(shared::FieldAt(rec, t::BALANCE), 10);
}

void ReplaceEntry(forms::ComboBox& combo, const std::string& entry) {
    const int i = combo.ListIndex();
    if (i < 0) return;
    combo.setList(i, entry);
    // Picked again, so that the box shows the new text.
    combo.setListIndex(-1);
    combo.setListIndex(i);
}

}  // namespace vezo::supp
