// The shared mechanics of the invoice bodies: the shared tally passes as the run prices them, the
// product and credit lines of the four styles and the totals block.
// Reads product (slot 2), prdprice (3), invprod (4, tag CCODE) and credit (8, tag CUST); writes
// file 1 (report 1).
#include "vezo/invoices/InvoiceBody.h"

#include <algorithm>

#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvFooter.h"
#include "vezo/invoices/InvHeader.h"
#include "vezo/invoices/NPage.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace ct = shared::schema::customer;
namespace pr = shared::schema::product;
using shared::FieldAt;
using shared::FormatMoney;
using shared::IntPadLeft;
using shared::invoice::PassSums;
using shared::invoice::TallyPass;
using shared::invoice::TallyPeriod;

namespace {

// A negative count gives an empty string. Cast to size_t without the clamp, -1 would become a huge
// length and the string constructor would throw.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

std::string Num(long v, int width) {
    return IntPadLeft(std::to_string(v), width);
}

// The row is not padded, so a position prefix grows with it: row 9 gives "~9 1" and row 10 gives
// "~10 1".
std::string Row(int lineCount) {
    return std::to_string(lineCount);
}

// The product's description made fit for an invoice line (ProdRec's record in RecStr).
std::string Description(State& s, const std::string& prodCode, std::string* group = nullptr) {
    shared::SeekRecord(s.core, prodCode, kProductSlot);
    // rec refers to RecStr itself, not to a copy, so both fields are taken here before another
    // seek can replace the record.
    const std::string& rec = s.core.RecStr;
    if (group) *group = FieldAt(rec, pr::GROUP);
    return inv::Stored(FieldAt(rec, pr::DESCRIPTN), 25);
}

bool Excluded(const InvoiceOptions& opt, const std::string& group) {
    // Only the first four characters of an entry count, so "AB12 Cheese" leaves out group "AB12".
    // The group itself is not cut, so one longer than four characters cannot match, and an empty
    // list leaves out nothing.
    return std::any_of(opt.ExcludedGroups.begin(), opt.ExcludedGroups.end(),
                       [&](const std::string& g) { return g.substr(0, 4) == group; });
}

std::string CreditDate(const TallyItem& item, std::size_t position, bool shortForm) {
    // Positions count from 0, so position 149 still shows its date and 150 is blank. The blanks
    // are as wide as the date they replace, which keeps the columns after it in place.
    if (position >= kDatedCredits) return Blanks(shortForm ? 8 : 10);
    return CreditDateText(item.DelivDate, shortForm);
}

}  // namespace

std::string InvoiceDescription(State& s, const std::string& prodCode, std::string* group) {
    return Description(s, prodCode, group);
}

bool GroupExcluded(const InvoiceOptions& opt, const std::string& group) {
    return Excluded(opt, group);
}

// Taxable and NonTaxable stay untouched here because the tally passes already move them through
// PassSums; adding them again would count them twice.
void BodyTotals::Add(const TallyItem& item) {
    Sales += item.Amount;
    Discount += item.Discount;
    Tax += item.Tax;
}

// Mirrors Add on the same three sums. Taxable and NonTaxable are again left to the pass, so a sum
// added to one of these two methods belongs in the other as well.
void BodyTotals::Subtract(const TallyItem& item) {
    Sales -= item.Amount;
    Discount -= item.Discount;
    Tax -= item.Tax;
}

bool IncorporatesDiscount(const InvoiceRun& run) {
    return run.Opt.OptIncorporateDiscount || run.CustIncDisc != 0;
}

namespace {

// The program's pricing of stored lines; without the mid-week check a sales line's week is
// priced once, on its first day, and each of its days at that price.
class BodyPricing : public LinePricing {
  public:
    BodyPricing(State& s, bool weekOnce) : LinePricing(s), s_(s), weekOnce_(weekOnce) {}
    // A new line can carry another product or other terms, so the price kept from the line before
    // is dropped and the next PriceDay looks it up again.
    void LoadLineTerms(std::string_view line) override {
        LinePricing::LoadLineTerms(line);
        priced_ = false;
    }
    // Dropping the kept price here makes a credit look up a price on its own date even when sales
    // lines are priced once a week.
    void LoadCreditTerms(std::string_view credit) override {
        LinePricing::LoadCreditTerms(credit);
        priced_ = false;
    }
    shared::SaleAmounts PriceDay(std::string_view prodCode, std::string_view ymd,
                                 long qty) override {
        // With weekOnce_ set, the first day looks up the price and sets priced_, and the later
        // days of the line reuse it: seven days make one lookup. Without it priced_ stays false,
        // so the same seven days make seven lookups, each with its own date.
        if (!priced_) GetPrice(s_, prodCode, ymd, kPriceSlot);
        priced_ = weekOnce_;
        return CalcSaleAmounts(s_, qty);
    }

