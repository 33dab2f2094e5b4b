// The walk of corder shared by the posting of standing orders and its reversal, the check of the
// day quantities before a posting, and the postings of each customer's orders (invprod, product,
// truck, customer, genled, summary).
#include "vezo/sales/PostOrders.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "platform/xbase/Calls.h"
#include "shared/postings/CustBalance.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/StockPostings.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/RecordFields.h"
#include "shared/records/StandingOrders.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"
#include "vezo/sales/SalesLines.h"
#include "vezo/sales/SalesSave.h"

namespace vezo {

namespace {

using shared::FieldAt;
using shared::FormatMoney;
namespace cu = shared::schema::customer;
namespace co = shared::schema::corder;
namespace dr = shared::schema::driver;
namespace ip = shared::schema::invprod;

constexpr int kCustSlot = 1;
constexpr int kLineSlot = 4;
constexpr int kTruckSlot = 6;
constexpr int kDriverSlot = 8;
constexpr int kOrderSlot = 9;
constexpr int kDetailSlot = 10;
constexpr int kSummarySlot = 25;
// invprod with its CCODE tag as PostOrd opens it, for the paid marks.
constexpr shared::PayInvSlots kPaidSlots{.lines = kLineSlot, .linesCodeTag = 5};

using Collected = std::function<bool(const std::string& cust, const std::vector<std::string>&)>;

// Walks corder in CODE order and hands each customer's orders taken for the parity to each, in
// product order, once per customer. Stops when each returns false; false then.
bool WalkOrders(shared::Core& c, int parity, const Collected& each) {
    xb::Table* db = c.DbHandle[kOrderSlot];
    if (!db) return true;
    std::string cust;
    std::vector<std::string> orders;
    int rc = 0;
    for (rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, kOrderSlot);
        const std::string code = FieldAt(rec, co::CUSTCODE);
        if (code != cust) {
            if (!orders.empty() && !each(cust, orders)) return false;
            orders.clear();
            cust = code;
        }
        if (shared::OrderTaken(rec, parity)) orders.push_back(rec);
    }
    // An engine error is no end of the orders.
    shared::Checked(c, kOrderSlot, rc);
    return orders.empty() || each(cust, orders);
}

// The customer of a collection as the postings need it.
struct OrderCustomer {
    std::string Rec;
    bool Contract = false;
    std::string Target;  // the account the money goes to: the customer or its contra account
    shared::OrderHoliday Holiday;
};

// False for a customer not on file or suspended (skipped without a message).
bool LoadOrderCustomer(State& s, const std::string& cust, OrderCustomer& out) {
    shared::Core& c = s.core;
    if (shared::SeekForWrite(c, cust, kCustSlot) != 0) return false;
    out.Rec = c.RecStr;
    if (FieldAt(out.Rec, cu::SUSPENDED) == "1") return false;
    out.Holiday = shared::ReadOrderHoliday(c, kDetailSlot, cust);
    out.Contract = shared::ToInt(FieldAt(out.Rec, cu::INVPERIOD)) > 7;
    out.Target = SaleTarget(s, out.Rec, out.Contract ? 1 : 0);
    s.CustRec = out.Rec;
    return true;
}

struct OrderDay {
    int Day = 0;
    int Round = 0;
    std::string Ymd;
    long Qty = 0;
};

// The chosen days on which the order gives a quantity, with the day's round: RoundNo(d), a day
// of round 0 taking the round of day 1, unless only selected rounds are posted.
std::vector<OrderDay> DaysOf(const OrderRun& run, const OrderCustomer& cust,
                             const std::string& order) {
    std::vector<OrderDay> out;
    for (int d = 1; d <= 7; ++d) {
        if (!run.Days[static_cast<std::size_t>(d)]) continue;
        int round = shared::ToInt(FieldAt(cust.Rec, cu::ROUNDNO(d)));
        if (run.RoundsOnly &&
            (round < 1 || round > 99 || !run.Rounds[static_cast<std::size_t>(round)]))
            continue;
        if (round == 0) round = shared::ToInt(FieldAt(cust.Rec, cu::ROUNDNO(1)));
        OrderDay od{d, round, shared::AddDays(run.Week, d - 1), 0};
        od.Qty = shared::OrderQty(order, d, od.Ymd, run.Parity, false, cust.Holiday);
        if (od.Qty != 0) out.push_back(od);
    }
    return out;
}

double Money(const std::string& priced, int k) {
    return shared::NumVal(FieldAt(priced, 1 + 8 * k, 8));
}

// Columns 39-44 and 63-68 of a reversed line: the litre discount as a posting writes it, or the
// percentage with the customer's own price and tax schedules; then the fixed price, the contract
// mark.
void PutReversalPricing(std::string& line, const shared::PricingValues& p, bool contract,
                        const std::string& custRec) {
    if (p.LitreDisc != 0) {
        PutPricingColumns(line, p, false, custRec);
    } else {
        shared::PutField(line, 39, 4, FormatMoney(p.DiscRate, 5).substr(0, 4));
        shared::PutField(line, 43, 2, FieldAt(custRec, 271, 2));
    }
    if (p.SpecialPrice > 0.03)
        shared::PutField(line, ip::PRICEOVER, FormatMoney(p.SpecialPrice, 6));
    if (contract)
        shared::PutField(line, ip::PRICEOVER,
                         "*" + FieldAt(custRec, cu::CONTRCENTS) + FieldAt(custRec, cu::CONTRAACCT) +
                             FieldAt(custRec, cu::CONTRFRAC));
}

// Driver(d) of the line: the first active driver of the round on that day; left as it was when
// none drives it.
void PutDriver(shared::Core& c, std::string& line, int day, int round) {
    xb::Table* db = c.DbHandle[kDriverSlot];
    if (!db) return;
    xb::d4tagSelect(db, xb::d4tag(db, ("DAY" + std::to_string(day)).c_str()));
    const std::string r = TruckText(round);
    for (int rc = shared::SeekRecord(c, r, kDriverSlot); (rc == 0 || rc == 2) && !xb::d4eof(db);
         rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, kDriverSlot);
        if (FieldAt(rec, dr::DAY(day)) != r) break;
        if (FieldAt(rec, dr::ACTIVE) == "1") {
            shared::PutField(
                line, ip::DRIVER(day),
                std::string(1, static_cast<char>(shared::ToInt(FieldAt(rec, dr::CODE)) + 32)));
            return;
        }
    }
}

