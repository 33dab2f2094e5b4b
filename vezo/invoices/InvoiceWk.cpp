// The weekly invoice body and the weekly mechanics: the sales pass in runs of one product, the
// credits in runs, the lines of the three styles, the order and docket numbers and the totals
// block. Reads product (slot 2), prdprice (3), invprod (4), credit (8), ordernum (17) and
// docketno (18); writes file 1.
#include "vezo/invoices/InvoiceWk.h"

#include <algorithm>

#include "shared/invoices/InvoiceLines.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/RecordFields.h"
#include "shared/schema/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvFooter.h"
#include "vezo/invoices/InvHeader.h"
#include "vezo/invoices/InvoiceWk2.h"
#include "vezo/invoices/NPage.h"

namespace vezo {

namespace ct = shared::schema::customer;
using shared::FieldAt;
using shared::FormatMoney;

namespace {

constexpr int kOrderSlot = 17, kDocketSlot = 18;

// A negative count gives an empty string; without the clamp the cast to size_t would turn -1 into
// a huge length and the constructor would throw.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

std::string Num(long v, int width) {
    return shared::IntPadLeft(std::to_string(v), width);
}

}  // namespace

// The form setting is tested first, so it wins even when NewInvoiceFormat is "1" as well;
// InvoiceWk therefore reads NewInvoiceFormat again to lay out the credits of a form.
InvoiceStyle WeeklyStyle(const shared::ConfigRecords& cfg) {
    if (shared::ToInt(cfg.Config1.UseInvoiceForms()) == 1) return InvoiceStyle::FormPosition;
    return cfg.Config2.NewInvoiceFormat() == "1" ? InvoiceStyle::Graphic : InvoiceStyle::PlainText;
}

void WeeklySalesPass(State& s, InvoiceRun& run, BodyTotals& t,
                     const std::function<void(const TallyItem&)>& line) {
    WithTallyPass(s, run, t, [&](shared::invoice::TallyPass& pass,
                                 shared::invoice::PassSums& sums) { pass.SalesRuns(sums, line); });
}

// The pass object is only handed to the callback, so its runs are carried out through the captured
// vector.
std::vector<TallyItem> WeeklyCredits(State& s, InvoiceRun& run, BodyTotals& t) {
    std::vector<TallyItem> out;
    WithTallyPass(s, run, t, [&](shared::invoice::TallyPass& pass,
                                 shared::invoice::PassSums& sums) { out = pass.CreditRuns(sums); });
    return out;
}

// The price is loaded before the option is tested, so hiding prices changes only the text of the
// column, not the load.
std::string WeeklyUnitColumn(State& s, const InvoiceRun& run, const TallyItem& item) {
    LoadUnitPrice(s, item);
    return run.Opt.OptNoPrices ? Blanks(8) : WeeklyUnitPrice(WeeklyUnitFacts(s, item));
}

// The description is cut to 20 but not padded, so a shorter one would pull every later column to
// the left. The widths are 1 + 20 + 8 + 35 for the days + 6 + 8 + 1 for the tax mark = 79.
std::string WeeklyPositionLine(const std::string& desc, const std::string& unitPrice,
                               const TallyItem& item) {
    return " " + desc.substr(0, 20) + unitPrice + DayColumns(item, 1) + Num(item.TotalQty(), 6) +
           FormatMoney(item.Amount + item.Tax, 8) + shared::TaxMark(item.Tax);
}

// The columns hold only with a description of 25 characters: 4 + 25 + 5 + 3 + 10 for the date + 23
// + 8 + 1 = 79.
std::string WeeklyCreditText(const std::string& desc, const TallyItem& item) {
    return Blanks(4) + desc + Num(item.CreditQty, 5) + "   " +
           CreditDateText(item.DelivDate, false) + Blanks(23) +
           FormatMoney(item.Amount + item.Tax, 8) + shared::TaxMark(item.Tax);
}

std::string WeeklyCreditGraphic(const std::string& desc, const TallyItem& item, int gap) {
    return shared::invoice::WeeklyCreditGraphic(desc, item.CreditQty, item.Amount, item.Tax,
                                                item.DelivDate, gap);
}

std::vector<std::string> PeriodOrderNumbers(State& s, std::string_view keyTail) {
    namespace on = shared::schema::ordernum;
    return shared::invoice::PeriodNumbers(s.core, kOrderSlot, on::CODE, on::DATE, on::ORDERNO,
                                          FieldAt(s.CustRec, ct::CODE), s.PeriodFrom, s.PeriodTo,
                                          keyTail);
}

std::vector<std::string> PeriodDocketNumbers(State& s, std::string_view keyTail) {
    namespace dn = shared::schema::docketno;
    return shared::invoice::PeriodNumbers(s.core, kDocketSlot, dn::CODE, dn::DATE, dn::DOCKET,
                                          FieldAt(s.CustRec, ct::CODE), s.PeriodFrom, s.PeriodTo,
                                          keyTail);
}

void WeeklyNumberLines(State& s, InvoiceRun& run, std::string_view keyTail) {
    std::vector<std::string> lines;
    if (run.Opt.OptOrderNumbers)
        lines.push_back(NumbersLine("# 4Order Nos: ", PeriodOrderNumbers(s, keyTail)));
    if (run.Opt.OptDocketNumbers && s.cfg.Config3.DocketNoEntry() == "1")
        lines.push_back(NumbersLine("# 4Docket Nos: ", PeriodDocketNumbers(s, keyTail)));
    for (const std::string& line : lines) {
        // Skipping before NPage keeps a customer without numbers from taking a line of the page.
        if (line.empty()) continue;
        NPage(s, run, 1);
        WriteInvoiceLine(s, line);
    }
}

// Counts the lines to keep free at the foot; WeeklyTotals pads with the result, so a line added
// there needs its count here. The levy counts only when no tax lines are due. A discount, tax, a
// shown supply note and the taxable lines give 1 + 2 + 2 + 2 = 7.
int WeeklyReserve(const TotalsFacts& f) {
    int n = f.T.Discount != 0 ? 1 : 0;
    if (f.ZeroGstMsg || f.T.Tax != 0)
        n += 2;
    else if (f.LevyOn)
        n += 1;
    if (f.ShowLevyTotal) n += 1;
    if (f.TaxableInfo) n += 2;
    if (!f.NoSupplyNote) n += 2;
    if (f.CustPirFlag != 0) n += 4;
    return n;
}

void WeeklySubTotal(State& s, InvoiceRun& run, const BodyTotals& t, InvoiceStyle style,
                    bool linked) {
    if (s.cfg.Config1.ShowSubTotal() != "1") return;
    // The discount is not taken off here; it follows as a line of its own in the totals block.
    const double gross = t.Sales + t.Tax;
    auto write = [&](const std::string& line) { WriteInvoiceLine(s, line); };
    // Both lines are asked for at once so that a page break cannot part the rule from its amount.
    NPage(s, run, 2);
    if (style == InvoiceStyle::PlainText) {
        // The rule ends in the same column as the amount: 84 + 9 = 93 and 11 + 72 + 10 = 93. The
        // graphic pair ends at 99, or at 109 when linked, so both numbers of a pair must change
        // together.
        write(Blanks(84) + std::string(9, '-'));
        write(" SUB TOTAL " + Blanks(72) + FormatMoney(gross, 10));
    } else if (style == InvoiceStyle::FormPosition) {
        // LineCount is the row of the second line, so the rule takes the row before it: at 30 the
        // codes begin "~29" and "~30".
        write("~" + std::to_string(run.LineCount - 1) + "70" + std::string(9, '-'));
        write("~" + std::to_string(run.LineCount) + " 1 SUB TOTAL " + Blanks(56) +
              FormatMoney(gross, 10));
    } else {
        write(Blanks(linked ? 100 : 90) + std::string(9, '_'));
        write(" SUB TOTAL " + Blanks(linked ? 89 : 79) + FormatMoney(gross, 9));
    }
}

void WeeklyTotals(State& s, InvoiceRun& run, const BodyTotals& t, InvoiceStyle style, bool linked) {
    const shared::ConfigRecords& cfg = s.cfg;
    const TotalsFacts f = TotalsFactsOf(s, run, t, style, true);
    auto write = [&](const std::string& line) { WriteInvoiceLine(s, line); };

    const int n = linked ? TotalsReserve(f) : WeeklyReserve(f);
    // This runs for the form too, although only the other two styles write the blank lines it
    // returns.
    const int pad = PadToFoot(s, run, n);

    const bool taxLines = f.ZeroGstMsg || t.Tax != 0;
    if (style == InvoiceStyle::FormPosition) {
        if (t.Discount != 0) {
            NPage(s, run, 1);
            // The row is counted up from the foot by the reserve, above the fixed rows 45 and 46:
            // a discount, tax and a shown note give n = 5 and row 42.
            write("~" + std::to_string(47 - n) + " 1 Subtract Discount" + Blanks(50) +
                  FormatMoney(t.Discount, 10));
        }
        if (taxLines) {
            NPage(s, run, f.NoSupplyNote ? 1 : 2);
            if (!f.NoSupplyNote) write("~45 1" + shared::TaxNote(cfg, t.Tax));
            write("~46 1 Includes " + std::string("G.S.T. ") + Blanks(49) + FormatMoney(t.Tax, 10));
        } else if (f.LevyOn && !f.NoSupplyNote) {
            NPage(s, run, 1);
            write("~46 1" + shared::TaxNote(cfg, t.Tax));
        }
        if (f.ShowLevyTotal) write(LevyTotalLine("", run.LevyLitresTotal, run.LevyValueTotal));
        // Rows of a form carry their own positions, so the blank padding, the taxable lines, the
        // customer PIR block and the closing blank line belong to the other styles only.
        return;
    }

    for (int k = 0; k < pad; ++k) write(Blanks(6));
    const bool graphic = style == InvoiceStyle::Graphic;
    const std::string prefix = graphic ? "#10" : "";
    const std::string notePrefix = graphic ? "#10" : "~ 5 ";
    // The graphic styles print the discount negated and plain text prints it as held: 12.50 shows
    // as -12.50 or 12.50. The widths end the amount in the sub total's column, 99 for graphic and
    // 93 for plain.
    if (t.Discount != 0) {
        if (linked) {
            NPage(s, run, 1);
            write("~b Subtract Discount" + Blanks(82) + FormatMoney(-t.Discount, 9));
        } else {
            write(graphic ? " Subtract Discount" + Blanks(72) + FormatMoney(-t.Discount, 9)
                          : " Subtract Discount" + Blanks(65) + FormatMoney(t.Discount, 10));
        }
    }
    // ZeroGstMsg brings the tax line out even at a tax of 0. The levy branch writes the note
    // alone, and nothing when the note is suppressed.
    if (taxLines) {
        NPage(s, run, f.NoSupplyNote ? 1 : 2);
        if (!f.NoSupplyNote) write(notePrefix + shared::TaxNote(cfg, t.Tax));
        write(NettTaxLine(notePrefix, t.Tax, s.Figs.PeriodAdjGst));
    } else if (f.LevyOn && !f.NoSupplyNote) {
        NPage(s, run, 1);
        write(notePrefix + shared::TaxNote(cfg, t.Tax));
    }
    if (f.ShowLevyTotal) {
        NPage(s, run, 1);
        write(LevyTotalLine(prefix, run.LevyLitresTotal, run.LevyValueTotal));
    }
    if (f.TaxableInfo) {
        NPage(s, run, 2);
        for (const std::string& line : TaxableLines(prefix, t, run.LevyValueTotal)) write(line);
    }
    if (f.CustPirFlag != 0) DoPIRcust(s, run);
    write(Blanks(79));
}

void InvoiceWk(State& s, InvoiceRun& run) {
    // The linked body clears the sort list and the levy totals itself, so nothing needs setting up
    // before this return.
    if (run.LinkedProductLayout != 0) {
        InvoiceWk2(s, run);
        return;
    }
    const InvoiceOptions& opt = run.Opt;
    const InvoiceStyle style = WeeklyStyle(s.cfg);
    const bool positioned = style == InvoiceStyle::FormPosition;
    const bool grouped = opt.OptGroupCodeOrder;
    InvoiceSortList& sorted = run.ProductSortList;
    // The list belongs to the run, not to this call, so lines left from an earlier body would
    // print again without this.
    if (grouped) sorted.Clear();
    run.LevyLitresTotal = 0;
    run.LevyValueTotal = 0;
    s.Rep.CancelFlag = 0;
    BodyTotals t;

    WeeklySalesPass(s, run, t, [&](const TallyItem& item) {
        // NPage comes before the line is built because the text takes LineCount. Grouped lines
        // wait for the loop below, which asks for their space when they are printed.
        if (!grouped) NPage(s, run, 1);
        const std::string unitPrice = WeeklyUnitColumn(s, run, item);
        std::string group;
        const std::string desc = InvoiceDescription(s, item.ProdCode, &group);
        const std::string line =
            positioned ? WeeklyPositionLine(desc, unitPrice, item)
                       : ProductLine(style, desc, unitPrice, item, opt.OptNoPrices, run.LineCount);
        // Excluded groups lose only their printed line, since the item is still added to the
        // totals below. The positioned form does not apply the exclusion.
        if (positioned || !GroupExcluded(opt, group)) {
            if (grouped)
                sorted.AddItem(shared::PadRight(group, 4) + item.ProdCode + line);
            else
                WriteInvoiceLine(
                    s, positioned ? "~" + std::to_string(run.LineCount) + " 1" + line : line);
        }
        t.Add(item);
    });
    if (grouped)
        for (int i = 0; i < sorted.ListCount(); ++i) {
            NPage(s, run, 1);
            WriteInvoiceLine(s, sorted.List(i).substr(8));
        }

    // The credits must be read before the totals block, because they reduce the levy totals that
    // it prints.
    const std::vector<TallyItem> credits = WeeklyCredits(s, run, t);
    const bool textGraphic = s.cfg.Config2.NewInvoiceFormat() == "1";
    WriteCredits(s, run, credits, t, style,
                 [&](const std::string& desc, const TallyItem& item, std::size_t) {
                     const std::string text = textGraphic ? WeeklyCreditGraphic(desc, item, 50)
                                                          : WeeklyCreditText(desc, item);
                     return positioned ? "~" + std::to_string(run.LineCount) + " 1" + text : text;
                 });

    // Both reading passes ran to their end of records; the flag says so to the caller.
    s.Rep.CancelFlag = 1;
    WeeklySubTotal(s, run, t, style, false);
    WeeklyNumberLines(s, run);
    WeeklyTotals(s, run, t, style, false);
    BodyFooter(s, run, t);
}

}  // namespace vezo