  private:
    State& s_;
    bool weekOnce_;
    bool priced_ = false;
};

}  // namespace

// Builds the pricing and the period anew for each call, lets f run one pass, and carries the sums
// in and out. SalesPass and CreditsPass both go through here, so they share the same period,
// discount and pricing rules.
void WithTallyPass(State& s, InvoiceRun& run, BodyTotals& t,
                   const std::function<void(TallyPass&, PassSums&)>& f) {
    BodyPricing pricing(s, !run.Opt.OptMidWeekPriceCheck);
    TallyPeriod period;
    period.Cust = FieldAt(s.CustRec, ct::CODE);
    period.From = s.PeriodFrom;
    period.To = s.PeriodTo;
    period.IncorporateDiscount = IncorporatesDiscount(run);
    period.DayByDay = run.Opt.OptMidWeekPriceCheck;
    TallyPass pass(s.core, pricing, s.Pricing, std::move(period));
    // The sums start from the current totals, not from zero, so a credits pass continues where the
    // sales pass ended. They are copies: whatever f wrote directly to these four fields of t and
    // run would be overwritten by the copy back below. The initializer is positional and follows
    // the field order of PassSums.
    PassSums sums{t.Taxable, t.NonTaxable, run.LevyLitresTotal, run.LevyValueTotal};
    f(pass, sums);
    t.Taxable = sums.Taxable;
    t.NonTaxable = sums.NonTaxable;
    run.LevyLitresTotal = sums.LevyLitres;
    run.LevyValueTotal = sums.LevyValue;
}

void SalesPass(State& s, InvoiceRun& run, ProductTally& tally, BodyTotals& t) {
    WithTallyPass(s, run, t,
                  [&](TallyPass& pass, PassSums& sums) { pass.SalesPass(tally, sums); });
}

void CreditsPass(State& s, InvoiceRun& run, ProductTally& tally, BodyTotals& t) {
    WithTallyPass(s, run, t, [&](TallyPass& pass, PassSums& sums) {
        // The limit is the one CreditDate tests when the lines are printed; the two must stay
        // equal, or positions would print without a date that was kept, or ask for one that was
        // not.
        pass.CreditsPass(tally, sums, kDatedCredits);
    });
}

void LoadUnitPrice(State& s, const TallyItem& item) {
    // The special price has to be in place before GetUnitPrice runs, or the unit price would be
    // worked out with the one left by the item before.
    s.Pricing.SpecialPrice = item.SpecialPrice;
    GetUnitPrice(s, item.ProdCode, kPriceSlot);
}

// Relies on LoadUnitPrice having just run for the same item, because ProdRec is read as it stands.
// The average includes tax: an Amount of 90 and a Tax of 13.50 over 9 units give 11.50. A total of
// 0 gives 0 in place of a division by zero.
UnitPriceFacts WeeklyUnitFacts(const State& s, const TallyItem& item) {
    const std::int32_t total = item.TotalQty();
    return shared::invoice::UnitPriceFactsOf(s.cfg, s.CustRec, s.ProdRec,
                                             total == 0 ? 0 : (item.Amount + item.Tax) / total);
}

std::string DayColumns(const TallyItem& item, int lead) {
    std::string out;
    // Days are indexed 1 to 7, and element 0 is not read. A day without quantity takes the same
    // lead + 4 blanks as a filled one, so the columns line up: a lead of 3 makes 49 characters for
    // the week, a lead of 1 makes 35.
    for (std::size_t d = 1; d <= 7; ++d)
        out += item.DayQty[d] != 0 ? Blanks(lead) + Num(item.DayQty[d], 4) : Blanks(lead + 4);
    return out;
}