struct DayFigures {
    double Amount = 0, Disc = 0, Tax = 0, Cost = 0;
};

// Posts (sign 1) or reverses (sign -1) one customer's collected orders. False when a line could
// not be written.
bool PostCustomer(State& s, const OrderRun& run, const OrderCustomer& cust,
                  const std::vector<std::string>& orders, bool reverse) {
    shared::Core& c = s.core;
    const std::string code = FieldAt(cust.Rec, cu::CODE);
    double nett = 0, tax = 0, cost = 0;
    std::array<DayFigures, 8> days{};
    shared::SaleMonths months(run.Week, cust.Contract);
    for (const std::string& order : orders) {
        const std::string prod = FieldAt(order, co::PRODCODE);
        LoadPricing(s, cust.Rec, kCustomerRec);
        GetDiscount(s, prod);
        for (const OrderDay& od : DaysOf(run, cust, order)) {
            std::string line;
            const std::int32_t recNo =
                FindLine(c, kLineSlot, LineKey(code, run.Week, prod, od.Round), line);
            if (reverse && recNo == 0) continue;
            const long present = DayQty(line, od.Day);
            // The reversal takes off at most what the line holds, and prices what it takes off.
            const long q = reverse ? std::min(od.Qty, present) : od.Qty;
            if (q <= 0) continue;
            GetPrice(s, prod, od.Ymd, kPriceSlot);
            const std::string priced = CalcSaleLine(s, q);
            const double lineCost = Money(priced, 3);
            double amount = Money(priced, 0), disc = Money(priced, 1), lineTax = Money(priced, 2);
            if (cust.Contract) {
                const shared::CartageCharge charge = ContractCharge(s, code, prod, od.Ymd, q);
                amount = charge.Charge;
                lineTax = charge.Tax;
                disc = 0;
            }
            cost += lineCost;
            DayFigures& f = days[static_cast<std::size_t>(od.Day)];
            f.Amount += amount;
            f.Disc += disc;
            f.Tax += lineTax;
            if (!cust.Contract) f.Cost += lineCost;
            nett += amount - disc + lineTax;
            tax += lineTax;
            months.Add(od.Ymd, amount - disc + lineTax, lineTax, -lineCost);

            shared::AdjustQty(c, prod, reverse ? q : -q, kProductSlot);
            c.DayNo = static_cast<std::int16_t>(od.Day);
            shared::AdjustTruck(c, s.cfg, TruckText(od.Round) + prod, reverse ? -q : q, kTruckSlot,
                                run.TruckBase);
            PutDayQty(line, od.Day, std::to_string(reverse ? present - q : present + q));
            if (reverse) {
                PutReversalPricing(line, s.Pricing, cust.Contract, cust.Rec);
            } else {
                PutPricingColumns(line, s.Pricing, cust.Contract, cust.Rec);
                if (!cust.Contract && s.Pricing.SpecialPrice > 0.03)
                    shared::PutField(line, ip::PRICEOVER, FormatMoney(s.Pricing.SpecialPrice, 6));
            }
            shared::PutField(line, ip::INVOICE_CO, FieldAt(cust.Rec, cu::INVPERIOD));
            shared::PutField(line, ip::TRUCK, TruckText(od.Round));
            if (run.HasDrivers) PutDriver(c, line, od.Day, od.Round);
            const std::int16_t rc = reverse ? WriteOver(c, kLineSlot, recNo, line)
                                            : WriteLine(c, kLineSlot, recNo, line);
            shared::CheckStored(c, kLineSlot, rc);
        }
    }
    // A day posted into an account paid in full leaves it part paid: what it owes now is listed.
    if (!reverse && !cust.Contract) {
        const int mode = shared::UnpaidModeOf(cust.Rec, s.cfg.Config3.UnpaidMonthly() == "1");
        // A cash-daily customer's days are each an account; otherwise the week (or month) is
        // marked once.
        for (int d = 1; d <= 7; ++d) {
            const DayFigures& f = days[static_cast<std::size_t>(d)];
            if (shared::RoundCents(f.Amount - f.Disc + f.Tax) <= 0) continue;
            shared::MarkAddedToPaid(c, kPaidSlots, code, run.Week, d, mode);
            if (mode != 1) break;
        }
    }
    c.TransWeek = run.Week;
    if (nett == 0) return true;

    const double sign = reverse ? -1 : 1;
    shared::AddToCustBal(c, cust.Target, sign * nett, kCustSlot, run.Week);
    c.TransWeek = run.Week;
    // Each day in the ledger month of its delivery, a contract customer's week in its first day's.
    months.Post(c, s.cfg, sign, nett, tax, -cost);
    if (s.cfg.Config1.SummaryOn() != "1") return true;
    const std::string round = shared::SummaryRoundOf(c, cust.Target, kCustSlot);
    s.CustRec = c.RecStr;
    for (int d = 1; d <= 7; ++d) {
        const DayFigures& f = days[static_cast<std::size_t>(d)];
        if (f.Amount == 0 && f.Cost == 0) continue;
        const std::string amounts = FormatMoney(sign * f.Amount, 8) +
                                    FormatMoney(sign * f.Cost, 8) + std::string(16, ' ') +
                                    FormatMoney(sign * f.Tax, 8) + FormatMoney(sign * f.Disc, 8);
        shared::UpdateSummary(c, kSummarySlot, shared::AddDays(run.Week, d - 1) + round, amounts);
    }
    return true;
}

}  // namespace

