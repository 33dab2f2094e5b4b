// The preliminary sales table (prelim, 28 characters): one record per customer, date, round,
// product group and product, found by the 22-character key on tag CODE. Every writer puts a
// record over the record of its key, else over a free record (customer and date all zeros),
// else appends it; records no longer wanted are marked deleted, never freed.
#pragma once

#include <string>
#include <string_view>

namespace shared {
class Core;
}

namespace pellmar {

inline constexpr int kPrelimWidth = 28;

// A record string: a blank, customer (4), date yyyymmdd (8), round (2), group (4), product (4),
// quantity (3, as given: blanks stay blanks) and two blanks.
std::string PrelimRecord(std::string_view cust, std::string_view ymd, std::string_view round,
                         std::string_view group, std::string_view prod, std::string_view qty);

// Marks record recNo of slot deleted (its deletion flag "*", the rest as it is).
void MarkPrelimDeleted(shared::Core& c, int slot, long recNo);

// Writes rec under its key on prelim in slot (tag CODE selected). When the key has a record:
// with productSlot, the product whose group is now another than the record's has the record
// marked deleted and rec is written under the product's group instead (that key's own record,
// a free one, or a new one); otherwise a second record of the key right after it is marked
// deleted and rec goes over the first. Without a record of the key, over a free record, else
// appended. A refused write or an engine error throws shared::WriteFailed. rec keeps the
// record as written.
void WritePrelim(shared::Core& c, int slot, std::string& rec, int productSlot = 0);

}  // namespace pellmar