std::string QtyValueColumns(const TallyItem& item, bool noPrices) {
    const std::string total = Num(item.TotalQty(), 6);
    if (noPrices) return total;
    // The value shown includes tax but not the discount, which the totals block takes off on a
    // line of its own.
    return total + FormatMoney(item.Amount + item.Tax, 9) + shared::TaxMark(item.Tax);
}

// unitPrice is used by the plain and graphic styles alone. The position style works out its own
// average and the plain form shows no unit price, which is why ProductLines hands those two
// blanks. The plain text and position styles also cut the description to 20 characters to make
// room for the columns.
std::string ProductLine(InvoiceStyle style, const std::string& desc, const std::string& unitPrice,
                        const TallyItem& item, bool noPrices, int row) {
    const double money = item.Amount + item.Tax;
    switch (style) {
        case InvoiceStyle::PlainText:
            return " " + desc.substr(0, 20) + unitPrice + DayColumns(item, 3) +
                   QtyValueColumns(item, noPrices);
        case InvoiceStyle::Graphic:
            return " " + desc + " " + unitPrice + DayColumns(item, 3) +
                   QtyValueColumns(item, noPrices);
        case InvoiceStyle::FormPosition: {
            // The average is taken with tax and kept as decimal text for FormatDec4. The test for
            // 0 guards the division, since this function can be called without the skip that
            // ProductLines makes.
            const std::string average =
                shared::DecimalText(item.TotalQty() == 0 ? 0 : money / item.TotalQty());
            return "~" + Row(row) + " 1" + " " + desc.substr(0, 20) +
                   shared::FormatDec4(average, 8) + DayColumns(item, 1) +
                   QtyValueColumns(item, false);
        }
        case InvoiceStyle::FormPlain:
            // This style has no discount column, so the discount comes off the line itself: Amount
            // 100, Tax 15 and Discount 5 show 110.
            return " " + desc + "   " + Num(item.TotalQty(), 6) + Blanks(12) +
                   FormatMoney(money - item.Discount, 10);
    }
    return "";
}

std::string CreditHeading(InvoiceStyle style, int lineCount) {
    switch (style) {
        case InvoiceStyle::PlainText:
            return Blanks(4) + "Credits" + Blanks(20) + "Qty   Deliv Date";
        case InvoiceStyle::Graphic:
            return "~b Credits" + Blanks(19) + "Del Date";
        case InvoiceStyle::FormPosition:
            // The caller has already counted two rows, one for the heading and one for the first
            // credit, so the heading belongs one row above lineCount. With a count of 12 it goes
            // to row 11 and the credit to row 12.
            return "~" + Row(lineCount - 1) + " 4" + "Credits" + Blanks(20) + "Qty   Deliv Date";
        case InvoiceStyle::FormPlain:
            return " Credits" + Blanks(20) + "Qty ";
    }
    return "";
}

std::string CreditLine(InvoiceStyle style, const std::string& desc, const TallyItem& item,
                       std::size_t position, bool textGraphic, int row) {
    const double money = item.Amount + item.Tax;
    const std::string mark = shared::TaxMark(item.Tax);
    // Both layouts are built before the style is looked at, because the position style can carry
    // either. This one has the ten-character date and shows the money as a positive amount.
    const std::string text = Blanks(4) + desc + Num(item.CreditQty, 5) + "   " +
                             CreditDate(item, position, false) + Blanks(25) +
                             FormatMoney(money, 8) + mark;
    // The graphic layout has the eight-character date and turns the sign, so a credit of 23 is
    // shown as -23.
    const std::string graphic = " " + desc + " " + CreditDate(item, position, true) + Blanks(50) +
                                Num(item.CreditQty, 5) + FormatMoney(-money, 9) + mark;
    switch (style) {
        case InvoiceStyle::PlainText:
            return text;
        case InvoiceStyle::Graphic:
            return graphic;
        case InvoiceStyle::FormPosition:
            return "~" + Row(row) + " 1" + (textGraphic ? graphic : text);
        case InvoiceStyle::FormPlain:
            return " " + desc + "   " + Num(item.CreditQty, 6) + Blanks(12) +
                   FormatMoney(item.Amount - item.Discount + item.Tax, 10);
    }
    return "";
}

