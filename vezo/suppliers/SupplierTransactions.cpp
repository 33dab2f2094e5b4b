// The walk over one supplier's five transaction tables with each record's signed value.
#include "vezo/suppliers/SupplierTransactions.h"

#include <cmath>

#include "platform/xbase/Calls.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"

namespace vezo::supp {

namespace {

namespace pu = shared::schema::purchase;
namespace pay = shared::schema::spayment;
namespace adj = shared::schema::sadjust;
namespace inv = shared::schema::sinvoice;
using shared::FieldAt;

// The five tables share the supplier code at column 2 and the date at column 6.
constexpr shared::schema::Col kCode{2, 4}, kDate{6, 8};

// Gives the amount with the sign it has on the supplier's balance, so callers can simply add the
// values up.
double Value(State& s, TransKind kind, const std::string& rec, bool wide) {
    switch (kind) {
        case TransKind::Purchase:
        case TransKind::Credit: {
            shared::PricingValues p;
            shared::SetPurchasePricing(p, s.cfg);
            // The cast drops a fraction: a quantity of 2.75 would be valued as 2.
            const long qty = static_cast<long>(shared::NumVal(FieldAt(rec, pu::QTY)));
            // Credits are read with the purchase table's columns for quantity and product, so both
            // tables must keep these fields in the same place.
            const double v = shared::ValuePurchase(p, s.core, s.cfg, FieldAt(rec, pu::PRODCODE),
                                                   FieldAt(rec, kDate), qty)
                                 .Value();
            return kind == TransKind::Purchase ? v : -v;
        }
        case TransKind::Payment:
            return -PaymentAmount(rec, wide);
        case TransKind::Adjustment:
            return shared::NumVal(FieldAt(rec, adj::ADJTOTAL));
        case TransKind::Invoice:
            return shared::NumVal(FieldAt(rec, inv::INVTOTAL));
    }
    return 0;
}

}  // namespace

double PaymentAmount(const std::string& rec, bool wide) {
    if (wide) {
        const double v = shared::NumVal(FieldAt(rec, pay::PAYAMT10));
        // A blank or zero wide field falls through to the narrow one. The test is on the
        // magnitude, so a negative payment such as -25.00 is taken from the wide field too.
        if (std::fabs(v) >= 0.01) return v;
    }
    return shared::NumVal(FieldAt(rec, pay::PAYAMOUNT));
}

void WalkSupplier(State& s, const SupplierTables& t, const std::string& code,
                  const std::string& from, const std::function<bool(const std::string&)>& inside,
                  const std::function<void(const Transaction&)>& each, unsigned kinds) {
    shared::Core& c = s.core;
    // Listed in the order of TransKind, so that kind k finds its slot at k - 1.
    const int slots[5] = {t.purchase, t.purcred, t.payment, t.adjust, t.invoice};
    for (int k = 1; k <= 5; ++k) {
        // With kinds 8, which is 1 << 3, only k = 3 passes and just the payments are walked.
        if (kinds != 0 && (kinds & (1u << k)) == 0) continue;
        const int slot = slots[k - 1];
        xb::Table* tb = c.DbHandle[static_cast<std::size_t>(slot)];
        if (!tb) continue;
        const TransKind kind = static_cast<TransKind>(k);
        // Without an exact match the seek stops on the next higher key (kAfter), which is a valid
        // start: 20240301 may land on 20240305. A blank date sorts before digits and so lands on
        // the supplier's first record.
        for (int rc = xb::d4seek(tb, code + shared::PadRight(from, 8)); rc == 0 || rc == xb::kAfter;
             rc = xb::d4skip(tb, 1)) {
            const std::string rec = shared::ReadRecord(c, slot);
            // The tag keeps one supplier's records together in date order, so the first foreign
            // code or outside date ends this table; the walk goes on with the next kind.
            if (FieldAt(rec, kCode) != code) break;
            const std::string date = FieldAt(rec, kDate);
            if (!inside(date)) break;
            const double v = Value(s, kind, rec, t.widePayments);
            // The Transaction only refers to rec, which ends with this pass: a callback that keeps
            // the record must copy it.
            each(Transaction{kind, rec, date, v});
        }
    }
}

double BalanceBefore(State& s, const SupplierTables& t, const std::string& code,
                     const std::string& from) {
    double sum = 0;
    WalkSupplier(
        s, t, code, "", [&](const std::string& d) { return d < from; },
        [&](const Transaction& tr) { sum += tr.value; });
    return sum;
}

}  // namespace vezo::supp
