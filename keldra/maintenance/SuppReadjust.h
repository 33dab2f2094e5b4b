// The supplier balance readjustment: the amount owed to a supplier worked out again from its
// purchases and returns (valued at cost with tax on their dates, as the purchase save values
// them), payments, adjustments and invoices, and written into its record.
//
// Tables (OpenSuppFiles): supplier 10 (tag CODE in tag slot 20), purchase 4, purcred 5,
// spayment 6, sinvoice 7 and sadjust 9; product 2 and prdprice 3 stay open by the form.
#pragma once

#include <functional>
#include <string>

namespace keldra {

class State;

inline constexpr int kSupplierSlot = 10;

// Opens (flag not 0) or closes (0) the tables AdjustSuppBal reads.
void OpenSuppFiles(State& st, int flag);

// Recomputes the supplier of custRec, the current record of slot 10, and rewrites it there.
// A balance too wide for its field leaves the record as it was and is handed to tooLarge.
void AdjustSuppBal(State& st, const std::string& custRec,
                   const std::function<void(const std::string&)>& tooLarge);

}  // namespace keldra