void ProductLines(State& s, InvoiceRun& run, const ProductTally& tally, BodyTotals& t) {
    const InvoiceStyle style = StyleOf(s.cfg, run.Opt);
    const bool textStyle = style == InvoiceStyle::PlainText || style == InvoiceStyle::Graphic;
    for (const TallyItem& item : tally.Items()) {
        // An item with a total of 0 takes no room on the page, and its money is not added to the
        // totals either.
        if (item.TotalQty() == 0) continue;
        // Room is made before the line is built, since the page step can change LineCount and the
        // position style prints that count as its row.
        NPage(s, run, 1);
        LoadUnitPrice(s, item);
        std::string group;
        const std::string desc = Description(s, item.ProdCode, &group);
        const bool excluded = textStyle && Excluded(run.Opt, group);
        std::string unitPrice = Blanks(8);
        if (textStyle && !run.Opt.OptNoPrices) unitPrice = UnitPriceText(WeeklyUnitFacts(s, item));
        if (!excluded)
            WriteInvoiceLine(
                s, ProductLine(style, desc, unitPrice, item, run.Opt.OptNoPrices, run.LineCount));
        // An excluded group is kept off the page only; its money still counts, so the totals can
        // be higher than the sum of the printed lines.
        t.Add(item);
    }
}

void CreditLines(State& s, InvoiceRun& run, const ProductTally& tally, BodyTotals& t) {
    CreditLines(s, run, tally, t, StyleOf(s.cfg, run.Opt));
}

void CreditLines(State& s, InvoiceRun& run, const ProductTally& tally, BodyTotals& t,
                 InvoiceStyle style) {
    const bool textGraphic = s.cfg.Config2.NewInvoiceFormat() == "1";
    // The lambda holds run by reference, so LineCount is read when each line is built, after
    // WriteCredits has made room for it. A count copied here would put every credit on the same
    // row.
    WriteCredits(s, run, tally.Items(), t, style,
                 [&](const std::string& desc, const TallyItem& item, std::size_t p) {
                     return CreditLine(style, desc, item, p, textGraphic, run.LineCount);
                 });
}

void WriteCredits(
    State& s, InvoiceRun& run, const std::vector<TallyItem>& items, BodyTotals& t,
    InvoiceStyle style,
    const std::function<std::string(const std::string&, const TallyItem&, std::size_t)>& line) {
    // With no items nothing is written, not even the heading. The first item asks for two rows at
    // once so that the heading and the first credit are counted together; each later item asks for
    // one.
    for (std::size_t p = 0; p < items.size(); ++p) {
        const TallyItem& item = items[p];
        if (p == 0) {
            NPage(s, run, 2);
            WriteInvoiceLine(s, CreditHeading(style, run.LineCount));
        } else {
            NPage(s, run, 1);
        }
        WriteInvoiceLine(s, line(Description(s, item.ProdCode), item, p));
        t.Subtract(item);
    }
}

void BodyFooter(State& s, InvoiceRun& run, const BodyTotals& t) {
    // The discount is held as a positive sum and comes off here, and the period's penalty interest
    // goes on: Sales 100, Discount 5, Tax 15 and interest 2 make 112.
    double total = t.Sales - t.Discount + t.Tax + s.Figs.PeriodPIR;
    InvFooter(s, run, total);
}

// The count has to follow the conditions under which TotalsBlock writes its lines. Example: a
// discount (1), tax (2) and the levy total (1) reserve 4 lines, and leaving out the supply note
// brings that to 3. Off the standard page the result is 0.
int TotalsReserve(const TotalsFacts& f) {
    int n = 0;
    bool supplyNote = false;
    if (f.StandardPage) {
        if (f.T.Discount != 0) n += 1;
        if (f.ZeroGstMsg || f.T.Tax != 0) {
            n += 2;
            supplyNote = true;
        } else if (f.LevyOn) {
            n += 1;
            supplyNote = true;
        }
        if (f.ShowLevyTotal) n += 1;
        if (f.TaxableInfo) n += 2;
        if (f.CustPirFlag != 0) n += 4;
    }
    if (f.NoSupplyNote && supplyNote) n -= 1;
    return n;
}

