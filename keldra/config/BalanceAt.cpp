// Balances as at a date from the transaction tables.
#include "keldra/config/BalanceAt.h"

#include <string>

#include "keldra/config/Pricing.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/RecordWalk.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

namespace {

using shared::FieldAt;
using shared::FieldVal;

// A customer's records of slot from the date from (8 blanks sort before every date of the
// customer) up to PeriodTo: the walk stops at another customer or a later date.
template <class Each>
void WalkCustomer(Pricing& p, int slot, const std::string& code, const std::string& from, int dateCol,
                  Each each) {
    shared::WalkFrom(
        p.Core, slot, code + from,
        [&](const std::string& rec) { return FieldAt(rec, 2, 4) == code && FieldAt(rec, dateCol, 8) <= p.PeriodTo; },
        each);
}

// Adjustments added, payments taken off.
double AdjustmentsLessPayments(Pricing& p, const std::string& code, const std::string& from) {
    namespace ad = shared::schema::adjust;
    namespace cp = shared::schema::cpayment;
    double bal = 0;
    WalkCustomer(p, kAdjustSlot, code, from, ad::DATE.col,
                 [&](const std::string& rec) { bal += FieldVal(rec, ad::ADJTOTAL.col); });
    WalkCustomer(p, kPaymentSlot, code, from, cp::DATE.col,
                 [&](const std::string& rec) { bal -= FieldVal(rec, cp::PAYAMOUNT.col); });
    return bal;
}

}  // namespace

double CustBalAt(Pricing& p, std::string_view custRec, const BalanceStart& start) {
    namespace ip = shared::schema::invprod;
    namespace cr = shared::schema::credit;
    const std::string code = FieldAt(custRec, 2, 4);
    double bal = start.Balance;
    // Every day of a week that starts on or before the date counts.
    WalkCustomer(p, kSalesSlot, code, start.From, ip::DATE.col, [&](const std::string& line) {
        LoadPricing(p, line, kSalesLine);
        const std::string weekStart = FieldAt(line, ip::DATE);
        const std::string prod = FieldAt(line, ip::PRODCODE);
        for (int d = 1; d <= 7; ++d) {
            const long qty = shared::ToInt(FieldAt(line, ip::QTY(d)));
            if (qty == 0) continue;
            GetPrice(p, prod, shared::AddDays(weekStart, d - 1), kPriceSlot);
            const std::string v = CalcSaleLine(p, qty);
            bal += FieldVal(v, 1) - FieldVal(v, 9) + FieldVal(v, 17);
        }
    });
    // A credit is valued at the prices of the delivery it refers to.
    WalkCustomer(p, kCreditSlot, code, start.From, cr::DATE.col, [&](const std::string& line) {
        LoadPricing(p, line, kCreditLine);
        GetPrice(p, FieldAt(line, cr::PRODCODE), FieldAt(line, cr::DELIVDATE), kPriceSlot);
        const std::string v = CalcSaleLine(p, shared::ToInt(FieldAt(line, cr::QTY)));
        bal += -FieldVal(v, 1) + FieldVal(v, 9) - FieldVal(v, 17);
    });
    return bal + AdjustmentsLessPayments(p, code, start.From);
}

double ContraBalAt(Pricing& p, int account, std::string_view custRec, const BalanceStart& start,
                   bool chargeBack) {
    namespace ip = shared::schema::invprod;
    shared::Core& core = p.Core;
    xb::Table* sales = core.DbHandle[kSalesSlot];
    if (sales) xb::d4tagSelect(sales, core.TagHandle[kInvconTagSlot]);
    p.PeriodFrom = start.From;
    double bal = start.Balance;
    // The contract lines of every contract customer, from the week of the start to the date.
    shared::WalkFrom(
        core, kSalesSlot, "9" + start.From,
        [&](const std::string& line) { return FieldAt(line, ip::DATE) <= p.PeriodTo; },
        [&](const std::string& line) {
            int index = shared::ToInt(FieldAt(line, 66, 1));
            if (index == 0) index = 1;
            if (index != account) return;
            GetContractVal(p, line);
            bal += FieldVal(core.RecStr, 1) + FieldVal(core.RecStr, 9);
            if (chargeBack) {
                CalcWeekValue(p, line);
                bal += FieldVal(core.RecStr, 1) + FieldVal(core.RecStr, 9);
            }
        });
    bal += AdjustmentsLessPayments(p, FieldAt(custRec, 2, 4), start.From);
    if (sales) xb::d4tagSelect(sales, core.TagHandle[kCcodeTagSlot]);
    return bal;
}

}  // namespace keldra
