// A customer's figures for a period in the auxiliary program: the balance at a day, the balance
// brought forward with the period's payments and adjustments, the period's sales priced again
// from the weekly lines, the contract charges of the contra accounts and a contract customer's
// cartage. Read from the last closed week end in weekend (slot 12) on: invprod (4), cpayment
// (6), credit (8), adjust (9), and through the pricing product (2), prdprice (3), creditor (13)
// and contract (14). Results in the state's BalFwd .. MsgLine and in RecStr; no table written.
#pragma once

namespace pellmar {

class State;

// BalFwd = the balance of the customer of CustRec at the end of PeriodTo: its closing balance
// before PeriodTo's week (ClosedDate blank, or no closing record: from its first transaction)
// with its sales days, credits, adjustments and payments up to PeriodTo. The caller selects
// CCODE on invprod and CUST on credit.
void CustBalAt(State& s);

// BalFwd = the balance brought forward to PeriodFrom; PeriodPaid, PeriodAdj (penalty interest
// included), PeriodAdjGst and PeriodPIR of PeriodFrom..PeriodTo; MsgLine = the reason of the
// period's last adjustment that is not penalty interest (unchanged when there is none). The
// caller selects the tags as for CustBalAt: shared::GetPeriodFigs, no report-number cases.
void GetPeriodFigs(State& s);

// RecStr = the period's amount, discount, tax, credits and cost of the customer's lines and
// credits that are not contract ones (8 characters each); selects CCODE and CUST and leaves
// them: shared::GetWeekSales, no report-number cases.
void GetWeekSales(State& s);

// RecStr = the contract charges of the period for contra account n (0 all): charge, 0, tax, 0,
// 0; leaves CCODE on invprod. Unlike the main program's: the fifth field is always 0.
void GetContractChgs(State& s, int n);

// BalFwd, PeriodPaid, PeriodAdj, PeriodAdjGst of contra account n (CustRec its record), PeriodFrom
// and PeriodTo as they were; leaves CCODE on invprod: shared::GetContraFigs, no report-number
// cases.
void GetContraFigs(State& s, int n);

// RecStr = the cartage charge (8), 8 blanks and its tax (8) of the customer's lines in the
// period, on the caller's CCODE order: shared::CartageSummary.
void CartageSummary(State& s);

}  // namespace pellmar
