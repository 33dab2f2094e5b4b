// The auxiliary program's period figures over the shared walks, fed with its own pricing.
#include "pellmar/core/PeriodFigs.h"

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/RecordFields.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

// The query of the state's customer and period. Report number 1 is the shared procedures' case
// without early returns and without the resting tags, which is how this program takes them.
shared::PeriodQuery QueryOf(const State& s) {
    shared::PeriodQuery q;
    q.Cust = shared::FieldAt(s.CustRec, 2, 4);
    q.From = s.PeriodFrom;
    q.To = s.PeriodTo;
    q.ClosedDate = shared::RTrim(s.ClosedDate).empty() ? std::string(8, ' ') : s.ClosedDate;
    q.ReportNo = 1;
    return q;
}

}  // namespace

void CustBalAt(State& s) {
    LinePricing pricing(s);
    const shared::PeriodQuery q = QueryOf(s);
    const shared::ClosingStart start = shared::StartingPoint(s.core, q.Cust, q.To, q.ClosedDate);
    s.BalFwd =
        start.Balance + shared::TransactionsBetween(s.core, pricing, q.Cust, start.Start, q.To);
}

void GetPeriodFigs(State& s) {
    LinePricing pricing(s);
    shared::GetPeriodFigs(s.core, pricing, QueryOf(s), s.Figs);
}

void GetWeekSales(State& s) {
    LinePricing pricing(s);
    shared::GetWeekSales(s.core, pricing, QueryOf(s));
}

void GetContractChgs(State& s, int n) {
    LinePricing pricing(s);
    const shared::ContractCharges k =
        shared::GetContractChgs(s.core, pricing, s.cfg, s.ContractLevel, QueryOf(s), n);
    s.core.RecStr = shared::FormatMoney(k.Charge, 8) + shared::FormatMoney(0, 8) +
                    shared::FormatMoney(k.Gst, 8) + shared::FormatMoney(0, 8) +
                    shared::FormatMoney(0, 8);
}

void GetContraFigs(State& s, int n) {
    LinePricing pricing(s);
    shared::GetContraFigs(s.core, pricing, s.cfg, s.ContractLevel, QueryOf(s), n, s.Figs);
}

void CartageSummary(State& s) {
    shared::CartageSummary(s.core, s.ContractLevel, QueryOf(s));
}

}  // namespace pellmar
