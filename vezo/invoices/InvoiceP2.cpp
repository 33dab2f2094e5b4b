// The selected-days body over the shared body mechanics: its own sales pass that puts each
// delivered day into a chosen day's column or the column of the other days, its product lines,
// the credits in the text styles and the totals block (positioned when UseInvoiceForms is "1").
// Reads product (slot 2), prdprice (3), invprod (4, tag CCODE) and credit (8); writes file 1.
#include "vezo/invoices/InvoiceP2.h"

#include <algorithm>

#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvoiceWk.h"
#include "vezo/invoices/NPage.h"

namespace vezo {

namespace ip = shared::schema::invprod;
using shared::FieldAt;

namespace {

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

// CustRec's sales from the week holding PeriodFrom, each day of the period priced into its
// column; the later weeks start at the first record of a week after that one.
void SelectedDaysPass(State& s, InvoiceRun& run, ProductTally& tally, BodyTotals& t) {
    const std::array<int, 3> days = ChosenDays(run.Opt.SelectedDays);
    bool laterWeek = false;
    WithTallyPass(s, run, t, [&](shared::invoice::TallyPass& pass, shared::invoice::PassSums& sums) {
        const std::string firstWeek = pass.PeriodWeek();
        pass.ForEachSalesRecord(firstWeek, [&](const std::string& rec) {
            if (FieldAt(rec, ip::DATE) > firstWeek) laterWeek = true;
            TallyItem& item = tally.Items()[tally.FindOrAdd(FieldAt(rec, ip::PRODCODE))];
            pass.LoadSalesRecord(item, rec);
            auto price = [&](int d) {
                pass.SalesDay(item, sums, rec, d, SelectedDayColumn(days, d, laterWeek));
            };
            // The other days first, then the chosen ones in week order.
            for (int d = 1; d <= 7; ++d)
                if (std::find(days.begin(), days.end(), d) == days.end()) price(d);
            for (int d : days)
                if (d != 0) price(d);
        });
    });
}

}  // namespace

std::array<int, 3> ChosenDays(const std::vector<int>& selected) {
    std::vector<int> sorted;
    for (int d : selected)
        if (d >= 1 && d <= 7 && std::find(sorted.begin(), sorted.end(), d) == sorted.end())
            sorted.push_back(d);
    std::sort(sorted.begin(), sorted.end());
    std::array<int, 3> out{};
    for (std::size_t k = 0; k < 3 && k < sorted.size(); ++k) out[k] = sorted[k];
    return out;
}

int SelectedDayColumn(const std::array<int, 3>& days, int d, bool laterWeek) {
    for (int k = 0; k < 3; ++k)
        if (days[static_cast<std::size_t>(k)] == d) return (laterWeek ? 5 : 1) + k;
    return 4;
}

std::string SelectedDaysLine(bool graphic, const std::string& desc, const std::string& unitPrice,
                             const TallyItem& item, bool noPrices) {
    std::string line = graphic ? " " + desc + " " : " " + desc.substr(0, 20);
    line += unitPrice;
    for (std::size_t col = 1; col <= 7; ++col)
        line += col != 4 && item.DayQty[col] != 0
                    ? "   " + shared::IntPadLeft(std::to_string(item.DayQty[col]), 4)
                    : Blanks(7);
    return line + QtyValueColumns(item, noPrices);
}

void InvoiceP2(State& s, InvoiceRun& run) {
    const InvoiceOptions& opt = run.Opt;
    const bool graphic = s.cfg.Config2.NewInvoiceFormat() == "1";
    const InvoiceStyle textStyle = graphic ? InvoiceStyle::Graphic : InvoiceStyle::PlainText;
    run.LevyLitresTotal = 0;
    run.LevyValueTotal = 0;
    s.NewRecord = 0;
    BodyTotals t;
    ProductTally tally;
    SelectedDaysPass(s, run, tally, t);
    for (const TallyItem& item : tally.Items()) {
        if (item.TotalQty() <= 0) continue;
        NPage(s, run, 1);
        const std::string unitPrice = WeeklyUnitColumn(s, run, item);
        std::string group;
        const std::string desc = InvoiceDescription(s, item.ProdCode, &group);
        if (!GroupExcluded(opt, group))
            WriteInvoiceLine(s, SelectedDaysLine(graphic, desc, unitPrice, item, opt.OptNoPrices));
        t.Add(item);
    }
    CreditsPass(s, run, tally, t);
    CreditLines(s, run, tally, t, textStyle);
    s.ItemNo = static_cast<int>(tally.Items().size());
    const bool forms = s.cfg.Config1.UseInvoiceForms() == "1";
    TotalsBlock(s, run, t, forms ? InvoiceStyle::FormPosition : textStyle, true);
    BodyFooter(s, run, t);
}

}  // namespace vezo
