// The fixed-format fortnightly body of an e-mailed invoice: the first week's products, then the
// later weeks' in a second section with its own date line and headings.
#include <vector>

#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceP.h"
#include "pellmar/invoices/NPage.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "pellmar/invoices/PeriodBody.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/RecordFields.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace inv = shared::invoice;
using namespace period;

namespace {

constexpr int kPriceSlot = 3;

// Within the schedules with unit prices shown, or "Show Unit Price" of the customer.
bool PriceShown(const inv::UnitPriceFacts& f) {
    return (f.ShowUnitPrice == "1" && !(f.PriceSched > f.MaxSched)) || (f.DocketFlags & 1) != 0;
}

// The line of a row over the day columns from..from + 6.
std::string Line(const EmailRun& run, const Row& row, const std::string& prod,
                 const std::string& price, int from, long q) {
    std::string line = " " + inv::Stored(shared::FieldAt(prod, 10, 25), 25) + " " + price;
    for (int d = from; d < from + 7; ++d)
        line += DayColumn(row.DayQty[static_cast<std::size_t>(d)]);
    line += shared::PadLeft(std::to_string(q), 6);
    if (run.Opt[9] != 1) line += shared::FormatMoney(row.Amount + row.Tax, 9) + shared::TaxMark(row.Tax);
    return line;
}

}  // namespace

void InvoiceP3(State& s, EmailRun& run) {
    shared::Core& c = s.core;
    const bool noPrices = run.Opt[9] == 1;
    BodyTotals t;

    // Sales: first-week records into columns 1-7 of any row, later weeks into columns 8-14 of
    // the rows after the boundary.
    ProductTally rows;
    WithTallyPass(s, run, t, [&](inv::TallyPass& pass, inv::PassSums& sums) {
        const std::string firstWeek = pass.PeriodWeek();
        std::size_t boundary = 0;
        bool boundaryTaken = false;
        pass.ForEachSalesRecord(firstWeek, [&](const std::string& r) {
            const bool later = shared::FieldAt(r, 6, 8) > firstWeek;
            if (later && !boundaryTaken) boundary = rows.Items().size(), boundaryTaken = true;
            Row& row = rows.Items()[rows.FindOrAdd(shared::FieldAt(r, 14, 4), nullptr,
                                                   later ? boundary : 0)];
            pass.LoadSalesRecord(row, r);
            for (int d = 1; d <= 7; ++d) pass.SalesDay(row, sums, r, d, later ? 7 + d : d);
        });
    });

    // First section: a fixed price with 2 decimals.
    run.NewRecord = 0;
    for (const Row& row : rows.Items()) {
        const long q = row.QtyOf(1, 7);
        if (q == 0) continue;
        s.Pricing.SpecialPrice = row.SpecialPrice;
        GetUnitPrice(s, row.ProdCode, kPriceSlot);
        const std::string unitText = s.ProdRec;
        const std::string prod = ProductRecord(s, row.ProdCode);
        std::string price(8, ' ');
        if (!noPrices) {
            inv::UnitPriceFacts f = inv::UnitPriceFactsOf(
                s.cfg, s.CustRec, unitText, (row.Amount + row.Tax) / static_cast<double>(q));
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
        t.Add(row);
    }

    // The second section's heading, dated with days 8 to 14 of the period.
    run.NewRecord = -100;
    NPage(s, run, 3);
    std::string dates = std::string(37, ' ');
    for (int d = 8; d <= 14; ++d) dates += inv::DatePiece(shared::AddDays(s.PeriodFrom, d - 1));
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
    for (const Row& row : rows.Items()) {
        const long q = row.QtyOf(8, 14);
        if (q == 0) continue;
        const std::string prod = ProductRecord(s, row.ProdCode);
        std::string price(8, ' ');
        if (!noPrices) {
            inv::UnitPriceFacts f = inv::UnitPriceFactsOf(
                s.cfg, s.CustRec, "", (row.Amount + row.Tax) / static_cast<double>(q));
            f.FixedUnitPrice = "0";
            price = inv::UnitPriceText(f);
        }
        if (!Excluded(run, prod)) {
            NPage(s, run, 1);
            c.Files.print(1, Line(run, row, prod, price, 8, q));
        }
        t.Add(row);
    }

    Credits(s, run, t);
    SubTotal(s, run, t);
    ClosingLines(s, run, t);
    // The next invoice's first page is dated with its own first week.
    run.NewRecord = 0;
}

}  // namespace pellmar
