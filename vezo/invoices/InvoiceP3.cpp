// The fixed-format body over the shared body mechanics: a sales pass that keeps the first
// week's products in the tally and gives every record of the second week a position of its
// own, the two blocks of lines, the credits in the text styles, the totals block and the
// footer. Reads product (slot 2), prdprice (3), invprod (4, tag CCODE) and credit (8); writes
// file 1.
#include "vezo/invoices/InvoiceP3.h"

#include <algorithm>

#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvoiceWk.h"
#include "vezo/invoices/NPage.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace ct = shared::schema::customer;
namespace ip = shared::schema::invprod;
using shared::FieldAt;

namespace {

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

// CustRec's sales of the period: the first week's records joined by product in first, each
// record of a later week in second as a position of its own.
void FortnightPass(State& s, InvoiceRun& run, ProductTally& first, std::vector<TallyItem>& second,
                   BodyTotals& t) {
    WithTallyPass(s, run, t, [&](shared::invoice::TallyPass& pass, shared::invoice::PassSums& sums) {
        const std::string firstWeek = pass.PeriodWeek();
        pass.ForEachSalesRecord(firstWeek, [&](const std::string& rec) {
            const std::string prod = FieldAt(rec, ip::PRODCODE);
            TallyItem* item = nullptr;
            if (FieldAt(rec, ip::DATE) > firstWeek) {
                second.push_back(TallyItem{});
                item = &second.back();
                item->ProdCode = prod;
            } else {
                item = &first.Items()[first.FindOrAdd(prod)];
            }
            pass.SalesRecord(*item, sums, rec);
        });
    });
}

// Whether the unit price column shows: the customer's schedule within the shown ones, or the
// docket flag.
bool PriceShown(const UnitPriceFacts& f) {
    return (f.ShowUnitPrice == "1" && !(f.PriceSched > f.MaxSched)) || (f.DocketFlags & 1) != 0;
}

}  // namespace

std::string SecondWeekDateRow(const std::string& periodFrom) {
    std::string row;
    for (int k = 8; k <= 14; ++k) {
        const std::string date = shared::AddDays(periodFrom, k - 1);
        row += date.substr(6, 2) + "/" + date.substr(4, 2) + "  ";
    }
    return row;
}

std::vector<std::string> SecondWeekHeading(bool graphic, const std::string& periodFrom,
                                           const std::array<std::string, 8>& dayName,
                                           bool priceHeading, bool noPrices) {
    std::string headings = priceHeading ? "  Price  " : Blanks(9);
    for (std::size_t i = 1; i <= 7; ++i) headings += "    " + dayName[i];
    headings += " TOTAL";
    if (!noPrices) headings += "  VALUE  ";
    const std::string row = SecondWeekDateRow(periodFrom);
    if (graphic)
        return {Blanks(37) + row, " PRODUCT DESCRIPTION      " + headings,
                "# 1" + std::string(120, '_')};
    return {"~01" + Blanks(32) + row, "~01 PRODUCT DESCRIPTION " + headings, std::string(95, '-')};
}

std::string FixedFormatLine(bool graphic, bool secondBlock, const std::string& desc,
                            const std::string& unitPrice, const TallyItem& item, bool noPrices) {
    if (graphic && secondBlock)
        return " " + desc + unitPrice + DayColumns(item, 3) + QtyValueColumns(item, noPrices);
    return ProductLine(graphic ? InvoiceStyle::Graphic : InvoiceStyle::PlainText, desc, unitPrice,
                       item, noPrices, 0);
}

void InvoiceP3(State& s, InvoiceRun& run) {
    const InvoiceOptions& opt = run.Opt;
    const bool graphic = s.cfg.Config2.NewInvoiceFormat() == "1";
    run.LevyLitresTotal = 0;
    run.LevyValueTotal = 0;
    BodyTotals t;
    ProductTally first;
    std::vector<TallyItem> second;
    FortnightPass(s, run, first, second, t);

    auto block = [&](const std::vector<TallyItem>& items, bool secondBlock) {
        for (const TallyItem& item : items) {
            const std::int32_t total = item.TotalQty();
            if (total == 0) continue;
            s.Pricing.SpecialPrice = item.SpecialPrice;
            if (!secondBlock) GetUnitPrice(s, item.ProdCode, kPriceSlot);
            std::string group;
            const std::string desc = InvoiceDescription(s, item.ProdCode, &group);
            std::string unitPrice = Blanks(8);
            const UnitPriceFacts f = WeeklyUnitFacts(s, item);
            if (!opt.OptNoPrices && PriceShown(f))
                unitPrice = !secondBlock && f.FixedUnitPrice == "1"
                                ? shared::FormatMoney(shared::NumVal(f.UnitPrice), 8)
                                : shared::FormatDec4(shared::DecimalText(f.AveragePrice), 8);
            if (!GroupExcluded(opt, group)) {
                NPage(s, run, 1);
                WriteInvoiceLine(s, FixedFormatLine(graphic, secondBlock, desc, unitPrice, item,
                                                    opt.OptNoPrices));
            }
            t.Add(item);
        }
    };
    s.NewRecord = 0;
    block(first.Items(), false);

    s.NewRecord = -100;
    const shared::ConfigRecords& cfg = s.cfg;
    const std::string sched = FieldAt(s.CustRec, ct::PRICESCHED);
    const std::string maxSched = cfg.Config1.MaxSched();
    const bool priceHeading =
        !opt.OptNoPrices && cfg.Config1.ShowUnitPrice() == "1" &&
        !((sched.empty() ? ' ' : sched[0]) > (maxSched.empty() ? ' ' : maxSched[0]));
    NPage(s, run, 3);
    for (const std::string& line :
         SecondWeekHeading(graphic, s.PeriodFrom, s.DayName, priceHeading, opt.OptNoPrices))
        WriteInvoiceLine(s, line);
    block(second, true);

    ProductTally credits;
    CreditsPass(s, run, credits, t);
    CreditLines(s, run, credits, t, graphic ? InvoiceStyle::Graphic : InvoiceStyle::PlainText);
    s.ItemNo = static_cast<int>(first.Items().size() + second.size());
    TotalsBlock(s, run, t);
    BodyFooter(s, run, t);
}

}  // namespace vezo