TotalsFacts TotalsFactsOf(const State& s, const InvoiceRun& run, const BodyTotals& t,
                          InvoiceStyle style, bool standardPage) {
    const shared::ConfigRecords& cfg = s.cfg;
    TotalsFacts f;
    f.Style = style;
    f.StandardPage = standardPage;
    f.NoSupplyNote = run.Opt.OptNoSupplyNote;
    f.TaxableInfo = run.Opt.OptTaxableInfo;
    // A configuration flag counts as on only when it is exactly "1"; a blank or other value leaves
    // it off.
    f.ShowSubTotal = cfg.Config1.ShowSubTotal() == "1";
    f.ZeroGstMsg = cfg.Config2.ZeroGstMsg() == "1";
    f.LevyOn = cfg.Config2.LevyOn() == "1";
    f.ShowLevyTotal = cfg.Config2.ShowLevyTotal() == "1";
    f.CustPirFlag = run.CustPirFlag;
    // The money is copied, so the facts do not follow later changes to t.
    f.T = t;
    return f;
}

int PadToFoot(State& s, InvoiceRun& run, int reserve) {
    // With 60 lines on a page, 40 used and 3 reserved, 17 remain to be padded, which puts the
    // block on the last 3 lines.
    int pad = run.PageLines - run.LineCount - reserve;
    if (pad >= 0) {
        NPage(s, run, pad);
        return pad;
    }
    // The block does not fit, so its whole reserve is requested first. LineCount is read again
    // afterwards, because the padding must be measured from the new position.
    NPage(s, run, reserve);
    pad = run.PageLines - run.LineCount - reserve;
    NPage(s, run, pad);
    // The reserve was already counted by the first NPage, yet nothing has been written for it, so
    // it is included in the blank lines the caller must write.
    return reserve + pad;
}

std::string LevyTotalLine(const std::string& prefix, double litres, double value) {
    return prefix + " Total includes " + shared::LTrim(FormatMoney(litres, 10)) +
           " Litres  of Leviable products with Levy value of $" +
           shared::LTrim(FormatMoney(value, 10)) + ".";
}

// Returns exactly two lines, the number TotalsReserve counts for TaxableInfo. Taxable 200 with Tax
// 30 shows a total of 230; the levy value is added to the second line, so NonTaxable 50 and a levy
// of 4 show 54.
std::vector<std::string> TaxableLines(const std::string& prefix, const BodyTotals& t,
                                      double levyValue) {
    return {prefix + " Taxable Sales (excl Adjustments) $" +
                shared::LTrim(FormatMoney(t.Taxable, 9)) + "  GST $" +
                shared::LTrim(FormatMoney(t.Tax, 9)) + " Total $" +
                shared::LTrim(FormatMoney(t.Taxable + t.Tax, 9)),
            prefix + " Non taxable Sales  (excl Adjustments)  $" +
                shared::Trim(FormatMoney(t.NonTaxable + levyValue, 10))};
}

std::string NettTaxLine(const std::string& prefix, double tax, double adjGst) {
    // The bracketed part appears only when there is adjustment tax, negative amounts included; at
    // 0 the sentence ends after the tax.
    const std::string adj =
        adjGst != 0 ? "  (Adjustment Tax = $" + shared::Trim(FormatMoney(adjGst, 8)) + ")" : "";
    return prefix + " Nett Sales Total (excl adjustments) includes " + "G.S.T. " + " of $" +
           shared::Trim(FormatMoney(tax, 9)) + adj;
}

void TotalsBlock(State& s, InvoiceRun& run, const BodyTotals& t) {
    TotalsBlock(s, run, t, StyleOf(s.cfg, run.Opt), run.Opt.LayoutStandardPage());
}

