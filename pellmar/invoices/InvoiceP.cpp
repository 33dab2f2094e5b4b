// The period bodies of the e-mailed invoices (graphic style): the standard body and the
// selected-days body.
#include "pellmar/invoices/InvoiceP.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceTotals.h"
#include "pellmar/invoices/NPage.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "pellmar/invoices/PeriodBody.h"
#include "platform/xbase/Calls.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace inv = shared::invoice;

namespace {
constexpr int kProdSlot = 2, kPriceSlot = 3, kSalesSlot = 4, kCreditSlot = 8;
constexpr int kProdCodeTag = 10, kCcodeTag = 12;
}  // namespace

namespace period {

Row& RowOf(std::vector<Row>& rows, const std::string& code, bool* added, std::size_t from) {
    for (std::size_t i = from; i < rows.size(); ++i)
        if (rows[i].Code == code) {
            if (added) *added = false;
            return rows[i];
        }
    rows.push_back(Row{});
    rows.back().Code = code;
    if (added) *added = true;
    return rows.back();
}

std::string Current(State& s, int slot) {
    xb::Table* db = s.core.DbHandle[slot];
    if (!db || xb::d4eof(db)) return {};
    return shared::ReadRecord(s.core, slot);
}

void Skip(State& s, int slot) {
    if (xb::Table* db = s.core.DbHandle[slot]) xb::d4skip(db, 1);
}

void PriceInto(State& s, const EmailRun& run, Row& row, BodyTotals& t, const std::string& day,
               long q, int column) {
    GetPrice(s, row.Code, day, kPriceSlot);
    const std::string v = CalcSaleLine(s, q);
    BodyTotals part;
    Accumulate(s, run, part, 1, shared::FieldVal(v, 1), shared::FieldVal(v, 9),
               shared::FieldVal(v, 17));
    row.Amount += part.Sales;
    row.Disc += part.Disc;
    row.Tax += part.Tax;
    t.Taxable += part.Taxable;
    t.NonTax += part.NonTax;
    t.LevyLitres += part.LevyLitres;
    t.LevyValue += part.LevyValue;
    row.Qty[static_cast<std::size_t>(column)] += q;
}

std::string ProductRecord(State& s, const std::string& code) {
    shared::Core& c = s.core;
    shared::SelectTagOn(c, kProdSlot, kProdCodeTag);
    shared::SeekRecord(c, code, kProdSlot, shared::EmptyKey::Seek);
    return c.RetCode == 0 ? c.RecStr : std::string();
}

bool Excluded(const EmailRun& run, const std::string& prod) {
    if (prod.empty()) return false;
    const std::string group = shared::FieldAt(prod, 6, 4);
    return std::find(run.ExcludedGroups.begin(), run.ExcludedGroups.end(), group) !=
           run.ExcludedGroups.end();
}

inv::UnitPriceFacts Facts(const State& s, const std::string& unitPrice, double average) {
    inv::UnitPriceFacts f;
    f.ShowUnitPrice = s.cfg.Config1.ShowUnitPrice();
    f.FixedUnitPrice = s.cfg.Config2.FixedUnitPrice();
    const std::string sched = shared::FieldAt(s.CustRec, 271, 1);
    const std::string maxSched = s.cfg.Config1.MaxSched();
    f.PriceSched = sched.empty() ? ' ' : sched[0];
    f.MaxSched = maxSched.empty() ? ' ' : maxSched[0];
    f.DocketFlags = shared::ToInt(shared::FieldAt(s.CustRec, 324, 1));
    f.UnitPrice = unitPrice;
    f.AveragePrice = average;
    return f;
}

std::string DayColumn(long q) {
    return q == 0 ? std::string(7, ' ') : "   " + shared::PadLeft(std::to_string(q), 4);
}

}  // namespace period

