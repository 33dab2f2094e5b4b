// The main program's period figures of the current customer (CustRec) for PeriodFrom..PeriodTo:
// the shared walks (shared/pricing/PeriodFigs.h) with the program's pricing, ClosedDate and ReportNo.
// Reads invprod (slot 4), cpayment (6), credit (8), adjust (9), weekend (12), product (2) and
// prdprice (3) as the caller opened them; writes no table.
#pragma once

#include "shared/pricing/PeriodFigs.h"

namespace vezo {

class State;

// Sets State::Figs: BalFwd, and unless ReportNo is 2 or 3 PeriodPaid, PeriodAdj, PeriodPIR,
// PeriodAdjGst and (from an adjustment that is not penalty interest) MsgLine.
void GetPeriodFigs(State& s);

// The period's sales and credits at full precision; RecStr = amount, discount, tax, credits and
// cost as 8-character money texts. Sets DayNo, TransWeek, PrevWeek for PeriodFrom.
shared::WeekSales GetWeekSales(State& s);

}  // namespace vezo
