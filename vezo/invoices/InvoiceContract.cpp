// The charge-back invoice of a contra account: the products of its contract lines, the
// cartage, the closing tax, levy and taxable lines, then the footer.
#include "vezo/invoices/InvoiceContract.h"

#include <algorithm>
#include <array>

#include "platform/xbase/Calls.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RateFiles.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvFooter.h"
#include "vezo/invoices/InvHeader.h"
#include "vezo/invoices/InvoiceBody.h"
#include "vezo/invoices/NPage.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace ip = shared::schema::invprod;
namespace pt = shared::schema::product;
using shared::FieldAt;
using shared::FormatMoney;
using shared::IntPadLeft;

namespace {

// Turns one contra account's invprod lines into printed lines and running totals in two passes.
// The first walks the product table, seeks each product's lines, gathers weekday quantities in a
// ProductSums and prices them through Price; the second goes through the lines again under another
// tag for the cartage. Both leave their money in four locals from which the foot lines and the
// footer are worked, so the foot comes after both. The selected tag, the pricing values and RecStr
// sit in State and are shared, so a tag is selected before its seeks and a result is read straight
// after its call.
constexpr int kProdTagConc = 15, kLineTag = 12, kContractTag = 21;

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

// Does nothing when the table or the tag has no handle, so callers need not test for an unopened
// file.
void SelectTagSlot(State& s, int slot, int tagSlot) {
    xb::Table* db = s.core.DbHandle[static_cast<std::size_t>(slot)];
    xb::Tag* tag = s.core.TagHandle[static_cast<std::size_t>(tagSlot)];
    if (db && tag) xb::d4tagSelect(db, tag);
}

std::string Num(long v, int width) {
    return IntPadLeft(std::to_string(v), width);
}

// One product's quantities and money over the period.
struct ProductSums {
    std::array<long, 8> DayQty{};  // 1..7, the weekday of the line's week
    double Amount = 0, Tax = 0;
    long Total() const {
        long t = 0;
        for (std::size_t d = 1; d <= 7; ++d) t += DayQty[d];
        return t;
    }
};

// Prices q units of the product on the day at the terms set for the run.
void Price(State& s, InvoiceRun& run, const std::string& prod, const std::string& ymd, long q,
           ProductSums& sums) {
    // GetPrice has to come first: CalcSaleLine is given only the quantity, so product and date
    // reach it through State. Fields 1 and 17 of its result are the amount and the tax.
    GetPrice(s, prod, ymd, kPriceSlot);
    const std::string line = CalcSaleLine(s, q);
    sums.Amount += shared::FieldVal(line, 1);
    sums.Tax += shared::FieldVal(line, 17);
    run.LevyLitresTotal += s.Pricing.LineLitres;
}

}  // namespace

// With an 8-wide unit price, 66 columns stand before the amount; the Cartage line below is spaced
// to the same 66 (8 + 7 + 51).
std::string ContractProductLine(const std::string& suppNum, const std::string& desc,
                                const std::string& unitPrice, long crates, long units, long total,
                                double amount, double tax) {
    return " " + inv::Stored(suppNum, 6) + " " + inv::Stored(desc, 25) + " " + unitPrice +
           Num(crates, 8) + Num(units, 8) + Num(total, 8) + FormatMoney(amount, 10) +
           FormatMoney(tax, 10) + FormatMoney(amount + tax, 10) + shared::TaxMark(tax);
}

