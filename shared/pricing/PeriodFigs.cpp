// The period figures of a customer: the closing balance in weekend, the walks over invprod,
// credit, adjust and cpayment from a customer and date on, and the pricing of each sale day and
// credit through the program's pricing.
#include "shared/pricing/PeriodFigs.h"

#include <functional>

#include "platform/xbase/Calls.h"
#include "shared/pricing/Pricing.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {

namespace ip = schema::invprod;
namespace cr = schema::credit;
namespace ad = schema::adjust;
namespace cp = schema::cpayment;
namespace we = schema::weekend;

// Reads the slot's records in its selected order from the first at or after cust + from, while
// they are the customer's and each returns true.
void walk(Core& core, int slot, std::string_view cust, std::string_view from,
          const std::function<bool(const std::string&)>& each) {
    xb::Table* db = core.DbHandle[static_cast<std::size_t>(slot)];
    if (!db) return;
    // A blank start sorts before every date: the customer's first record.
    const std::string key = std::string(cust) + RTrim(from);
    for (int rc = SeekRecord(core, key, slot); (rc == 0 || rc == 2) && !xb::d4eof(db);
         rc = xb::d4skip(db, 1)) {
        const std::string rec = ReadRecord(core, slot);
        if (FieldAt(rec, 2, 4) != cust || !each(rec)) break;
    }
}

// Each sale day of the customer's lines from week start from on, with a quantity, dated from
// first to last; lines with a week start after last end the walk.
void saleDays(Core& core, LinePricing& pricing, std::string_view cust, std::string_view from,
              std::string_view first, std::string_view last, bool contractLines,
              const std::function<void(const SaleAmounts&)>& add) {
    walk(core, kFigsLineSlot, cust, from, [&](const std::string& line) {
        const std::string week = FieldAt(line, ip::DATE);
        if (week > last) return false;
        pricing.LoadLineTerms(line);
        if (!contractLines && !(FieldAt(line, ip::INVOICE_CO) < "7")) return true;
        const std::string prod = FieldAt(line, ip::PRODCODE);
        for (int d = 1; d <= 7; ++d) {
            const long q = ToInt(FieldAt(line, ip::QTY(d)));
            if (q == 0) continue;
            const std::string day = AddDays(week, d - 1);
            if (day < first || day > last) continue;
            add(pricing.PriceDay(prod, day, q));
        }
        return true;
    });
}

// Each credit of the customer dated from from to last, priced on its delivery date.
void credits(Core& core, LinePricing& pricing, std::string_view cust, std::string_view from,
             std::string_view last, bool contractLines,
             const std::function<void(const SaleAmounts&)>& add) {
    walk(core, kFigsCreditSlot, cust, from, [&](const std::string& rec) {
        if (FieldAt(rec, cr::DATE) > last) return false;
        pricing.LoadCreditTerms(rec);
        if (!contractLines && !(FieldAt(rec, cr::INVCON) < "7")) return true;
        add(pricing.PriceDay(FieldAt(rec, cr::PRODCODE), FieldAt(rec, cr::DELIVDATE),
                     ToInt(FieldAt(rec, cr::QTY))));
        return true;
    });
}

}  // namespace

std::string WeekSales::RecStr() const {
    return FormatMoney(Amount, 8) + FormatMoney(Discount, 8) + FormatMoney(Tax, 8) +
           FormatMoney(Credits, 8) + FormatMoney(Cost, 8);
}

ClosingStart StartingPoint(Core& core, std::string_view cust, std::string_view referenceDay,
                           std::string_view closedDate) {
    ClosingStart out;
    out.Start = std::string(8, ' ');
    if (RTrim(closedDate).empty()) return out;
    const std::string week = GetWeekStart(core, referenceDay);
    // The reference week closed: its own closing is the day before it; else the last closing.
    const std::string closing = week <= closedDate ? AddDays(week, -1) : std::string(closedDate);
    const std::string key = std::string(cust) + closing;
    if (SeekRecord(core, key, kFigsWeekendSlot) != 0 || FieldAt(core.RecStr, 2, 12) != key) {
        out.Start.clear();
        return out;
    }
    out.Balance = FieldVal(core.RecStr, we::BALANCEFWD.col);
    out.Start = AddDays(FieldAt(core.RecStr, we::WEDATE), 1);
    return out;
}

