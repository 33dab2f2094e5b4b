// The balances the period close stores: each starts from the account's last closing before the
// week closed (its stored balance, counted from the day after it), else from the account's first
// transaction, and adds what is dated up to PeriodTo.
#include <string>

#include "keldra/config/BalanceAt.h"
#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/maintenance/CPeriod.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

namespace {

namespace we = shared::schema::weekend;

constexpr int kWeekendSlot = 12;

// The customer's closing before periodTo in the weekend table (tag CUST selected): the record
// before the place of code + periodTo.
BalanceStart BroughtForward(State& st, const std::string& code, const std::string& periodTo) {
    shared::Core& core = st.core();
    BalanceStart start;
    xb::Table* t = core.DbHandle[kWeekendSlot];
    if (!t) return start;
    const int rc = SeekRecord(st, code + periodTo, kWeekendSlot);
    if (rc != 0 && rc != xb::kAfter && rc != xb::kEof) return start;
    if (xb::d4skip(t, -1) != 0) return start;
    const std::string rec = shared::ReadRecord(core, kWeekendSlot);
    if (shared::FieldAt(rec, we::CUSTCODE) != code) return start;
    start.Balance = shared::NumVal(shared::FieldAt(rec, we::BALANCEFWD));
    start.From = shared::AddDays(shared::FieldAt(rec, we::WEDATE), 1);
    return start;
}

}  // namespace

double CPeriod::BalanceAt(Pricing& p) {
    const std::string code = shared::FieldAt(CustRec_, shared::schema::customer::CODE);
    p.PeriodTo = PeriodTo_;
    return CustBalAt(p, CustRec_, BroughtForward(st_, code, PeriodTo_));
}

double CPeriod::BalanceAtC(Pricing& p, int n) {
    const std::string code = shared::FieldAt(CustRec_, shared::schema::customer::CODE);
    p.PeriodTo = PeriodTo_;
    const bool chargeBack = st_.Config.Config3.ChargeBackOn() == "1";
    return ContraBalAt(p, n, CustRec_, BroughtForward(st_, code, PeriodTo_), chargeBack);
}

}  // namespace keldra
