// The sales analysis report's lines for each of its seven kinds: the layout line, the two
// headings, a product's line, the block totals, the group subtotal, the supplier total and the
// shared discount summary's lines; stored names and descriptions pass the report-text step.
// Reads and writes no table.
#include "shared/reports/ReportText.h"
#include "shared/text/TextHelpers.h"
#include "vezo/reports/SaleAnal.h"

namespace vezo::saleanal {

namespace {

// Fields are joined with no separator, so the widths given to M and Q are what keep a line on the
// columns of LayoutLine. Changing one width shifts whatever follows it on that line.
std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
std::string Q(long v, int w) {
    return shared::IntPadLeft(std::to_string(v), w);
}
// The count is cast to an unsigned size, so n must not be negative: -1 would ask for an impossibly
// long string.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Sales, Nett, Tax, Nett + Tax after the quantity: the opening of kinds 2 and 3.
std::string Money4(long qty, double sales, double nett, double tax) {
    return Q(qty, 7) + M(sales, 10) + M(nett, 10) + M(tax, 10) + M(nett + tax, 10);
}

// The volume kinds' fields: litres, base, discounts, nett base, GST, levy and (full) the total.
std::string Volume(double litres, double base, double disc, double tax, double levy, bool full) {
    // Nett base is worked out here from base less discounts. With base 100, discounts 10, GST 9
    // and levy 2, the nett base is 90 and the full line ends with 101.
    std::string out =
        M(litres, 11) + M(base, 11) + M(disc, 11) + M(base - disc, 11) + M(tax, 10) + M(levy, 10);
    if (full) out += M(base - disc + tax + levy, 11);
    return out;
}

// Kind 2's fields of a totals line: the margin percentage only when Nett is not 0.
std::string Margin(const Totals& t) {
    const double nett = t.Nett();
    std::string out = Money4(t.QtySum, t.Sales, nett, t.Tax) + M(t.Cost, 10) + M(nett - t.Cost, 10);
    // Nett 200 with cost 150 gives a margin of 50 and 25 per cent. Being the last field, it can be
    // dropped without disturbing a column; the test also keeps the division from a zero divisor.
    if (nett != 0) out += M((nett - t.Cost) * 100 / nett, 8);
    return out;
}

std::string Levies(const Totals& t) {
    // The slots of Levy are read by position: 1 is the levy amount, 2 the litres, 3 the levy
    // credit and 4 the credited litres, in the order and widths of a kind 3 product line.
    return Money4(t.QtySum, t.Sales, t.Nett(), t.Tax) + M(t.Levy[1], 10) + M(t.Levy[2], 11) +
           M(t.Levy[3], 10) + M(t.Levy[4], 10);
}

std::string PerLitre(const Totals& t) {
    const double nett = t.Nett(), litres = t.Levy[2];
    // Litres take 13 characters although the kind 6 layout gives a 10-wide column at 43. The
    // quantity ends at column 39, so the 3 extra characters bridge the gap.
    std::string out = Q(t.QtySum, 7) + M(litres, 13) + M(t.Sales, 10) + M(nett, 10) +
                      M(t.Cost, 10) + M(nett - t.Cost, 10);
    if (litres != 0) out += M((nett - t.Cost) / litres, 10);
    return out;
}

// Twelve characters of label and 20 blanks make 32, the length of a product line's code and
// description part, so totals start at column 33 like the figures above them.
const std::string kLead = "      Totals" + Blanks(20);

}  // namespace

// After the first five characters come groups of five: a start column in three and a width in two,
// so " 4010" is column 40, width 10. They must agree with the widths in the line builders. Kind
// 1's day fields run from column 33 in steps of 6, as ProductLine writes them. Kind 5's columns
// are those of SharedLine. An unlisted kind gets the margin by day layout.
std::string LayoutLine(int kind) {
    switch (kind) {
        case 1:
            return " 7129  2 4  725 33 6 39 6 45 6 51 6 57 6 63 6 69 6 75 7 8210 92 6 "
                   "98101081011810";
        case 2:
            return " 7118  2 4  725 33 7 4010 5010 6010 7010 8010 9010100 8108 8";
        case 3:
            return " 7132  2 4  725 33 7 4010 5010 6010 7010 8010 90111011011110";
        case 4:
            return " 8110  2 4  725 3311 4411 5511 6611 7710 8710 9711";
        case 5:
            return " 8105  2 4  725 3311 4411 5511 6611 7711 8811 99 3";
        case 6:
            return " 8106  2 4  725 33 7 4310 5310 6310 7310 8310 9310";
        default:
            return " 8 99  2 4  725 33 8 41 8 49 8 57 8 65 8 73 8 81 8 89 9";
    }
}

// For the column kinds this line sits directly above Heading2 and completes its words. In kind 2,
// "Gross" and "Nett" start at columns 44 and 54, exactly over the two "Sales" of the second
// heading.
std::string Heading1(int kind) {
    switch (kind) {
        case 1:
            return Blanks(84) + "Gross(ex)    Credits" + Blanks(15) + "Nett(ex)";
        case 2:
            return Blanks(43) + "Gross     Nett" + Blanks(36) + "Margin";
        case 3:
            return Blanks(43) + "Gross     Nett" + Blanks(45) + "Credit";
        case 4:
            return Blanks(36) + "Volume      Gross" + Blanks(55);
        case 5:
            return "# 5Shared Discount Report    Base, Levy, GST & Discount  all less Credits "
                   "applied.";
        case 6:
            return Blanks(57) + "Gross   Nett";
        default:
            return "# 5Margin by Day.   Excluding GST";
    }
}

// The day names are read from entries 1 to 7; entry 0 is not used. A three-letter name makes 6
// characters in kind 1 and 8 in the margin by day kind, the widths of their day columns, so longer
// names would push the later headings right.
std::string Heading2(int kind, const std::array<std::string, 8>& dayNames) {
    const std::string lead = " Code Description" + Blanks(17);
    std::string out;
    switch (kind) {
        case 1:
            out = lead;
            for (int d = 1; d <= 7; ++d) out += dayNames[static_cast<std::size_t>(d)] + "   ";
            return out + "Total   Sales     Qty    Value   Discount    Sales ";
        case 2:
            return lead +
                   "Total    Sales     Sales       Tax  Nett Inc      Cost    Amount      %   Avg "
                   "Inc";
        case 3:
            return lead +
                   "Total    Sales     Sales       Tax  Nett Inc   Levy Amt  Levy Ltrs  Levy Cr  "
                   "L.Cr Ltrs";
        case 4:
            return lead +
                   "   Litres       Base  Discounts  Nett Base      GST   Levy Amt  Inv Sales ";
        case 5:
            return " Code Customer   " + Blanks(17) +
                   "Base Amt       Levy       GST    Discount    Our Dis  Supp Dis  % ";
        case 6:
            return lead + "Total       Litres      Sales    Sales      Cost    Margin     $/PL";
        default:
            out = lead;
            for (int d = 1; d <= 7; ++d)
                out += "  " + dayNames[static_cast<std::size_t>(d)] + "   ";
            return out + "Total  ";
    }
}

std::string ProductLine(int kind, std::string_view code, std::string_view desc, const Figures& f) {
    // One blank, 4 for the code, a blank, 25 for the description and a blank: 32 characters. The
    // description is cleaned before it is padded, so text lost in cleaning cannot shorten the
    // field.
    std::string out = " " + shared::PadRight(code, 4) + " " +
                      shared::PadRight(shared::ReportText(desc), 25) + " ";
    const double nett = f.Nett();
    switch (kind) {
        case 1:
            for (std::size_t d = 1; d <= 7; ++d) out += Q(f.DayQty[d], 6);
            return out + Q(f.QtyTotal, 7) + M(f.Sales, 10) + Q(f.CreditQty, 6) + M(f.Credits, 10) +
                   M(f.DiscSum, 10) + M(nett, 10);
        case 2:
            out += Money4(f.QtyTotal, f.Sales, nett, f.Tax) + M(f.Cost, 10) + M(nett - f.Cost, 10);
            // Blanks stand in for a missing percentage here, unlike in Margin, because the average
            // price follows and must stay in its own column.
            out += nett != 0 ? M((nett - f.Cost) * 100 / nett, 8) : Blanks(8);
            // Average price with tax for one unit: nett 200 and tax 20 over 40 units give 5.50. A
            // product whose quantity nets to 0 has no average, and nothing follows it to align.
            if (f.QtyTotal != 0) out += M((nett + f.Tax) / static_cast<double>(f.QtyTotal), 8);
            return out;
        case 3:
            return out + Money4(f.QtyTotal, f.Sales, nett, f.Tax) + M(f.Levy, 10) +
                   M(f.LitreSum, 11) + M(f.LevyCredit, 10) + M(f.LevyCreditLitres, 10);
        case 4:
        case 5:
            // Kind 5 leaves out the closing total that kind 4 prints.
            return out + Volume(f.LitreSum, f.Base, f.DiscSum, f.Tax, f.Levy, kind == 4);
        case 6:
            out += Q(f.QtyTotal, 7) + M(f.LitreSum, 13) + M(f.Sales, 10) + M(nett, 10) +
                   M(f.Cost, 10) + M(nett - f.Cost, 10);
            // Stricter than PerLitre, which asks just for litres other than 0: a product with
            // credits above its sales shows no margin per litre.
            out += nett > 0 && f.LitreSum > 0 ? M((nett - f.Cost) / f.LitreSum, 10) : Blanks(8);
            return out;
        default: {
            double sum = 0;
            for (std::size_t d = 1; d <= 7; ++d) {
                out += M(f.DayMargin[d], 8);
                // The week's margin is added up from the unformatted day values, so it can differ
                // by a cent from the sum of the printed ones.
                sum += f.DayMargin[d];
            }
            return out + M(sum, 9);
        }
    }
}

std::string TotalsLine(int kind, const Totals& t) {
    std::string out = kLead;
    switch (kind) {
        case 1:
            for (std::size_t d = 1; d <= 7; ++d) out += Q(t.DayQty[d], 6);
            return out + Q(t.QtySum, 7) + M(t.Sales, 10) + Q(t.CreditQty, 6) + M(t.Credits, 10) +
                   M(t.DiscSum, 10) + M(t.Nett(), 10);
        case 2:
            return out + Margin(t);
        case 3:
            return out + Levies(t);
        case 4:
        case 5:
            // Totals hold no litre or levy field of their own for these kinds; they come from Levy
            // slots 2 and 1.
            return out + Volume(t.Levy[2], t.Base, t.DiscSum, t.Tax, t.Levy[1], true);
        case 6:
            return out + PerLitre(t);
        default: {
            double sum = 0;
            for (std::size_t d = 1; d <= 7; ++d) {
                out += M(t.DayMargin[d], 8);
                sum += t.DayMargin[d];
            }
            return out + M(sum, 9);
        }
    }
}

// The subtotal carries no label, just the 32 blanks that bring it under the figures. Kind 1 and
// the margin by day kind have no subtotal and get an empty string, which the caller must allow
// for.
std::string GroupLine(int kind, const Totals& t) {
    const std::string lead = Blanks(32);
    switch (kind) {
        case 2:
            return lead + Margin(t);
        case 3:
            return lead + Levies(t);
        case 4:
        case 5:
            return lead + Volume(t.Levy[2], t.Base, t.DiscSum, t.Tax, t.Levy[1], true);
        case 6:
            return lead + PerLitre(t);
        default:
            return "";
    }
}

// Takes no kind: the line has kind 2's fields, and its label and blanks again come to 32
// characters.
std::string SuppLine(const Totals& t) {
    return "  Supp Total" + Blanks(20) + Margin(t);
}

std::string SharedLine(std::string_view code, std::string_view name, double pct, const Totals& t,
                       std::array<double, 6>& amounts) {
    // pct is our share of the discount and the supplier bears the rest: a discount of 50 at 40 per
    // cent splits into 20 and 30.
    const double ours = t.DiscSum * pct / 100;
    const double theirs = (100 - pct) * t.DiscSum / 100;
    // The array is overwritten, not added to, so running sums are up to the caller. The order is
    // that of the columns, which SharedTotalsLine relies on.
    amounts = {t.Base, t.Levy[1], t.Tax, t.DiscSum, ours, theirs};
    return " " + shared::PadRight(code, 4) + " " + shared::PadRight(shared::ReportText(name), 25) +
           " " + M(t.Base, 11) + M(t.Levy[1] - t.Levy[3], 11) + M(t.Tax, 11) + M(t.DiscSum, 11) +
           M(ours, 11) + M(theirs, 11) + shared::PadLeft(shared::DecimalText(pct), 3);
}

std::string SharedTotalsLine(const std::array<double, 6>& sums) {
    std::string out = Blanks(32);
    // Six fields of 11 from column 33 fall under the six amounts of SharedLine; the percentage has
    // no total.
    for (double v : sums) out += M(v, 11);
    return out;
}

std::vector<std::string> VolumeEnding(const Totals& t) {
    // Both closing lines have a 32-character label and 33 blanks, so their first amount falls in
    // the nett base column at 66 and the second in the GST column at 77. The totals line is always
    // built as kind 4.
    return {kRule, TotalsLine(4, t), "",
            "      Taxable Sales/Tax Applied " + Blanks(33) + M(t.TaxableNett, 11) + M(t.Tax, 10),
            "      Leviable Ltr/Levy Applied " + Blanks(33) + M(t.Levy[4], 11) + M(t.Levy[1], 10)};
}

}  // namespace vezo::saleanal