double TransactionsBetween(Core& core, LinePricing& pricing, std::string_view cust,
                           std::string_view start, std::string_view end) {
    double sum = 0;
    if (std::string_view(start) > end) return sum;
    // Every line counts here, contract lines too.
    saleDays(core, pricing, cust, start, "", end, true,
             [&](const SaleAmounts& p) { sum += p.Amount - p.Discount + p.Tax; });
    credits(core, pricing, cust, start, end, true,
            [&](const SaleAmounts& p) { sum -= p.Amount - p.Discount + p.Tax; });
    walk(core, kFigsAdjustSlot, cust, start, [&](const std::string& rec) {
        if (FieldAt(rec, ad::DATE) > end) return false;
        sum += FieldVal(rec, ad::ADJTOTAL.col);
        return true;
    });
    walk(core, kFigsPaymentSlot, cust, start, [&](const std::string& rec) {
        if (FieldAt(rec, cp::DATE) > end) return false;
        sum -= FieldVal(rec, cp::PAYAMOUNT.col);
        return true;
    });
    return sum;
}

void GetPeriodFigs(Core& core, LinePricing& pricing, const PeriodQuery& q, PeriodFigures& figs) {
    if (q.ReportNo < 1 || q.ReportNo > 3) {
        SelectTagOn(core, kFigsLineSlot, kFigsLineTag);
        SelectTagOn(core, kFigsCreditSlot, kFigsCreditTag);
    }
    figs.BalFwd = figs.PeriodPaid = figs.PeriodAdj = figs.PeriodPIR = figs.PeriodAdjGst = 0;
    const std::string dayBefore = AddDays(q.From, -1);
    const ClosingStart start = StartingPoint(core, q.Cust, q.From, q.ClosedDate);
    figs.BalFwd =
        start.Balance + TransactionsBetween(core, pricing, q.Cust, start.Start, dayBefore);
    if (q.ReportNo == 2 || q.ReportNo == 3) return;

    walk(core, kFigsPaymentSlot, q.Cust, q.From, [&](const std::string& rec) {
        if (FieldAt(rec, cp::DATE) > q.To) return false;
        figs.PeriodPaid += FieldVal(rec, cp::PAYAMOUNT.col);
        return true;
    });
    walk(core, kFigsAdjustSlot, q.Cust, q.From, [&](const std::string& rec) {
        if (FieldAt(rec, ad::DATE) > q.To) return false;
        const double total = FieldVal(rec, ad::ADJTOTAL.col);
        figs.PeriodAdj += total;
        figs.PeriodAdjGst += FieldVal(rec, ad::ADJGST.col);
        if (FieldAt(rec, ad::ADJTYPE) == "P")
            figs.PeriodPIR += total;
        else
            figs.MsgLine = FieldAt(rec, ad::ADJREASON);
        return true;
    });
    if (q.ReportNo != 1 && q.ReportNo != 3 && q.ReportNo != 4) {
        SelectTagOn(core, kFigsLineSlot, kFigsLineRestTag);
        SelectTagOn(core, kFigsCreditSlot, kFigsCreditRestTag);
    }
}