OrderRun OrderRunFor(const State& s, bool previousWeek) {
    const shared::Core& c = s.core;
    OrderRun run;
    if (previousWeek) {
        run.Week = shared::AddDays(c.WeekRec.WeekStartDate, -7);
        run.TruckBase = shared::kTruckPrevSold;
        run.Parity = c.WeekParity == 1 ? 2 : 1;
    } else {
        run.Week = c.WeekRec.WeekStartDate;
        run.TruckBase = shared::kTruckSold;
        run.Parity = c.WeekParity;
    }
    return run;
}

namespace {

// Each chosen day on which an order of a customer on file gives a quantity, with the key of the
// customer's line of that day's round; stops when each returns false.
using OrderDayEach = std::function<bool(const std::string& code, const std::string& prod,
                                        const OrderDay& od, const std::string& key)>;
void ForOrderDays(State& s, const OrderRun& run, const OrderDayEach& each) {
    WalkOrders(s.core, run.Parity,
               [&](const std::string& code, const std::vector<std::string>& orders) {
                   OrderCustomer cust;
                   if (!LoadOrderCustomer(s, code, cust)) return true;
                   for (const std::string& order : orders) {
                       const std::string prod = FieldAt(order, co::PRODCODE);
                       for (const OrderDay& od : DaysOf(run, cust, order))
                           if (!each(code, prod, od, LineKey(code, run.Week, prod, od.Round)))
                               return false;
                   }
                   return true;
               });
}

}  // namespace

std::string CheckOrderQuantities(State& s, const OrderRun& run) {
    shared::Core& c = s.core;
    std::map<std::string, long> sums;  // line key + day: the quantity the posting would leave
    std::string msg;
    ForOrderDays(s, run,
                 [&](const std::string& code, const std::string& prod, const OrderDay& od,
                     const std::string& key) {
                     auto [at, added] = sums.try_emplace(key + std::to_string(od.Day), 0);
                     if (added) {
                         std::string line;
                         FindLine(c, kLineSlot, key, line);
                         at->second = DayQty(line, od.Day);
                     }
                     at->second += od.Qty;
                     if (at->second <= 999) return true;
                     msg = "Customer " + code + ", product " + prod + ": the quantity of " +
                           shared::YmdToDmy(od.Ymd) +
                           " would be above 999!\rNothing has been posted.";
                     return false;
                 });
    return msg;
}

std::array<bool, 8> DaysHoldingOrders(State& s, const OrderRun& run) {
    std::array<bool, 8> held{};
    ForOrderDays(
        s, run,
        [&](const std::string&, const std::string&, const OrderDay& od, const std::string& key) {
            std::string line;
            if (!held[static_cast<std::size_t>(od.Day)] && FindLine(s.core, kLineSlot, key, line) &&
                DayQty(line, od.Day) >= od.Qty)
                held[static_cast<std::size_t>(od.Day)] = true;
            return true;
        });
    return held;
}

std::string PostOrders(State& s, const OrderRun& run, bool reverse) {
    shared::Core& c = s.core;
    c.TransWeek = run.Week;
    WalkOrders(c, run.Parity, [&](const std::string& code, const std::vector<std::string>& orders) {
        OrderCustomer cust;
        if (!LoadOrderCustomer(s, code, cust)) return true;
        return PostCustomer(s, run, cust, orders, reverse);
    });
    return "";
}

}  // namespace vezo