namespace {

using namespace period;

enum class Body { Standard, SelectedDays };

// The sales of the period into rows: day k of a record into the column the body's map gives.
std::vector<Row> SalesWalk(State& s, const EmailRun& run, BodyTotals& t, Body body) {
    shared::Core& c = s.core;
    const std::string code = shared::FieldAt(s.CustRec, 2, 4);
    shared::SetWeekOf(c, s.PeriodFrom);
    const std::string firstWeek = c.TransWeek;
    std::vector<int> picked;
    for (int d : run.SelectedDays)
        if (picked.size() < 3 && d >= 1 && d <= 7) picked.push_back(d);
    std::vector<Row> rows;
    shared::SelectTagOn(c, kSalesSlot, kCcodeTag);
    shared::SeekRecord(c, code + firstWeek, kSalesSlot, shared::EmptyKey::Seek);
    for (;;) {
        const std::string r = Current(s, kSalesSlot);
        if (r.empty() || shared::FieldAt(r, 2, 4) != code || shared::FieldAt(r, 6, 8) > s.PeriodTo)
            break;
        Row& row = RowOf(rows, shared::FieldAt(r, 14, 4));
        LoadPricing(s, r, kSalesLine);
        row.Fixed = s.Pricing.SpecialPrice;
        const std::string week = shared::FieldAt(r, 6, 8);
        const bool later = week > firstWeek;
        const auto day = [&](int d, int column) {
            const long q = shared::ToInt(shared::FieldAt(r, 15 + 3 * d, 3));
            const std::string date = shared::AddDays(week, d - 1);
            if (q != 0 && date >= s.PeriodFrom && date <= s.PeriodTo)
                PriceInto(s, run, row, t, date, q, column);
        };
        if (body == Body::Standard) {
            for (int d = 1; d <= 7; ++d) day(d, d);
        } else {
            for (int d = 1; d <= 7; ++d)
                if (std::find(picked.begin(), picked.end(), d) == picked.end()) day(d, 4);
            for (std::size_t k = 0; k < picked.size(); ++k)
                day(picked[k], static_cast<int>(k) + 1 + (later ? 4 : 0));
        }
        Skip(s, kSalesSlot);
    }
    return rows;
}

// The product lines of the rows: hidden rows (excluded groups) count their line and money.
void ProductLines(State& s, EmailRun& run, BodyTotals& t, std::vector<Row>& rows, Body body) {
    const bool noPrices = run.Opt[9] == 1;
    for (Row& row : rows) {
        long q = 0;
        for (int d = 1; d <= 7; ++d) q += row.Qty[static_cast<std::size_t>(d)];
        if (q == 0) continue;
        NPage(s, run, 1);
        s.Pricing.SpecialPrice = row.Fixed;
        GetUnitPrice(s, row.Code, kPriceSlot);
        const std::string unitText = s.ProdRec;
        const std::string prod = ProductRecord(s, row.Code);
        std::string price(8, ' ');
        if (!noPrices) {
            const inv::UnitPriceFacts f =
                Facts(s, unitText, (row.Amount + row.Tax) / static_cast<double>(q));
            price = body == Body::Standard ? inv::UnitPriceText(f) : inv::WeeklyUnitPrice(f);
        }
        std::string line = " " + inv::Stored(shared::FieldAt(prod, 10, 25), 25) + " " + price;
        for (int d = 1; d <= 7; ++d)
            line += body == Body::SelectedDays && d == 4
                        ? std::string(7, ' ')
                        : DayColumn(row.Qty[static_cast<std::size_t>(d)]);
        line += shared::PadLeft(std::to_string(q), 6);
        if (!noPrices) line += shared::FormatMoney(row.Amount + row.Tax, 9) + shared::TaxMark(row.Tax);
        if (!Excluded(run, prod)) s.core.Files.print(1, line);
        t.Sales += row.Amount;
        t.Disc += row.Disc;
        t.Tax += row.Tax;
    }
}

}  // namespace

namespace period {

void Credits(State& s, EmailRun& run, BodyTotals& t) {
    shared::Core& c = s.core;
    const std::string code = shared::FieldAt(s.CustRec, 2, 4);
    std::vector<Row> rows;
    shared::SeekRecord(c, code + s.PeriodFrom, kCreditSlot, shared::EmptyKey::Seek);
    for (;;) {
        const std::string r = Current(s, kCreditSlot);
        if (r.empty() || shared::FieldAt(r, 2, 4) != code || shared::FieldAt(r, 6, 8) > s.PeriodTo)
            break;
        bool added = false;
        Row& row = RowOf(rows, shared::FieldAt(r, 14, 4), &added);
        if (added) row.DelivDate = shared::FieldAt(r, 27, 8);
        LoadPricing(s, r, kCreditLine);
        const long q = shared::ToInt(shared::FieldAt(r, 18, 3));
        row.CreditQty += q;
        GetPrice(s, row.Code, shared::FieldAt(r, 27, 8), kPriceSlot);
        const std::string v = CalcSaleLine(s, q);
        BodyTotals part;
        Accumulate(s, run, part, 1, shared::FieldVal(v, 1), shared::FieldVal(v, 9),
                   shared::FieldVal(v, 17));
        row.Amount += part.Sales;
        row.Disc += part.Disc;
        row.Tax += part.Tax;
        t.Taxable -= part.Taxable;
        t.NonTax -= part.NonTax;
        t.LevyLitres -= part.LevyLitres;
        t.LevyValue -= part.LevyValue;
        Skip(s, kCreditSlot);
    }
    bool heading = true;
    for (const Row& row : rows) {
        if (heading) {
            NPage(s, run, 2);
            c.Files.print(1, "~b Credits" + std::string(19, ' ') + "Del Date");
            heading = false;
        } else {
            NPage(s, run, 1);
        }
        const std::string prod = ProductRecord(s, row.Code);
        c.Files.print(1, inv::WeeklyCreditGraphic(inv::Stored(shared::FieldAt(prod, 10, 25), 25),
                                                  row.CreditQty, row.Amount, row.Tax,
                                                  row.DelivDate, 50));
        t.Sales -= row.Amount;
        t.Disc -= row.Disc;
        t.Tax -= row.Tax;
    }
}

}  // namespace period

namespace {

void PeriodBody(State& s, EmailRun& run, Body body) {
    BodyTotals t;
    std::vector<Row> rows = SalesWalk(s, run, t, body);
    ProductLines(s, run, t, rows, body);
    Credits(s, run, t);
    SubTotal(s, run, t);
    ClosingLines(s, run, t);
}

}  // namespace

void InvoiceP(State& s, EmailRun& run) { PeriodBody(s, run, Body::Standard); }

void InvoiceP2(State& s, EmailRun& run) { PeriodBody(s, run, Body::SelectedDays); }

}  // namespace pellmar