WeekSales GetWeekSales(Core& core, LinePricing& pricing, const PeriodQuery& q) {
    SelectTagOn(core, kFigsLineSlot, kFigsLineTag);
    SelectTagOn(core, kFigsCreditSlot, kFigsCreditTag);
    WeekSales w;
    SetWeekOf(core, q.From);
    saleDays(core, pricing, q.Cust, core.TransWeek, q.From, q.To, false, [&](const SaleAmounts& p) {
        w.Amount += p.Amount;
        w.Discount += p.Discount;
        w.Tax += p.Tax;
        w.Cost += p.Cost;
    });
    credits(core, pricing, q.Cust, q.From, q.To, false, [&](const SaleAmounts& p) {
        w.Credits += p.Amount;
        w.Discount -= p.Discount;
        w.Tax -= p.Tax;
    });
    if (q.ReportNo != 1 && q.ReportNo != 3 && q.ReportNo != 4) {
        SelectTagOn(core, kFigsLineSlot, kFigsLineRestTag);
        SelectTagOn(core, kFigsCreditSlot, kFigsCreditRestTag);
    }
    core.RecStr = w.RecStr();
    return w;
}

std::string ContractCharges::RecStr() const {
    return FormatMoney(Charge, 8) + FormatMoney(0, 8) + FormatMoney(Gst, 8) + FormatMoney(0, 8) +
           FormatMoney(ChargeBack, 8);
}

namespace {

// The contract lines (invoice-period digit "9") of contra account n (every account when n is
// 0) from week start from on, in the INVCON order, until a line's week starts after last.
void walkContraLines(Core& core, std::string_view from, std::string_view last, int n,
                     const std::function<void(const std::string&)>& each) {
    xb::Table* db = core.DbHandle[static_cast<std::size_t>(kFigsLineSlot)];
    if (!db) return;
    SelectTagOn(core, kFigsLineSlot, kFigsContractTag);
    // A blank start sorts before every week: the first contract line.
    const std::string key = "9" + RTrim(from);
    for (int rc = SeekRecord(core, key, kFigsLineSlot); (rc == 0 || rc == 2) && !xb::d4eof(db);
         rc = xb::d4skip(db, 1)) {
        const std::string line = ReadRecord(core, kFigsLineSlot);
        if (FieldAt(line, ip::INVOICE_CO) != "9" || FieldAt(line, ip::DATE) > last) break;
        if (n == 0 || ContraIndexOf(line) == n) each(line);
    }
}

// The contract lines of contra account n from week start from on: each line's cartage and,
// with charge-back on, its value at selling prices, for its days within first..last. Without
// contract features there are no contract prices, so no contract charges.
ContractCharges contraCharges(Core& core, WeekLinePricing& pricing, const ConfigRecords& cfg,
                              int contractLevel, std::string_view from, std::string_view first,
                              std::string_view last, int n) {
    ContractCharges out;
    if (!core.DbHandle[static_cast<std::size_t>(kFigsLineSlot)] || contractLevel == 0) return out;
    const bool chargeBack = cfg.Config3.ChargeBackOn() == "1";
    walkContraLines(core, from, last, n, [&](const std::string& line) {
        const CartageCharge c = WeekContractCharge(core, contractLevel, line, first, last);
        out.Charge += c.Charge;
        out.Gst += c.Tax;
        if (chargeBack) {
            const WeekValue v = CalcWeekValue(pricing, cfg, line, first, last);
            out.ChargeBack += v.Amount;
            out.Charge += v.Amount;
            out.Gst += v.Tax;
        }
    });
    return out;
}

// The order left on invprod (and credit) by the contra routines.
void leaveContraTags(Core& core, int reportNo, bool credit) {
    if (reportNo == 1 || reportNo == 3 || reportNo == 4) {
        SelectTagOn(core, kFigsLineSlot, kFigsLineTag);
    } else {
        SelectTagOn(core, kFigsLineSlot, kFigsLineRestTag);
        if (credit) SelectTagOn(core, kFigsCreditSlot, kFigsCreditRestTag);
    }
}

}  // namespace

int ContraIndexOf(std::string_view line) {
    const int index = static_cast<int>(ToInt(FieldAt(line, 66, 1)));
    return index == 0 ? 1 : index;
}

