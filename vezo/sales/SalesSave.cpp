// The take-back, the writing and the postings of a daily sale (invprod, customer, product,
// truck, genled, summary), its docket and order records (docketno, ordernum) and its audit line;
// a day raised in an account paid in full leaves it part paid.
#include "vezo/sales/SalesSave.h"

#include <cmath>

#include "platform/xbase/Calls.h"
#include "shared/postings/Audit.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/StockPostings.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"
#include "vezo/sales/SaleNumbers.h"
#include "vezo/sales/SalesLines.h"

namespace vezo {

namespace {

constexpr int kCustSlot = 1;
constexpr int kLineSlot = 4;
constexpr int kTruckSlot = 6;
constexpr int kSummarySlot = 8;
// invprod with its CCODE tag, for the paid marks.
constexpr shared::PayInvSlots kPaidSlots{.lines = kLineSlot, .linesCodeTag = 12};

// A text compare on one character: "8" and "9" are contract, a blank or "0" to "7" is not.
// PostDailySale copies the same column into each line it writes.
bool IsContract(const std::string& custRec) {
    return shared::FieldAt(custRec, 274, 1) > "7";
}

// The amounts of a priced quantity (CalcSaleLine): amount, discount, tax, cost.
double Money(const std::string& priced, int k) {
    // The amounts stand side by side in 8 characters each: k = 0 reads columns 1-8, k = 3 reads
    // 25-32.
    return shared::NumVal(shared::FieldAt(priced, 1 + 8 * k, 8));
}

// Nett includes tax: amount 100, discount 5 and tax 12 add 107. Cost is not handled here; the
// callers add it themselves.
void AddTo(SaleTotals& t, double amount, double disc, double tax) {
    t.Nett += amount - disc + tax;
    t.Tax += tax;
    t.Disc += disc;
}

// The summary of the target's day-1 round on the sale date, by sign (-1 taking back).
void PostSummary(State& s, const std::string& target, const std::string& ymd, SaleTotals t,
                 int mode, double sign) {
    shared::Core& c = s.core;
    if (s.cfg.Config1.SummaryOn() != "1") return;
    // t is a copy, so dropping the cost here leaves the caller's totals as they were for the
    // ledger and the outcome.
    if (mode == 2) t.Cost = 0;
    const std::string round = shared::SummaryRoundOf(c, target, kCustSlot);
    // Works back from the nett to the amount before discount and tax: 107 - 12 + 5 = 100.
    const std::string amounts = shared::FormatMoney(sign * (t.Nett - t.Tax + t.Disc), 8) +
                                shared::FormatMoney(sign * t.Cost, 8) + std::string(16, ' ') +
                                shared::FormatMoney(sign * t.Tax, 8) +
                                shared::FormatMoney(sign * t.Disc, 8);
    shared::UpdateSummary(c, kSummarySlot, ymd + round, amounts);
}

}  // namespace

// 0 is an ordinary customer. 1 is a contract customer whose goods are posted along with the
// contract charge, from the charge-back start date on; 2 is one for whom the charge alone is
// posted. The dates are yyyymmdd text, so they compare in date order.
int SaleMode(const State& s, const std::string& custRec, const std::string& ymd) {
    if (!IsContract(custRec)) return 0;
    return s.cfg.Config3.ChargeBackOn() == "1" && ymd >= s.cfg.Config3.ChargeBackStart() ? 1 : 2;
}

// Contract sales are posted to a contra account, not to the customer. Column 323 picks entry 1 to
// 5 and anything else falls back to 1, so ContraCodes needs at least six entries, index 0 not
// being used here.
std::string SaleTarget(const State& s, const std::string& custRec, int mode) {
    if (mode == 0) return shared::FieldAt(custRec, 2, 4);
    const std::string digit = shared::FieldAt(custRec, 323, 1);
    const int n = digit >= "1" && digit <= "5" ? digit[0] - '0' : 1;
    return s.ContraCodes[static_cast<std::size_t>(n)];
}

// Prices the stored lines by their own terms and rounds the sum once at the end. Contract charges
// are not included, and the pricing state in s is left changed.
double RecordedNett(State& s, const std::string& cust, const std::string& ymd, int truck) {
    shared::Core& c = s.core;
    const std::string week = shared::GetWeekStart(c, ymd);
    const int day = static_cast<int>(shared::DayNumber(ymd) - shared::DayNumber(week)) + 1;
    SaleTotals t;
    for (const std::string& line : ReadDelivery(c, cust, ymd, truck, false, false).Lines) {
        LoadPricing(s, line, kSalesLine);
        GetPrice(s, shared::FieldAt(line, 14, 4), ymd, kPriceSlot);
        const std::string priced = CalcSaleLine(s, DayQty(line, day));
        AddTo(t, Money(priced, 0), Money(priced, 1), Money(priced, 2));
    }
    return shared::RoundCents(t.Nett);
}

// s.CustRec must already hold the record of sale.Cust, as mode, target account and pricing come
// from it. The recorded day is reversed completely before the list is written, so saving the same
// list twice does not count it twice.
SaleOutcome PostDailySale(State& s, const DailySale& sale) {
    shared::Core& c = s.core;
    SaleOutcome out;
    const std::string custRec = s.CustRec;
    const std::string cust = shared::PadRight(sale.Cust, 4);
    const int mode = SaleMode(s, custRec, sale.Ymd);
    const std::string target = SaleTarget(s, custRec, mode);
    const std::string truck = TruckText(sale.Truck);

    shared::SetWeekOf(c, sale.Ymd);
    const std::string week = c.TransWeek;
    const int day = c.DayNo;
    // The ledger takes the day in its own month, a contract customer's in its week's.
    const std::string ledgerDmy =
        shared::YmdToDmy(shared::SaleLedgerDate(week, sale.Ymd, mode != 0));
    // Stays 0 for a week other than the current or the previous one. The truck counts are then
    // left alone in the take-back and in the writing alike, so the two still cancel out.
    int truckBase = 0;
    if (week == c.WeekRec.WeekStartDate)
        truckBase = shared::kTruckSold;
    else if (week == shared::AddDays(c.WeekRec.WeekStartDate, -7))
        truckBase = shared::kTruckPrevSold;

    // Taking back the recorded day, re-priced from the terms stored in each line.
    SaleTotals& back = out.Back;
    const std::string dayYmd = shared::AddDays(week, day - 1);
    // TakeBackDay runs this before it blanks the day, so the line still carries its quantity when
    // the contract value is worked out from it.
    const auto takeBack = [&](const std::string& line, long q) {
        const std::string prod = shared::FieldAt(line, 14, 4);
        LoadPricing(s, line, kSalesLine);
        shared::AdjustQty(c, prod, q, kProductSlot);
        GetPrice(s, prod, dayYmd, kPriceSlot);
        const std::string priced = CalcSaleLine(s, q);
        back.Cost += Money(priced, 3);
        double amount = mode == 2 ? 0 : Money(priced, 0);
        double disc = Money(priced, 1);
        double tax = mode == 2 ? 0 : Money(priced, 2);
        if (mode != 0) {
            disc = 0;
            // The period is narrowed to the one day, and GetContractVal leaves its charge and tax
            // in RecStr, so they are read before another call can replace them.
            s.PeriodFrom = s.PeriodTo = dayYmd;
            GetContractVal(s, line, "");
            amount += shared::NumVal(shared::FieldAt(c.RecStr, 1, 8));
            tax += shared::NumVal(shared::FieldAt(c.RecStr, 9, 8));
        }
        AddTo(back, amount, disc, tax);
        if (truckBase) shared::AdjustTruck(c, s.cfg, truck + prod, -q, kTruckSlot, truckBase);
    };
    shared::CheckStored(c, kLineSlot,
                        TakeBackDay(c, kLineSlot, cust + week, sale.Truck, day, takeBack));
    // Set again from the locals, so the writing below works on the sale's week and day whatever
    // the calls of the take-back left there.
    c.TransWeek = week;
    c.DayNo = static_cast<std::int16_t>(day);

    // Any amount taken back is posted, so that a day of nett 0 and cost not 0 is reversed too.
    if (back.Any()) {
        if (back.Nett != 0) shared::ReduceCustBal(c, target, back.Nett, kCustSlot);
        // Signs are the reverse of the posting for the written lines: nett and tax negative, cost
        // positive.
        shared::UpDateGl(c, s.cfg, -back.Nett, -back.Tax, back.Cost, ledgerDmy);
        PostSummary(s, target, sale.Ymd, back, mode, -1);
    }

    // Writing the list, each line priced for the sale date.
    SaleTotals& written = out.Written;
    // With an empty list nothing is written here, and the save amounts to removing the recorded
    // day.
    for (const std::string& item : sale.Lines) {
        const std::string prod = shared::FieldAt(item, 1, 4);
        const std::string qtyText = shared::FieldAt(item, 33, 3);
        const long q = std::lround(shared::NumVal(qtyText));
        std::string line;
        // A line that kept other days through the take-back is found again and gets this day
        // added; one that was freed comes back as a new line.
        const std::int32_t recNo =
            FindLine(c, kLineSlot, LineKey(cust, week, prod, sale.Truck), line);
        PutDayQty(line, day, qtyText);
        // Terms start afresh from the customer record for each item, where the take-back used
        // those stored in the line.
        LoadPricing(s, custRec, kCustomerRec);
        // Leaves before any posting or write. The take-back has already blanked the day, so the
        // product simply drops out of it.
        if (q == 0) continue;
        shared::AdjustQty(c, prod, -q, kProductSlot);
        GetDiscount(s, prod);
        GetPrice(s, prod, sale.Ymd, kPriceSlot);
        const std::string priced = CalcSaleLine(s, q);
        written.Cost += Money(priced, 3);
        double amount = Money(priced, 0), disc = Money(priced, 1), tax = Money(priced, 2);
        // With a line of 50 and tax 5, and a charge of 8 and tax 1, mode 1 posts 58 and 6, mode 2
        // posts 8 and 1. The discount is dropped in both.
        if (mode != 0) {
            const double lineAmount = amount, lineTax = tax;
            const shared::CartageCharge charge = ContractCharge(s, cust, prod, sale.Ymd, q);
            disc = 0;
            amount = charge.Charge + (mode == 1 ? lineAmount : 0);
            tax = charge.Tax + (mode == 1 ? lineTax : 0);
        }
        AddTo(written, amount, disc, tax);
        if (truckBase) shared::AdjustTruck(c, s.cfg, truck + prod, q, kTruckSlot, truckBase);
        // The terms used now are stored in the line, because a later take-back re-prices from them
        // and must arrive at what was posted.
        PutPricingColumns(line, s.Pricing, mode != 0, custRec);
        shared::PutField(line, 46, 1, shared::FieldAt(custRec, 274, 1));
        // Needed for a new line, whose truck columns are still blank although they are part of its
        // key.
        shared::PutField(line, 47, 2, truck);
        shared::PutField(line, 55 + day, 1, std::string(1, sale.Driver));
        shared::CheckStored(c, kLineSlot, WriteLine(c, kLineSlot, recNo, line));
    }

    if (written.Nett != 0) shared::AddToCustBal(c, target, written.Nett, kCustSlot, sale.Ymd);
    // A day raised in an account paid in full leaves it part paid: what it owes now is listed.
    if (mode == 0 && shared::RoundCents(written.Nett - back.Nett) > 0)
        shared::MarkAddedToPaid(
            c, kPaidSlots, cust, week, day,
            shared::UnpaidModeOf(custRec, s.cfg.Config3.UnpaidMonthly() == "1"));
    shared::UpDateGl(c, s.cfg, written.Nett, written.Tax, -written.Cost, ledgerDmy);
    PostSummary(s, target, sale.Ymd, written, mode, 1);

    // A contract delivery saved without a number gets a made-up one, returned in out so the form
    // can show it; an ordinary customer's blank stays blank.
    if (s.cfg.Config3.DocketNoEntry() == "1") {
        out.DocketNo = shared::Trim(sale.DocketNo);
        if (out.DocketNo.empty() && mode != 0) out.DocketNo = MadeUpDocketNo(cust, sale.Ymd);
        shared::CheckStored(c, kDocketSlot,
                            WriteDocketNo(c, cust, sale.Ymd, sale.Truck, out.DocketNo));
    }
    shared::WriteAudit(c.DataDir, s.Today, s.UserName, c.Clock,
                       shared::AuditAmounts(cust, shared::auditop::kDailySales, sale.Ymd, back.Nett,
                                            written.Nett));
    shared::CheckStored(c, kOrderSlot,
                        WriteOrderNo(c, sale.OrderNo, cust, sale.Truck, sale.Ymd, written.Nett));
    // Reached only when no step above has thrown; on a failed write the caller gets the exception
    // and no outcome.
    out.Stored = true;
    return out;
}

}  // namespace vezo
