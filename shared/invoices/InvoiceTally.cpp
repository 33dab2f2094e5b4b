// The product tally of the period bodies: the walks over a customer's sales lines and credits of
// a period, their pricing into the products' positions, and a head office's branch lines.
#include "shared/invoices/InvoiceTally.h"

#include <algorithm>

#include "platform/xbase/Calls.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace shared::invoice {

namespace ip = schema::invprod;
namespace cr = schema::credit;
namespace ct = schema::customer;

namespace {

constexpr int kSalesSlot = 4, kCreditSlot = 8;
constexpr int kSalesTag = 12, kCreditTag = 18;

// Each record of the slot's selected order from the key on, while more(rec) holds.
void WalkSlot(Core& c, int slot, int tagSlot, const std::string& key,
              const std::function<bool(const std::string&)>& more,
              const std::function<void(const std::string&)>& each) {
    // A slot without an open table gives no records, so the passes built on this walk end up empty
    // rather than failing.
    xb::Table* db = c.DbHandle[static_cast<std::size_t>(slot)];
    if (!db) return;
    SelectTagOn(c, slot, tagSlot);
    // Code 3 (end of file) and negative codes end the walk. Other results go on, so a key without
    // an exact match starts at the record the seek lands on, and more has to reject a record of
    // another customer. The skip moves from the table's current position, so each must not
    // reposition this slot or select another tag.
    for (int rc = SeekRecord(c, key, slot); rc != 3 && rc >= 0; rc = xb::d4skip(db, 1)) {
        const std::string rec = ReadRecord(c, slot);
        if (!more(rec)) break;
        each(rec);
    }
}

}  // namespace

long TallyItem::QtyOf(int from, int to) const {
    long total = 0;
    for (int d = from; d <= to; ++d) total += DayQty[static_cast<std::size_t>(d)];
    return total;
}

std::size_t ProductTally::FindOrAdd(const std::string& prodCode, bool* added, std::size_t from) {
    // A start beyond 0 keeps earlier positions apart: with from 3, a product already at position 1
    // is not matched and gets a second position at 3 or later.
    for (std::size_t p = from; p < items_.size(); ++p)
        if (items_[p].ProdCode == prodCode) {
            if (added) *added = false;
            return p;
        }
    // Growing the vector can move its items, so a reference taken from Items() must not be kept
    // across this call.
    items_.push_back(TallyItem{});
    items_.back().ProdCode = prodCode;
    if (added) *added = true;
    return items_.size() - 1;
}

// The references are kept, so all three objects must outlive the pass, and values must be the
// object that pricing writes its results to.
TallyPass::TallyPass(Core& core, LinePricing& pricing, const PricingValues& values,
                     TallyPeriod period)
    : core_(core), pricing_(pricing), values_(values), period_(std::move(period)) {}

std::string TallyPass::PeriodWeek() {
    SetWeekOf(core_, period_.From);
    return core_.TransWeek;
}

void TallyPass::ForEachSalesRecord(const std::string& from,
                                   const std::function<void(const std::string& rec)>& each) {
    // Stopping at the first record beyond To relies on the tag's order by customer, then date.
    // Dates as yyyymmdd text compare in calendar order.
    WalkSlot(
        core_, kSalesSlot, kSalesTag, period_.Cust + from,
        [&](const std::string& rec) {
            return FieldAt(rec, ip::CUSTCODE) == period_.Cust && FieldAt(rec, ip::DATE) <= period_.To;
        },
        each);
}

void TallyPass::ForEachCreditRecord(const std::function<void(const std::string& rec)>& each) {
    WalkSlot(
        core_, kCreditSlot, kCreditTag, period_.Cust + period_.From,
        [&](const std::string& rec) {
            return FieldAt(rec, cr::CODE) == period_.Cust && FieldAt(rec, cr::DATE) <= period_.To;
        },
        each);
}

// An amount of 50 with a discount of 5 is kept as 45 and 0 when incorporated, else as 50 and 5.
void TallyPass::AddLine(TallyItem& item, const SaleAmounts& line) const {
    if (period_.IncorporateDiscount) {
        item.Amount += line.Amount - line.Discount;
    } else {
        item.Amount += line.Amount;
        item.Discount += line.Discount;
    }
    item.Tax += line.Tax;
}

// Reads what the latest PriceDay left in values_, so it must run after that call and before the
// next one.
void TallyPass::MoveSums(PassSums& sums, int sign) const {
    sums.LevyLitres += sign * values_.LineLitres;
    sums.LevyValue += sign * values_.LevyAmt;
    sums.Taxable += sign * (values_.SaleSplit[1] - values_.SaleSplit[2]);
    sums.NonTaxable += sign * (values_.SaleSplit[3] - values_.SaleSplit[4]);
}

// Must precede SalesDay for the same record, because PriceDay works with the terms loaded here.
void TallyPass::LoadSalesRecord(TallyItem& item, const std::string& rec) {
    pricing_.LoadLineTerms(rec);
    item.SpecialPrice = values_.SpecialPrice;
}

void TallyPass::SalesDay(TallyItem& item, PassSums& sums, const std::string& rec, int d,
                         int column) {
    const long q = ToInt(FieldAt(rec, ip::QTY(d)));
    if (q == 0) return;
    const std::string week = FieldAt(rec, ip::DATE);
    // The record's date is day 1: for 20240907, day 7 is 20240913.
    const std::string day = AddDays(week, d - 1);
    if (day < period_.From || day > period_.To) return;
    const SaleAmounts line =
        pricing_.PriceDay(FieldAt(rec, ip::PRODCODE), period_.DayByDay ? day : week, q);
    MoveSums(sums, 1);
    AddLine(item, line);
    // The column is separate from the weekday, so a caller can put day 3 of a second week into
    // column 10.
    item.DayQty[static_cast<std::size_t>(column)] += q;
}

