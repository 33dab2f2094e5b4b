// The lists of a supplier's transactions on the payment, adjustment and invoice forms: the
// records of one supplier newest first, read from the table of a slot whose selected tag leads
// with supplier code and date (spayment, sadjust, Sinvoice); and the supplier entry with its
// balance that their supplier boxes show.
#pragma once

#include <functional>
#include <string>

namespace forms {
class ComboBox;
}
namespace shared {
class Core;
}

namespace vezo::supp {

// Calls each with every record of supplier code on slot, newest first: a seek of code + "x"
// (just after the supplier's last record) and steps back, stopping at the start of the table, at
// another supplier's record, and, when closedDate is given, at a record dated on or before it
// (only the open periods are listed).
void ListNewestFirst(shared::Core& c, int slot, const std::string& code,
                     const std::string* closedDate,
                     const std::function<void(const std::string& rec)>& each);

// code + " " + name (25) + balance (10) of a supplier record: the supplier boxes' entries.
std::string SupplierEntry(const std::string& supplierRec);

// Replaces the combo's selected entry by entry, which becomes the combo's text; nothing when no
// entry is selected.
void ReplaceEntry(forms::ComboBox& combo, const std::string& entry);

}  // namespace vezo::supp