void InvoiceContract(State& s, InvoiceRun& run, int n) {
    shared::Core& c = s.core;
    const shared::ConfigRecords& cfg = s.cfg;
    const InvoiceOptions& opt = run.Opt;
    shared::PricingValues& pv = s.Pricing;
    // These values live in State and would otherwise carry an earlier customer's price level,
    // discount or special price into GetPrice and CalcSaleLine.
    pv.PriceLvl = 0;
    pv.PriceLvl2 = 0;
    pv.DiscRate = 0;
    pv.LitreDisc = 0;
    pv.SpecialPrice = 0;
    run.LevyLitresTotal = 0;
    s.Rep.CancelFlag = 0;
    const bool consolidate = cfg.Config3.ConsolidateCost() == "1";
    const bool fixedPrice = cfg.Config2.FixedUnitPrice() == "1";
    // The week holding PeriodFrom is read too (a month or a fortnight may start mid-week); the
    // days before PeriodFrom are left out day by day.
    const std::string weekFrom = shared::GetWeekStart(c, s.PeriodFrom);
    // T gathers all the tax (products, cartage, adjustments), S the products' amounts, K the
    // cartage and G the tax on it.
    double T = 0, S = 0, K = 0, G = 0;

    xb::Table* lines = c.DbHandle[4];
    xb::Table* products = c.DbHandle[2];
    // Without either table both passes are skipped, yet the Cartage line, the foot and the footer
    // are still written, from zero sums.
    if (lines && products) {
        SelectTagSlot(s, 4, kProdTagConc);
        for (int prc = xb::d4top(products); prc == 0 && !xb::d4eof(products);
             prc = xb::d4skip(products, 1)) {
            const std::string prodRec = shared::ReadRecord(c, 2);
            const std::string prod = FieldAt(prodRec, pt::CODE);
            ProductSums sums;
            // The seek may stop on a later key when there is no exact match, so any result but 3
            // or a negative one enters the loop and the fields are tested again there. The tag's
            // order by company, product and date is what lets the first mismatch end the walk.
            for (int rc = shared::SeekRecord(c, "9" + prod + weekFrom, 4); rc != 3 && rc >= 0;
                 rc = xb::d4skip(lines, 1)) {
                const std::string rec = shared::ReadRecord(c, 4);
                if (FieldAt(rec, ip::INVOICE_CO) != "9" || FieldAt(rec, ip::PRODCODE) != prod ||
                    FieldAt(rec, ip::DATE) > s.PeriodTo)
                    break;
                if (shared::ContraIndexOf(rec) != n) continue;
                const std::string week = FieldAt(rec, ip::DATE);
                for (int d = 1; d <= 7; ++d) {
                    const long q = shared::ToInt(FieldAt(rec, ip::QTY(d)));
                    if (q == 0) continue;
                    // A line's DATE is the first day of its week and QTY(d) belongs to d - 1 days
                    // later: in a line dated 20240304, QTY(3) is for 20240306.
                    const std::string day = shared::AddDays(week, d - 1);
                    if (day < s.PeriodFrom || day > s.PeriodTo) continue;
                    sums.DayQty[static_cast<std::size_t>(d)] += q;
                    if (!consolidate) Price(s, run, prod, day, q, sums);
                }
            }
            // Consolidated, each weekday's quantity is summed over the whole period first and
            // priced once, at the date d - 1 days after PeriodFrom, instead of line by line at its
            // own delivery date.
            if (consolidate)
                for (int d = 1; d <= 7; ++d)
                    if (const long q = sums.DayQty[static_cast<std::size_t>(d)]; q != 0)
                        Price(s, run, prod, shared::AddDays(s.PeriodFrom, d - 1), q, sums);
            const long total = sums.Total();
            // Besides dropping products without sales, this keeps the average price below from
            // dividing by zero.
            if (total == 0) continue;
            const long u = shared::ToInt(FieldAt(prodRec, pt::UNITSCRATE));
            // Whole crates, then the loose units: 50 at 12 to the crate gives 4 crates and 2
            // units. A product with no crate size shows its whole total as units.
            const long crates = u != 0 ? total / u : 0;
            const long units = total - u * crates;
            NPage(s, run, 1);
            GetUnitPrice(s, prod, kPriceSlot);
            // The fixed price is read from ProdRec, straight after GetUnitPrice. Otherwise the
            // price is the average with tax: an amount of 20.00 and tax of 2.00 over 11 units show
            // 2.00.
            const double price = fixedPrice ? shared::NumVal(s.ProdRec)
                                            : (sums.Amount + sums.Tax) / static_cast<double>(total);
            WriteInvoiceLine(s, ContractProductLine(
                                    FieldAt(prodRec, pt::SUPPNUM), FieldAt(prodRec, pt::DESCRIPTN),
                                    shared::FormatDec4(shared::DecimalText(price), 8), crates,
                                    units, total, sums.Amount, sums.Tax));
            T += sums.Tax;
            S += sums.Amount;
        }

        // The cartage of the account's contract lines; GetContractVal counts the period's days.
        SelectTagSlot(s, 4, kContractTag);
        for (int rc = shared::SeekRecord(c, "9" + weekFrom, 4); rc != 3 && rc >= 0;
             rc = xb::d4skip(lines, 1)) {
            const std::string rec = shared::ReadRecord(c, 4);
            if (FieldAt(rec, ip::INVOICE_CO) != "9" || FieldAt(rec, ip::DATE) > s.PeriodTo) break;
            if (shared::ContraIndexOf(rec) != n) continue;
            // GetContractVal leaves its answer in RecStr, field 1 the cartage and field 9 its tax,
            // so both are taken before the next record is read.
            GetContractVal(s, rec, "");
            K += shared::FieldVal(c.RecStr, 1);
            G += shared::FieldVal(c.RecStr, 9);
        }
    }
    NPage(s, run, 1);
    WriteInvoiceLine(s, Blanks(8) + "Cartage" + Blanks(51) + FormatMoney(K, 10) +
                            FormatMoney(G, 10) + FormatMoney(K + G, 10) + shared::TaxMark(G));
    T += G;
    SelectTagSlot(s, 4, kLineTag);
    // From here T also holds the adjustments' tax, which the non-taxable figure and the nett total
    // below take off again.
    T += s.Figs.PeriodAdjGst;

    const bool zeroGstMsg = cfg.Config2.ZeroGstMsg() == "1";
    const bool levyOn = cfg.Config2.LevyOn() == "1";
    const bool levyTotal = cfg.Config2.ShowLevyTotal() == "1";
    // Lines to keep free at the foot, which PadToFoot turns into a number of blank lines: with
    // tax, a levy total and the taxable lines it is 2 + 1 + 2 = 5.
    int r = (T != 0 || zeroGstMsg) ? 2 : levyOn ? 1 : 0;
    if (levyTotal) r += 1;
    if (opt.OptTaxableInfo) r += 2;
    const int pad = PadToFoot(s, run, r);
    for (int k = 0; k < pad; ++k) WriteInvoiceLine(s, Blanks(6));

    if (T == 0 && !zeroGstMsg) {
        if (levyOn && !opt.OptNoSupplyNote) {
            NPage(s, run, 1);
            WriteInvoiceLine(s, "#10" + shared::TaxNote(cfg, T));
        }
    } else {
        if (opt.OptNoSupplyNote) {
            NPage(s, run, 1);
        } else {
            NPage(s, run, 2);
            WriteInvoiceLine(s, "#10" + shared::TaxNote(cfg, T));
        }
        WriteInvoiceLine(s, "#10 Nett Sales Total (including adjustments) includes G.S.T. of $" +
                                shared::Trim(FormatMoney(T, 9)));
    }
    if (levyTotal) {
        NPage(s, run, 1);
        // One rate, that of PeriodTo, covers the whole period's litres: a rate of 2 on 500 litres
        // gives 10.00.
        const double rate = shared::GetLevyRate(c, s.PeriodTo);
        WriteInvoiceLine(
            s, LevyTotalLine("#10", run.LevyLitresTotal, rate * run.LevyLitresTotal / 100));
    }
    if (opt.OptTaxableInfo) {
        NPage(s, run, 2);
        // Taxable sales are taken from the tax total at the fixed rate: 10 x T, with tax 11 x T.
        const double A = K + S;
        WriteInvoiceLine(s, "#10 Taxable Sales (inc Adjustments & excl Levy) $" +
                                shared::LTrim(FormatMoney(11 * T - T, 9)) + "  GST $" +
                                shared::LTrim(FormatMoney(T, 9)) + " Total $" +
                                shared::LTrim(FormatMoney(11 * T, 9)));
        // What remains of all sales and adjustments after the taxable total: with S 100, K 10, T 5
        // and no adjustment, 115 - 55 = 60.00.
        WriteInvoiceLine(
            s, "#10 Non taxable Sales  (inc Adjustments)  $" +
                   shared::Trim(
                       FormatMoney(s.Figs.PeriodAdj + (T + A - s.Figs.PeriodAdjGst) - 11 * T, 10)));
    }
    WriteInvoiceLine(s, Blanks(79));
    // Sales and cartage with their own tax only: S 100, K 10 and T 7, of which 2 is adjustment
    // tax, give 115.
    double nett = S + K + T - s.Figs.PeriodAdjGst;
    InvFooter(s, run, nett);
}

}  // namespace vezo
