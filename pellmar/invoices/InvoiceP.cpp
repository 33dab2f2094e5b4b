// The period bodies of the e-mailed invoices (graphic style): the standard body and the
// selected-days body.
#include "pellmar/invoices/InvoiceP.h"

#include <algorithm>
#include <vector>

#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceTotals.h"
#include "pellmar/invoices/NPage.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "pellmar/invoices/PeriodBody.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace inv = shared::invoice;

namespace {
constexpr int kProdSlot = 2, kPriceSlot = 3;
constexpr int kProdCodeTag = 10;
}  // namespace

namespace period {

// Runs f with a tally pass over the customer of CustRec and the invoice period. The four running
// sums are copied from t before f and back after it, so the sales and the credits add up in the
// same totals; f must change them through PassSums, as whatever it wrote to those fields of t
// would be overwritten. Pass and sums live only during the call.
void WithTallyPass(State& s, const EmailRun& run, BodyTotals& t,
                   const std::function<void(inv::TallyPass&, inv::PassSums&)>& f) {
    LinePricing pricing(s);
    inv::TallyPeriod period;
    period.Cust = shared::FieldAt(s.CustRec, 2, 4);
    period.From = s.PeriodFrom;
    period.To = s.PeriodTo;
    // Either setting is enough: the two are added first, then the sum is compared with 0.
    period.IncorporateDiscount = run.Opt[22] + run.IncDiscCust > 0;
    period.DayByDay = true;
    inv::TallyPass pass(s.core, pricing, s.Pricing, std::move(period));
    // Filled by position, so the order must match the members of PassSums.
    inv::PassSums sums{t.Taxable, t.NonTax, t.LevyLitres, t.LevyValue};
    f(pass, sums);
    t.Taxable = sums.Taxable;
    t.NonTax = sums.NonTaxable;
    t.LevyLitres = sums.LevyLitres;
    t.LevyValue = sums.LevyValue;
}

// Selects the product code index before seeking, and gives an empty string when the code is not
// found; callers must cope with that.
std::string ProductRecord(State& s, const std::string& code) {
    shared::Core& c = s.core;
    shared::SelectTagOn(c, kProdSlot, kProdCodeTag);
    shared::SeekRecord(c, code, kProdSlot, shared::EmptyKey::Seek);
    return c.RetCode == 0 ? c.RecStr : std::string();
}

// A product without a record has no group and so counts as not excluded: its line is still
// printed.
bool Excluded(const EmailRun& run, const std::string& prod) {
    if (prod.empty()) return false;
    const std::string group = shared::FieldAt(prod, 6, 4);
    return std::find(run.ExcludedGroups.begin(), run.ExcludedGroups.end(), group) !=
           run.ExcludedGroups.end();
}

// Seven characters wide in both cases, so a day without sales keeps its column: 12 becomes five
// blanks and "12".
std::string DayColumn(long q) {
    return q == 0 ? std::string(7, ' ') : "   " + shared::PadLeft(std::to_string(q), 4);
}

}  // namespace period

