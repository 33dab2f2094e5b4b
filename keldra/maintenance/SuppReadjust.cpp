// The supplier balance readjustment over the supplier transaction tables.
#include "keldra/maintenance/SuppReadjust.h"

#include <cmath>
#include <cstdlib>

#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/config/SupervisorPostings.h"
#include "keldra/maintenance/CustReadjust.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/PurchaseValue.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

namespace {

namespace su = shared::schema::supplier;
namespace pu = shared::schema::purchase;
namespace pc = shared::schema::purcred;
namespace sp = shared::schema::spayment;
namespace sa = shared::schema::sadjust;
namespace si = shared::schema::sinvoice;

using shared::FieldAt;

// The summary rebuild uses some of these slots for other tables, 4 for its sales lines for
// instance, so each segment has to close its tables before the next one opens its own.
constexpr int kPurchaseSlot = 4, kPurCredSlot = 5, kSPaymentSlot = 6, kSInvoiceSlot = 7, kSAdjustSlot = 9;
// Records of spayment wider than this hold the 10-character amount too.
constexpr int kShortPaymentWidth = 28;

// Each record of the supplier in slot, from its first one.
template <class Each>
void EachOfSupplier(shared::Core& core, int slot, const std::string& code, Each each) {
    xb::Table* t = core.DbHandle[static_cast<std::size_t>(slot)];
    // A table that is not open adds nothing to the balance.
    if (!t) return;
    // Eight blanks stand where the date would be and sort before any date, so the seek lands ahead
    // of the supplier's first entry. No exact match is expected: kAfter means it stopped on the
    // next record, and the code test below tells whether that is still this supplier.
    int rc = xb::d4seek(t, code + std::string(8, ' '));
    while (rc == 0 || rc == xb::kAfter) {
        const std::string rec = shared::ReadRecord(core, slot);
        if (FieldAt(rec, 2, 4) != code) break;
        each(rec);
        rc = xb::d4skip(t, 1);
    }
}

}  // namespace

// A flag of 0 closes the tables and any other value opens them. Command1_Click also uses the 0
// after a failure.
void OpenSuppFiles(State& st, int flag) {
    shared::Core& core = st.core();
    if (flag == 0) {
        CloseSlot(core, kSupplierSlot, {20});
        CloseSlot(core, kPurchaseSlot, {12});
        CloseSlot(core, kPurCredSlot, {15});
        CloseSlot(core, kSPaymentSlot, {16});
        CloseSlot(core, kSAdjustSlot, {19});
        CloseSlot(core, kSInvoiceSlot, {17});
        return;
    }
    OpenTable(st, "supplier", kSupplierSlot, "CODE", 20);
    // Purchases and returns need the CODEDATE tag because their values depend on being taken in
    // date order. The tables below are only summed, so the code is enough.
    OpenTable(st, "purchase", kPurchaseSlot, "CODEDATE", 12);
    OpenTable(st, "purcred", kPurCredSlot, "CODEDATE", 15);
    OpenTable(st, "spayment", kSPaymentSlot, "CODE", 16);
    OpenTable(st, "sadjust", kSAdjustSlot, "CODE", 19);
    OpenTable(st, "sinvoice", kSInvoiceSlot, "CODE", 17);
}

// Works the balance out from nothing; the stored one plays no part. Purchases, adjustments and
// invoices add, returns and payments take off: 500 - 50 - 300 + 10 + 40 gives 200. custRec is the
// supplier's record, and the supplier table must be standing on it.
void AdjustSuppBal(State& st, const std::string& custRec,
                   const std::function<void(const std::string&)>& tooLarge) {
    shared::Core& core = st.core();
    // Each supplier starts from the purchase pricing: no customer's terms carry over.
    Pricing p(core, st.Config, st.ContractLevel);
    shared::SetPurchasePricing(p, st.Config);
    const std::string code = FieldAt(custRec, su::CODE);
    double total = 0;
    // Purchases first, then returns, each in date order: the tax-free level ends at the first
    // date after it.
    auto value = [&](const std::string& prod, const std::string& date, const std::string& qtyText) {
        // Halves to the even number.
        const long qty = std::lround(std::nearbyint(shared::NumVal(qtyText)));
        return shared::ValuePurchase(p, core, st.Config, prod, date, qty).Value();
    };
    EachOfSupplier(core, kPurchaseSlot, code, [&](const std::string& r) {
        total += value(FieldAt(r, pu::PRODCODE), FieldAt(r, pu::DATE), FieldAt(r, pu::QTY));
    });
    EachOfSupplier(core, kPurCredSlot, code, [&](const std::string& r) {
        total -= value(FieldAt(r, pc::PRODCODE), FieldAt(r, pc::DATE), FieldAt(r, pc::QTY));
    });
    xb::Table* pays = core.DbHandle[kSPaymentSlot];
    const bool extended = pays && xb::d4recWidth_v(pays) > kShortPaymentWidth;
    EachOfSupplier(core, kSPaymentSlot, code, [&](const std::string& r) {
        double amount = shared::NumVal(FieldAt(r, sp::PAYAMOUNT));
        if (extended) {
            const double wide = shared::NumVal(FieldAt(r, sp::PAYAMT10));
            // The wide amount wins once it reaches a cent. With 0 in it, a PAYAMOUNT of 120.00
            // still counts as 120.00.
            if (std::fabs(wide) >= 0.01) amount = wide;
        }
        total -= amount;
    });
    EachOfSupplier(core, kSAdjustSlot, code,
                   [&](const std::string& r) { total += shared::NumVal(FieldAt(r, sa::ADJTOTAL)); });
    EachOfSupplier(core, kSInvoiceSlot, code,
                   [&](const std::string& r) { total += shared::NumVal(FieldAt(r, si::INVTOTAL)); });
    // Tested before anything is written, so a supplier whose balance is too wide keeps the stored
    // record and the caller moves on to the next.
    if (!MoneyFits(total, su::BALANCE.len)) {
        tooLarge(TooLarge(code, total));
        return;
    }
    // Only the balance is replaced in the copy; the other fields go back as they were read.
    std::string rec = custRec;
    shared::PutField(rec, su::BALANCE, FormatMoney(total, su::BALANCE.len));
    core.RecStr = rec;
    xb::Table* t = core.DbHandle[kSupplierSlot];
    // The record number comes from where the table stands now. A failed write throws, which ends
    // the run and has it rolled back, unlike the refusal above.
    if (!t || WriteRecord(st, kSupplierSlot, static_cast<std::int32_t>(xb::d4recNoLow(t))) != 0)
        throw shared::WriteFailed("supplier", "the record could not be written");
}

}  // namespace keldra
