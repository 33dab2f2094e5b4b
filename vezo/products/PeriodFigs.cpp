// The main program's period figures over the shared walks.
#include "vezo/products/PeriodFigs.h"

#include "shared/records/RecordFields.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace {

// Both functions pack the customer code, the period, the closed date and the report number of
// State into one query and run the shared walk with a LinePricing made for that call; an empty
// ClosedDate goes in as eight blanks.
shared::PeriodQuery QueryOf(const State& s) {
    shared::PeriodQuery q;
    q.Cust = shared::FieldAt(s.CustRec, 2, 4);
    q.From = s.PeriodFrom;
    q.To = s.PeriodTo;
    q.ClosedDate = s.ClosedDate.empty() ? std::string(8, ' ') : s.ClosedDate;
    q.ReportNo = s.core.ReportNo;
    return q;
}

}  // namespace

void GetPeriodFigs(State& s) {
    LinePricing pricing(s);
    shared::GetPeriodFigs(s.core, pricing, QueryOf(s), s.Figs);
}

shared::WeekSales GetWeekSales(State& s) {
    LinePricing pricing(s);
    return shared::GetWeekSales(s.core, pricing, QueryOf(s));
}

}  // namespace vezo