namespace {

using namespace period;

enum class Body { Standard, SelectedDays };

// The sales of the period into rows: day k of a record into the column the body's map gives.
ProductTally SalesWalk(State& s, const EmailRun& run, BodyTotals& t, Body body) {
    // Only day numbers 1 to 7 are taken, three at most; they choose the columns of the
    // selected-days body.
    std::vector<int> picked;
    for (int d : run.SelectedDays)
        if (picked.size() < 3 && d >= 1 && d <= 7) picked.push_back(d);
    ProductTally rows;
    WithTallyPass(s, run, t, [&](inv::TallyPass& pass, inv::PassSums& sums) {
        const std::string firstWeek = pass.PeriodWeek();
        pass.ForEachSalesRecord(firstWeek, [&](const std::string& r) {
            // The row is looked up again for each record, since adding a product can move the rows
            // in memory; do not keep the reference beyond this record.
            Row& row = rows.Items()[rows.FindOrAdd(shared::FieldAt(r, 14, 4))];
            if (body == Body::Standard) {
                pass.SalesRecord(row, sums, r);
                return;
            }
            pass.LoadSalesRecord(row, r);
            const bool later = shared::FieldAt(r, 6, 8) > firstWeek;
            // Days not picked are gathered in column 4, which ProductLines leaves blank but which
            // still counts in the quantity and the money.
            for (int d = 1; d <= 7; ++d)
                if (std::find(picked.begin(), picked.end(), d) == picked.end())
                    pass.SalesDay(row, sums, r, d, 4);
            // With days 2, 4 and 6 picked, day 4 goes to column 2 in the first week and to column
            // 6 in later weeks.
            for (std::size_t k = 0; k < picked.size(); ++k)
                pass.SalesDay(row, sums, r, picked[k], static_cast<int>(k) + 1 + (later ? 4 : 0));
        });
    });
    return rows;
}

// The product lines of the rows: hidden rows (excluded groups) count their line and money.
void ProductLines(State& s, EmailRun& run, BodyTotals& t, ProductTally& rows, Body body) {
    const bool noPrices = run.Opt[9] == 1;
    for (Row& row : rows.Items()) {
        const long q = row.TotalQty();
        // A row whose quantities cancel out gets no line and adds nothing to t; the test also
        // keeps the average price below from dividing by 0.
        if (q == 0) continue;
        NPage(s, run, 1);
        s.Pricing.SpecialPrice = row.SpecialPrice;
        GetUnitPrice(s, row.ProdCode, kPriceSlot);
        const std::string unitText = s.ProdRec;
        const std::string prod = ProductRecord(s, row.ProdCode);
        std::string price(8, ' ');
        if (!noPrices) {
            // The last argument is the average price including tax: 24.00 plus 2.40 tax over 12
            // units gives 2.20.
            const inv::UnitPriceFacts f = inv::UnitPriceFactsOf(
                s.cfg, s.CustRec, unitText, (row.Amount + row.Tax) / static_cast<double>(q));
            price = body == Body::Standard ? inv::UnitPriceText(f) : inv::WeeklyUnitPrice(f);
        }
        std::string line = " " + inv::Stored(shared::FieldAt(prod, 10, 25), 25) + " " + price;
        for (int d = 1; d <= 7; ++d)
            line += body == Body::SelectedDays && d == 4
                        ? std::string(7, ' ')
                        : DayColumn(row.DayQty[static_cast<std::size_t>(d)]);
        line += shared::PadLeft(std::to_string(q), 6);
        if (!noPrices) line += shared::FormatMoney(row.Amount + row.Tax, 9) + shared::TaxMark(row.Tax);
        if (!Excluded(run, prod)) s.core.Files.print(1, line);
        t.Add(row);
    }
}

}  // namespace

namespace period {

void Credits(State& s, EmailRun& run, BodyTotals& t) {
    ProductTally rows;
    // This second pass goes on from the sums the sales pass left in t, so it has to run after the
    // sales.
    WithTallyPass(s, run, t, [&](inv::TallyPass& pass, inv::PassSums& sums) {
        pass.CreditsPass(rows, sums, inv::kAllCreditsDated);
    });
    WriteCredits(s, run, t, rows.Items(), 50);
}

void WriteCredits(State& s, EmailRun& run, BodyTotals& t, const std::vector<Row>& rows, int gap) {
    shared::Core& c = s.core;
    bool heading = true;
    for (const Row& row : rows) {
        if (heading) {
            // Two lines are asked for at once, the heading and the first credit, so that a page
            // break does not part them. Without rows no heading is printed.
            NPage(s, run, 2);
            c.Files.print(1, "~b Credits" + std::string(19, ' ') + "Del Date");
            heading = false;
        } else {
            NPage(s, run, 1);
        }
        const std::string prod = ProductRecord(s, row.ProdCode);
        c.Files.print(1, inv::WeeklyCreditGraphic(inv::Stored(shared::FieldAt(prod, 10, 25), 25),
                                                  row.CreditQty, row.Amount, row.Tax,
                                                  row.DelivDate, gap));
        t.Subtract(row);
    }
}

}  // namespace period

namespace {

// The order matters: the credits must be taken off t before SubTotal and ClosingLines print from
// it, and ClosingLines ends with the footer.
void PeriodBody(State& s, EmailRun& run, Body body) {
    BodyTotals t;
    ProductTally rows = SalesWalk(s, run, t, body);
    ProductLines(s, run, t, rows, body);
    Credits(s, run, t);
    SubTotal(s, run, t);
    ClosingLines(s, run, t);
}

}  // namespace

void InvoiceP(State& s, EmailRun& run) { PeriodBody(s, run, Body::Standard); }

void InvoiceP2(State& s, EmailRun& run) { PeriodBody(s, run, Body::SelectedDays); }

}  // namespace pellmar
