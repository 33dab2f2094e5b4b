// The selected-days body over the shared body mechanics: its own sales pass that puts each
// delivered day into a chosen day's column or the column of the other days, its product lines,
// the credits in the text styles and the totals block (positioned when UseInvoiceForms is "1").
// Reads product (slot 2), prdprice (3), invprod (4, tag CCODE) and credit (8); writes file 1.
#include "vezo/invoices/InvoiceP2.h"

#include <algorithm>

#include "platform/xbase/Calls.h"
#include "shared/DateHelpers.h"
#include "shared/InvoiceTotals.h"
#include "shared/RecordFields.h"
#include "shared/Tables.h"
#include "shared/TextHelpers.h"
#include "shared/schema/Tables.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvFooter.h"
#include "vezo/invoices/InvoiceWk.h"
#include "vezo/invoices/NPage.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace ct = shared::schema::customer;
namespace ip = shared::schema::invprod;
using shared::FieldAt;

namespace {

constexpr int kSalesSlot = 4, kSalesTag = 12;

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

// CustRec's sales from the week holding PeriodFrom, each day of the period priced into its
// column; the later weeks start at the first record of a week after that one.
void SelectedDaysPass(State& s, InvoiceRun& run, ProductTally& tally, BodyTotals& t) {
    shared::Core& c = s.core;
    xb::Table* db = c.DbHandle[kSalesSlot];
    if (!db) return;
    if (xb::Tag* tag = c.TagHandle[kSalesTag]) xb::d4tagSelect(db, tag);
    const std::array<int, 3> days = ChosenDays(run.Opt.SelectedDays);
    const std::string code = FieldAt(s.CustRec, ct::CODE);
    shared::SetWeekOf(c, s.PeriodFrom);
    const std::string firstWeek = c.TransWeek;
    bool laterWeek = false;
    for (int rc = shared::SeekRecord(c, code + firstWeek, kSalesSlot); rc != 3 && rc >= 0;
         rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, kSalesSlot);
        const std::string week = FieldAt(rec, ip::DATE);
        if (week > firstWeek) laterWeek = true;
        if (FieldAt(rec, ip::CUSTCODE) != code || week > s.PeriodTo) break;
        const std::string prod = FieldAt(rec, ip::PRODCODE);
        TallyItem& item = tally.Items()[tally.FindOrAdd(prod)];
        LoadPricing(s, rec, kSalesLine);
        item.SpecialPrice = s.Pricing.SpecialPrice;
        if (!run.Opt.OptMidWeekPriceCheck) GetPrice(s, prod, week, kPriceSlot);
        auto price = [&](int d) {
            const long q = shared::ToInt(FieldAt(rec, ip::QTY(d)));
            const std::string day = shared::AddDays(week, d - 1);
            if (q == 0 || day < s.PeriodFrom || day > s.PeriodTo) return;
            if (run.Opt.OptMidWeekPriceCheck) GetPrice(s, prod, day, kPriceSlot);
            DayPricing(s, run, item, t, SelectedDayColumn(days, d, laterWeek), q);
        };
        // The other days first, then the chosen ones in week order.
        for (int d = 1; d <= 7; ++d)
            if (std::find(days.begin(), days.end(), d) == days.end()) price(d);
        for (int d : days)
            if (d != 0) price(d);
    }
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
    line += shared::IntPadLeft(std::to_string(item.TotalQty()), 6);
    if (!noPrices)
        line += shared::FormatMoney(item.Amount + item.Tax, 9) + shared::TaxMark(item.Tax);
    return line;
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
        s.Pricing.SpecialPrice = item.SpecialPrice;
        GetUnitPrice(s, item.ProdCode, kPriceSlot);
        const std::string unitPrice =
            opt.OptNoPrices ? Blanks(8) : WeeklyUnitPrice(WeeklyUnitFacts(s, item));
        std::string group;
        const std::string desc = InvoiceDescription(s, item.ProdCode, &group);
        if (!GroupExcluded(opt, group))
            WriteInvoiceLine(s, SelectedDaysLine(graphic, desc, unitPrice, item, opt.OptNoPrices));
        t.Sales += item.Amount;
        t.Discount += item.Discount;
        t.Tax += item.Tax;
    }
    CreditsPass(s, run, tally, t);
    CreditLines(s, run, tally, t, textStyle);
    s.ItemNo = static_cast<int>(tally.Items().size());
    const bool forms = s.cfg.Config1.UseInvoiceForms() == "1";
    TotalsBlock(s, run, t, forms ? InvoiceStyle::FormPosition : textStyle, true);
    double total = t.Sales - t.Discount + t.Tax + s.Figs.PeriodPIR;
    InvFooter(s, run, total);
}

}  // namespace vezo