void TallyPass::SalesRecord(TallyItem& item, PassSums& sums, const std::string& rec) {
    LoadSalesRecord(item, rec);
    // Weeks share columns 1 to 7 here, so a product's same weekday in two weeks is added together.
    for (int d = 1; d <= 7; ++d) SalesDay(item, sums, rec, d, d);
}

// The item collects the credit as a positive amount; only the sums are reduced.
void TallyPass::Credit(TallyItem& item, PassSums& sums, const std::string& rec) {
    pricing_.LoadCreditTerms(rec);
    const long q = ToInt(FieldAt(rec, cr::QTY));
    item.CreditQty += q;
    AddLine(item, pricing_.PriceDay(FieldAt(rec, cr::PRODCODE), FieldAt(rec, cr::DELIVDATE), q));
    MoveSums(sums, -1);
}

void TallyPass::SalesPass(ProductTally& tally, PassSums& sums) {
    // Sales records carry their week's first day, so a seek on a From in midweek would pass over
    // that week's record. The tally is not cleared first.
    ForEachSalesRecord(PeriodWeek(), [&](const std::string& rec) {
        TallyItem& item = tally.Items()[tally.FindOrAdd(FieldAt(rec, ip::PRODCODE))];
        SalesRecord(item, sums, rec);
    });
}

void TallyPass::CreditsPass(ProductTally& tally, PassSums& sums, std::size_t datedCredits) {
    // Anything already in the tally is dropped, so sales must be used before the same tally is
    // passed here. The sums are kept, and the credits reduce them.
    tally = ProductTally{};
    ForEachCreditRecord([&](const std::string& rec) {
        bool added = false;
        const std::size_t p = tally.FindOrAdd(FieldAt(rec, cr::PRODCODE), &added);
        TallyItem& item = tally.Items()[p];
        if (added && p < datedCredits) item.DelivDate = FieldAt(rec, cr::DELIVDATE);
        Credit(item, sums, rec);
    });
}

void TallyPass::SalesRuns(PassSums& sums, const std::function<void(const TallyItem&)>& line) {
    TallyItem item;
    auto close = [&] {
        // The empty code means no run has begun. A run of 5 and -5 is not handed out, yet its
        // money stays in the sums.
        if (!item.ProdCode.empty() && item.TotalQty() != 0) line(item);
        item = TallyItem{};
    };
    ForEachSalesRecord(period_.From, [&](const std::string& rec) {
        const std::string prod = FieldAt(rec, ip::PRODCODE);
        if (prod != item.ProdCode) {
            close();
            item.ProdCode = prod;
        }
        SalesRecord(item, sums, rec);
    });
    // No change of product follows the last run, so it is closed here.
    close();
}

std::vector<TallyItem> TallyPass::CreditRuns(PassSums& sums) {
    std::vector<TallyItem> out;
    ForEachCreditRecord([&](const std::string& rec) {
        const std::string prod = FieldAt(rec, cr::PRODCODE);
        if (out.empty() || out.back().ProdCode != prod) {
            out.push_back(TallyItem{});
            out.back().ProdCode = prod;
            out.back().DelivDate = FieldAt(rec, cr::DELIVDATE);
        }
        Credit(out.back(), sums, rec);
    });
    // A run's total is known only once the walk is over. Runs removed here have already changed
    // the sums.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const TallyItem& i) { return i.CreditQty <= 0; }),
              out.end());
    return out;
}

BranchFigs BranchFiguresOf(const PeriodFigures& figs, const std::string& weekSales) {
    BranchFigs f;
    f.BalFwd = figs.BalFwd;
    f.Paid = figs.PeriodPaid;
    f.Tax = FieldVal(weekSales, 17);
    // Tax is part of Sales and must be set first. With 100, 5, 10 and 2 at positions 1, 9, 17 and
    // 25 and no adjustment, Sales is 103; 50 brought forward and 40 paid make the balance 113.
    f.Sales = FieldVal(weekSales, 1) - FieldVal(weekSales, 9) - FieldVal(weekSales, 25) + f.Tax +
              figs.PeriodAdj;
    f.Balance = f.Sales + f.BalFwd - f.Paid;
    return f;
}

std::string BranchLine(const std::string& branchRec, const BranchFigs& f, bool noBroughtFwd,
                       const std::string& periodTo) {
    const auto m12 = [](double x) { return FormatMoney(x, 12); };
    std::string line = "    " + Stored(FieldAt(branchRec, ct::NAME), 25);
    if (noBroughtFwd)
        line += std::string(12, ' ') + m12(f.Sales) + std::string(12, ' ') + m12(f.Sales);
    else
        line += m12(f.BalFwd) + m12(f.Sales) + m12(f.Paid) + m12(f.Balance);
    return line + "  " + FieldAt(branchRec, ct::CODE) + periodTo.substr(2);
}

std::vector<std::string> BranchRecords(Core& core, int slot, int tagSlot,
                                       const std::string& head) {
    std::vector<std::string> out;
    WalkSlot(
        core, slot, tagSlot, head,
        [&](const std::string& rec) { return FieldAt(rec, ct::HEADOFFICE) == head; },
        [&](const std::string& rec) {
            // A head office names itself in HEADOFFICE, so its own record turns up in this walk
            // too.
            if (FieldAt(rec, ct::CODE) != head) out.push_back(rec);
        });
    return out;
}

}  // namespace shared::invoice
