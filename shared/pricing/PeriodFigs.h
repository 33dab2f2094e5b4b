// A customer's account figures for a period, rebuilt from the transactions: the balance brought
// forward (from the last closing balance in weekend and the later sales, credits, adjustments
// and payments), the period's payments and adjustments, and the period's sales and credits priced
// day by day. Reads invprod (slot 4), cpayment (6), credit (8), adjust (9), weekend (12) and,
// through the program's pricing, product (2) and prdprice (3). Writes no table.
#pragma once

#include <string>
#include <string_view>

#include "shared/pricing/Pricing.h"
#include "shared/pricing/WeekValue.h"
#include "shared/records/Config.h"

namespace shared {

class Core;

// The program's pricing of stored lines, extended for credit lines: a credit's own terms
// (discount, schedules, fixed price at its columns 21-26 and 36-41).
class LinePricing : public WeekLinePricing {
  public:
    virtual void LoadCreditTerms(std::string_view credit) = 0;
};

// The slots every caller opens the tables in, and the tag slots of their orders.
inline constexpr int kFigsLineSlot = 4;        // invprod
inline constexpr int kFigsPaymentSlot = 6;     // cpayment, tag CUST
inline constexpr int kFigsCreditSlot = 8;      // credit
inline constexpr int kFigsAdjustSlot = 9;      // adjust, tag CUST
inline constexpr int kFigsWeekendSlot = 12;    // weekend, tag CUST
inline constexpr int kFigsLineTag = 12;        // invprod CCODE
inline constexpr int kFigsCreditTag = 18;      // credit CUST
inline constexpr int kFigsLineRestTag = 13;    // the caller's own resting order of invprod
inline constexpr int kFigsCreditRestTag = 14;  // and of credit
inline constexpr int kFigsContractTag = 21;    // invprod INVCON (invoice digit, week, customer)

// What the figures are asked for: the customer, the period (yyyymmdd, both days included), the
// last closed week end (8 blanks when none was closed) and the report number, which decides the
// early return and which tags are left selected.
struct PeriodQuery {
    std::string Cust;
    std::string From;
    std::string To;
    std::string ClosedDate = std::string(8, ' ');
    int ReportNo = 0;
};

// The period figures; MsgLine (19) is the reason of the period's last adjustment that is not
// penalty interest, and keeps what it held when there is none.
struct PeriodFigures {
    double BalFwd = 0;
    double PeriodPaid = 0;
    double PeriodAdj = 0;  // "P" adjustments included
    double PeriodPIR = 0;  // the "P" (penalty interest) adjustments alone
    double PeriodAdjGst = 0;
    std::string MsgLine;
};

// The sales of a period at full precision: every priced sale day's amount, discount, tax and cost,
// less the credits' discount and tax, and the credits' amounts as a positive sum.
struct WeekSales {
    double Amount = 0;
    double Discount = 0;
    double Tax = 0;
    double Credits = 0;
    double Cost = 0;
    double Nett() const { return Amount - Discount + Tax - Credits; }
    // The five sums as FormatMoney(sum, 8) in that order: amount, discount, tax, credits, cost (a
    // sum needing more than 8 characters keeps its first 8).
    std::string RecStr() const;
};

// The starting point of a balance at a reference day: the closing balance of the last closed week
// ending before the reference day's week (or at closedDate when that week is not closed yet), and
// the day Start from which the transactions are added: the day after that closing, "" when the
// customer has no closing record there, 8 blanks when nothing was ever closed.
struct ClosingStart {
    double Balance = 0;
    std::string Start;
};
ClosingStart StartingPoint(Core& core, std::string_view cust, std::string_view referenceDay,
                           std::string_view closedDate);

// What the customer's transactions from start to end (both included, yyyymmdd) add to a
// balance: sales days (all lines, contract lines too) less credits (by credit date, priced on
// their delivery date), plus adjustments, less payments. 0 when start is after end. invprod and
// credit are walked in their selected orders (CCODE and CUST).
double TransactionsBetween(Core& core, LinePricing& pricing, std::string_view cust,
                           std::string_view start, std::string_view end);

// The balance at the end of the day before the period, then (unless the report number is 2 or 3)
// the period's payments and adjustments. Tags: report numbers outside 1-3 select CCODE and CUST
// (tag slots 12 and 18) first; those outside 1, 3 and 4 leave tag slots 13 and 14 selected.
void GetPeriodFigs(Core& core, LinePricing& pricing, const PeriodQuery& q, PeriodFigures& figs);

// The period's sales of lines and credits whose invoice-period digit is below "7" (contract lines
// are left out). Selects tag slots 12 and 18; report numbers outside 1, 3 and 4 leave 13 and 14
// selected. Sets DayNo, TransWeek and PrevWeek for the period's first day and RecStr to the
// sums' text (WeekSales::RecStr).
WeekSales GetWeekSales(Core& core, LinePricing& pricing, const PeriodQuery& q);

// The contract charges of a period for contra account n (1-5), or for every contra account when
// n is 0: the cartage of the contract lines (invoice-period digit "9") whose contra index (column
// 66, blank read as 1) is n, and with charge-back on their value at selling prices too, each
// counted for the days within the period.
struct ContractCharges {
    double Charge = 0;      // cartage, charged-back value included
    double Gst = 0;         // its GST, the charged-back tax included
    double ChargeBack = 0;  // the charged-back value alone
    // Laid out as WeekSales::RecStr: charge, 0.00, GST, 0.00, charge-back (8 each).
    std::string RecStr() const;
};

// Reads invprod in the INVCON order (tag slot 21) from the week holding q.From. With
// contractLevel 0 contract features are off and the charges are 0. Report numbers 1, 3 and 4
// leave tag slot 12 selected on invprod, the others tag slots 13 and 14 on invprod and credit.
// Sets the week globals of q.From and RecStr. q.Cust and q.ClosedDate are not read.
ContractCharges GetContractChgs(Core& core, WeekLinePricing& pricing, const ConfigRecords& cfg,
                                int contractLevel, const PeriodQuery& q, int n);

// The contra account of a contract line: its contra index (column 66), a blank or 0 read as 1.
int ContraIndexOf(std::string_view line);

// The cartage and its GST of contra account n's contract lines (1-5) for the days from..to
// (yyyymmdd), read in the INVCON order (tag slot 21, left selected on invprod) from the week
// holding from, so that a period starting inside a week counts that week's days in it.
CartageCharge ContraCartage(Core& core, int contractLevel, std::string_view from,
                            std::string_view to, int n);

// The period figures of contra account n (1-5), q.Cust being its code: the balance brought
// forward from its closing balance, the cartage (and with charge-back on the charged-back value)
// of every contract line of account n for the days from the closing to the day before q.From,
// its adjustments and its payments; then (unless the report number is 3) the period's payments
// and adjustments. Its own sales and credits are not read. PeriodPIR and MsgLine are left as
// they were. Report numbers 1, 3 and 4 leave tag slot 12 selected on invprod, the others 13.
void GetContraFigs(Core& core, WeekLinePricing& pricing, const ConfigRecords& cfg,
                   int contractLevel, const PeriodQuery& q, int n, PeriodFigures& figs);

// The cartage and its GST of every line of customer q.Cust (contract or not) for the days within
// the period, read in the caller's order on invprod (CCODE) from the week holding q.From. Sets
// the week globals of q.From and RecStr to charge (8), 8 blanks, GST (8); selects no tag.
CartageCharge CartageSummary(Core& core, int contractLevel, const PeriodQuery& q);

}  // namespace shared
