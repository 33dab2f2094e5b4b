// The linked-products weekly body: the week's lines gathered in the sorted work list, kilogram
// and gram pairs of PBarCode merged into one line, then the weekly credits, numbers and totals
// in the graphic style. Reads product (slot 2), prdprice (3), invprod (4), credit (8), ordernum
// (17), docketno (18) and PBarCode (19); writes file 1.
#include "vezo/invoices/InvoiceWk2.h"

#include "shared/invoices/InvoiceLines.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvoiceWk.h"
#include "vezo/invoices/NPage.h"

namespace vezo {

using shared::FormatMoney;

namespace {

constexpr int kBarCodeSlot = 19;

}  // namespace

std::string LinkedProductLine(const std::string& desc, const std::string& unitPrice,
                              const TallyItem& item, bool noPrices) {
    std::string line = " " + desc + " " + unitPrice + DayColumns(item, 4) +
                       shared::IntPadLeft(std::to_string(item.TotalQty()), 9);
    if (!noPrices) line += FormatMoney(item.Amount + item.Tax, 9) + shared::TaxMark(item.Tax);
    return line;
}

void InvoiceWk2(State& s, InvoiceRun& run) {
    const InvoiceOptions& opt = run.Opt;
    InvoiceSortList& sorted = run.ProductSortList;
    sorted.Clear();
    run.LevyLitresTotal = 0;
    run.LevyValueTotal = 0;
    s.Rep.CancelFlag = 0;
    BodyTotals t;

    WeeklySalesPass(s, run, t, [&](const TallyItem& item) {
        const std::string unitPrice = WeeklyUnitColumn(s, run, item);
        std::string group;
        const std::string desc = InvoiceDescription(s, item.ProdCode, &group);
        if (!GroupExcluded(opt, group))
            sorted.AddItem(group + item.ProdCode +
                           LinkedProductLine(desc, unitPrice, item, opt.OptNoPrices));
        t.Add(item);
    });
    std::vector<std::string> entries;
    for (int i = 0; i < sorted.ListCount(); ++i) entries.push_back(sorted.List(i));
    const auto linkOf = [&](const std::string& code) {
        return shared::invoice::LinkOf(s.core, kBarCodeSlot, code);
    };
    for (const std::string& line : MergePairs(entries, linkOf)) {
        NPage(s, run, 1);
        WriteInvoiceLine(s, line);
    }

    const std::vector<TallyItem> credits = WeeklyCredits(s, run, t);
    WriteCredits(s, run, credits, t, InvoiceStyle::Graphic,
                 [](const std::string& desc, const TallyItem& item, std::size_t) {
                     return WeeklyCreditGraphic(desc, item, 60);
                 });

    // Both reading passes ran to their end of records; the flag says so to the caller.
    s.Rep.CancelFlag = 1;
    WeeklySubTotal(s, run, t, InvoiceStyle::Graphic, true);
    WeeklyNumberLines(s, run, "");
    WeeklyTotals(s, run, t, InvoiceStyle::Graphic, true);
    BodyFooter(s, run, t);
}

}  // namespace vezo