void TotalsBlock(State& s, InvoiceRun& run, const BodyTotals& t, InvoiceStyle style,
                 bool standardPage) {
    const shared::ConfigRecords& cfg = s.cfg;
    const TotalsFacts f = TotalsFactsOf(s, run, t, style, standardPage);
    // The discount is not taken off here, as it follows below the sub total as a separate line.
    const double gross = t.Sales + t.Tax;

    if (f.ShowSubTotal && f.StandardPage) {
        NPage(s, run, 2);
        switch (style) {
            case InvoiceStyle::PlainText:
                WriteInvoiceLine(s, Blanks(84) + std::string(9, '-'));
                WriteInvoiceLine(s, " SUB TOTAL " + Blanks(72) + FormatMoney(gross, 10));
                break;
            case InvoiceStyle::Graphic:
                WriteInvoiceLine(s, Blanks(90) + std::string(9, '_'));
                WriteInvoiceLine(s, " SUB TOTAL " + Blanks(79) + FormatMoney(gross, 9));
                break;
            case InvoiceStyle::FormPosition:
                // The two rows have just been counted by NPage(2), so the rule goes on the row
                // before LineCount and the amount on LineCount itself.
                WriteInvoiceLine(s, "~" + Row(run.LineCount - 1) + "70" + std::string(9, '-'));
                WriteInvoiceLine(s, "~" + Row(run.LineCount) + " 1 SUB TOTAL " + Blanks(58) +
                                        FormatMoney(gross, 10));
                break;
            case InvoiceStyle::FormPlain:
                break;
        }
    }

    const int n = TotalsReserve(f);
    const int pad = PadToFoot(s, run, n);
    // Lines of the position style name their own row, so the padding is counted but not written;
    // the other styles reach the foot of the page only through real blank lines.
    if (style != InvoiceStyle::FormPosition)
        for (int k = 0; k < pad; ++k) WriteInvoiceLine(s, Blanks(6));

    // This is the test TotalsReserve uses for its two tax lines. If one changes without the other,
    // the block no longer fits the room kept for it.
    const bool taxLines = f.ZeroGstMsg || t.Tax != 0;
    if (style == InvoiceStyle::PlainText || style == InvoiceStyle::Graphic) {
        const bool graphic = style == InvoiceStyle::Graphic;
        const std::string taxPrefix = graphic ? "#10" : "~ 5 ";
        const std::string infoPrefix = graphic ? "#10" : "";
        if (t.Discount != 0)
            WriteInvoiceLine(
                s, graphic ? " Subtract Discount" + Blanks(72) + FormatMoney(-t.Discount, 9)
                           : " Subtract Discount" + Blanks(65) + FormatMoney(t.Discount, 10));
        if (taxLines) {
            if (!f.NoSupplyNote) WriteInvoiceLine(s, taxPrefix + shared::TaxNote(cfg, t.Tax));
            WriteInvoiceLine(s, NettTaxLine(taxPrefix, t.Tax, s.Figs.PeriodAdjGst));
        } else if (f.LevyOn && !f.NoSupplyNote) {
            // With no tax lines to print, the levy setting alone still calls for the note, which
            // is the single line reserved in that case.
            WriteInvoiceLine(s, taxPrefix + shared::TaxNote(cfg, t.Tax));
        }
        if (f.ShowLevyTotal)
            WriteInvoiceLine(s, LevyTotalLine(infoPrefix, run.LevyLitresTotal, run.LevyValueTotal));
        if (f.TaxableInfo)
            for (const std::string& line : TaxableLines(infoPrefix, t, run.LevyValueTotal))
                WriteInvoiceLine(s, line);
        if (f.CustPirFlag != 0) DoPIRcust(s, run);
        WriteInvoiceLine(s, Blanks(79));
    } else if (style == InvoiceStyle::FormPosition) {
        int k = n;
        if (t.Discount != 0) {
            k = 47 - n;
            NPage(s, run, 1);
            WriteInvoiceLine(s, "~" + std::to_string(k) + " 1 Discount" + Blanks(k + 60) +
                                    FormatMoney(t.Discount, 10));
        }
        if (taxLines) {
            // The note and the tax line have fixed rows, 45 and 46. Leaving out the note means
            // only one row is counted, while the tax line keeps row 46.
            if (f.NoSupplyNote) {
                NPage(s, run, 1);
            } else {
                NPage(s, run, 2);
                WriteInvoiceLine(s, "~45 1 " + shared::TaxNote(cfg, t.Tax));
            }
            WriteInvoiceLine(s, "~46 1 " + std::string("G.S.T. ") + "  (*) of" + Blanks(k + 50) +
                                    FormatMoney(t.Tax, 10));
        } else if (f.LevyOn && !f.NoSupplyNote) {
            NPage(s, run, 1);
            WriteInvoiceLine(s, "~46 1 " + shared::TaxNote(cfg, t.Tax));
        }
    }
}

}  // namespace vezo