CartageCharge ContraCartage(Core& core, int contractLevel, std::string_view from,
                            std::string_view to, int n) {
    CartageCharge out;
    walkContraLines(core, GetWeekStart(core, from), to, n, [&](const std::string& line) {
        const CartageCharge c = WeekContractCharge(core, contractLevel, line, from, to);
        out.Charge += c.Charge;
        out.Tax += c.Tax;
    });
    return out;
}

ContractCharges GetContractChgs(Core& core, WeekLinePricing& pricing, const ConfigRecords& cfg,
                                int contractLevel, const PeriodQuery& q, int n) {
    SetWeekOf(core, q.From);
    const ContractCharges out =
        contraCharges(core, pricing, cfg, contractLevel, core.TransWeek, q.From, q.To, n);
    leaveContraTags(core, q.ReportNo, true);
    core.RecStr = out.RecStr();
    return out;
}

void GetContraFigs(Core& core, WeekLinePricing& pricing, const ConfigRecords& cfg,
                   int contractLevel, const PeriodQuery& q, int n, PeriodFigures& figs) {
    SelectTagOn(core, kFigsLineSlot, kFigsContractTag);
    figs.BalFwd = figs.PeriodPaid = figs.PeriodAdj = figs.PeriodAdjGst = 0;
    const std::string dayBefore = AddDays(q.From, -1);
    const ClosingStart start = StartingPoint(core, q.Cust, q.From, q.ClosedDate);
    figs.BalFwd = start.Balance;
    if (std::string_view(start.Start) <= dayBefore) {
        // The cartage (and charged-back value) of the days from the closing (a week's end) to
        // the day before the period, of every contract customer's lines of account n.
        const ContractCharges before = contraCharges(core, pricing, cfg, contractLevel, start.Start,
                                                     start.Start, dayBefore, n);
        figs.BalFwd += before.Charge + before.Gst;
        walk(core, kFigsAdjustSlot, q.Cust, start.Start, [&](const std::string& rec) {
            if (FieldAt(rec, ad::DATE) > dayBefore) return false;
            figs.BalFwd += FieldVal(rec, ad::ADJTOTAL.col);
            return true;
        });
        walk(core, kFigsPaymentSlot, q.Cust, start.Start, [&](const std::string& rec) {
            if (FieldAt(rec, cp::DATE) > dayBefore) return false;
            figs.BalFwd -= FieldVal(rec, cp::PAYAMOUNT.col);
            return true;
        });
    }
    if (q.ReportNo != 3) {
        walk(core, kFigsPaymentSlot, q.Cust, q.From, [&](const std::string& rec) {
            if (FieldAt(rec, cp::DATE) > q.To) return false;
            figs.PeriodPaid += FieldVal(rec, cp::PAYAMOUNT.col);
            return true;
        });
        walk(core, kFigsAdjustSlot, q.Cust, q.From, [&](const std::string& rec) {
            if (FieldAt(rec, ad::DATE) > q.To) return false;
            figs.PeriodAdj += FieldVal(rec, ad::ADJTOTAL.col);
            figs.PeriodAdjGst += FieldVal(rec, ad::ADJGST.col);
            return true;
        });
    }
    leaveContraTags(core, q.ReportNo, false);
}

CartageCharge CartageSummary(Core& core, int contractLevel, const PeriodQuery& q) {
    CartageCharge out;
    SetWeekOf(core, q.From);
    walk(core, kFigsLineSlot, q.Cust, core.TransWeek, [&](const std::string& line) {
        if (FieldAt(line, ip::DATE) > q.To) return false;
        const CartageCharge c = WeekContractCharge(core, contractLevel, line, q.From, q.To);
        out.Charge += c.Charge;
        out.Tax += c.Tax;
        return true;
    });
    core.RecStr = FormatMoney(out.Charge, 8) + std::string(8, ' ') + FormatMoney(out.Tax, 8);
    return out;
}

}  // namespace shared
