// The fixed-format fortnightly body of an e-mailed invoice: the first week's products, then the
// later weeks' in a second section with its own date line and headings.
#include <vector>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceP.h"
#include "pellmar/invoices/NPage.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "pellmar/invoices/PeriodBody.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace inv = shared::invoice;
using namespace period;

namespace {

constexpr int kPriceSlot = 3, kSalesSlot = 4, kCcodeTag = 12;

// Within the schedules with unit prices shown, or "Show Unit Price" of the customer.
bool PriceShown(const inv::UnitPriceFacts& f) {
    return (f.ShowUnitPrice == "1" && !(f.PriceSched > f.MaxSched)) || (f.DocketFlags & 1) != 0;
}

// The line of a row over the day columns from..from + 6.
std::string Line(const EmailRun& run, const Row& row, const std::string& prod,
                 const std::string& price, int from, long q) {
    std::string line = " " + inv::Stored(shared::FieldAt(prod, 10, 25), 25) + " " + price;
    for (int d = from; d < from + 7; ++d) line += DayColumn(row.Qty[static_cast<std::size_t>(d)]);
    line += shared::PadLeft(std::to_string(q), 6);
    if (run.Opt[9] != 1) line += shared::FormatMoney(row.Amount + row.Tax, 9) + shared::TaxMark(row.Tax);
    return line;
}

long Sum(const Row& row, int from) {
    long q = 0;
    for (int d = from; d < from + 7; ++d) q += row.Qty[static_cast<std::size_t>(d)];
    return q;
}

}  // namespace

void InvoiceP3(State& s, EmailRun& run) {
    shared::Core& c = s.core;
    const std::string code = shared::FieldAt(s.CustRec, 2, 4);
    const bool noPrices = run.Opt[9] == 1;
    BodyTotals t;

    // Sales: first-week records into columns 1-7 of any row, later weeks into columns 8-14 of
    // the rows after the boundary.
    shared::SetWeekOf(c, s.PeriodFrom);
    const std::string firstWeek = c.TransWeek;
    std::vector<Row> rows;
    std::size_t boundary = 0;
    bool boundaryTaken = false;
    shared::SelectTagOn(c, kSalesSlot, kCcodeTag);
    shared::SeekRecord(c, code + firstWeek, kSalesSlot, shared::EmptyKey::Seek);
    for (;;) {
        const std::string r = Current(s, kSalesSlot);
        if (r.empty() || shared::FieldAt(r, 2, 4) != code || shared::FieldAt(r, 6, 8) > s.PeriodTo)
            break;
        const std::string week = shared::FieldAt(r, 6, 8);
        const bool later = week > firstWeek;
        if (later && !boundaryTaken) boundary = rows.size(), boundaryTaken = true;
        Row& row = RowOf(rows, shared::FieldAt(r, 14, 4), nullptr, later ? boundary : 0);
        LoadPricing(s, r, kSalesLine);
        row.Fixed = s.Pricing.SpecialPrice;
        for (int d = 1; d <= 7; ++d) {
            const long q = shared::ToInt(shared::FieldAt(r, 15 + 3 * d, 3));
            const std::string date = shared::AddDays(week, d - 1);
            if (q != 0 && date >= s.PeriodFrom && date <= s.PeriodTo)
                PriceInto(s, run, row, t, date, q, later ? 7 + d : d);
        }
        Skip(s, kSalesSlot);
    }

    // First section: a fixed price with 2 decimals.
    run.NewRecord = 0;
    for (const Row& row : rows) {
        const long q = Sum(row, 1);
        if (q == 0) continue;
        s.Pricing.SpecialPrice = row.Fixed;
        GetUnitPrice(s, row.Code, kPriceSlot);
        const std::string unitText = s.ProdRec;
        const std::string prod = ProductRecord(s, row.Code);
        std::string price(8, ' ');
        if (!noPrices) {
            inv::UnitPriceFacts f =
                Facts(s, unitText, (row.Amount + row.Tax) / static_cast<double>(q));
            if (f.FixedUnitPrice == "1" && PriceShown(f)) {
                price = shared::FormatMoney(shared::NumVal(unitText), 8);
            } else {
                f.FixedUnitPrice = "0";
                price = inv::UnitPriceText(f);
            }
        }
        if (!Excluded(run, prod)) {
            NPage(s, run, 1);
            c.Files.print(1, Line(run, row, prod, price, 1, q));
        }
        t.Sales += row.Amount;
        t.Disc += row.Disc;
        t.Tax += row.Tax;
    }

    // The second section's heading, dated with days 8 to 14 of the period.
    run.NewRecord = -100;
    NPage(s, run, 3);
    std::string dates = std::string(37, ' ');
    for (int d = 8; d <= 14; ++d) {
        const std::string day = shared::AddDays(s.PeriodFrom, d - 1);
        dates += day.substr(6, 2) + "/" + day.substr(4, 2) + "  ";
    }
    c.Files.print(1, dates);
    const bool priceHeading = !noPrices &&
                              !(shared::FieldAt(s.CustRec, 271, 1) > s.cfg.Config1.MaxSched()) &&
                              s.cfg.Config1.ShowUnitPrice() == "1";
    std::string heading =
        " PRODUCT DESCRIPTION      " + (priceHeading ? std::string("  Price  ") : std::string(9, ' '));
    for (int d = 1; d <= 7; ++d) heading += "    " + s.DayName[static_cast<std::size_t>(d)];
    heading += " TOTAL";
    if (!noPrices) heading += "  VALUE  ";
    c.Files.print(1, heading);
    c.Files.print(1, "# 1" + std::string(120, '_'));

    // Second section: always the average price.
    for (const Row& row : rows) {
        const long q = Sum(row, 8);
        if (q == 0) continue;
        const std::string prod = ProductRecord(s, row.Code);
        std::string price(8, ' ');
        if (!noPrices) {
            inv::UnitPriceFacts f = Facts(s, "", (row.Amount + row.Tax) / static_cast<double>(q));
            f.FixedUnitPrice = "0";
            price = inv::UnitPriceText(f);
        }
        if (!Excluded(run, prod)) {
            NPage(s, run, 1);
            c.Files.print(1, Line(run, row, prod, price, 8, q));
        }
        t.Sales += row.Amount;
        t.Disc += row.Disc;
        t.Tax += row.Tax;
    }

    Credits(s, run, t);
    SubTotal(s, run, t);
    ClosingLines(s, run, t);
    // The next invoice's first page is dated with its own first week.
    run.NewRecord = 0;
}

}  // namespace pellmar
