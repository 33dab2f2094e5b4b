// The closing lines of an e-mailed invoice body (graphic style only: the run refuses the
// others).
#include "pellmar/invoices/InvoiceTotals.h"

#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceBot.h"
#include "pellmar/invoices/NPage.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

// Keeps only sales, discount and tax. The taxable, non-taxable and levy figures of BodyTotals come
// from the tally pass instead.
void BodyTotals::Add(const shared::invoice::TallyItem& row) {
    Sales += row.Amount;
    Disc += row.Discount;
    Tax += row.Tax;
}

void BodyTotals::Subtract(const shared::invoice::TallyItem& row) {
    Sales -= row.Amount;
    Disc -= row.Discount;
    Tax -= row.Tax;
}

void SubTotal(State& s, EmailRun& run, const BodyTotals& t) {
    if (s.cfg.Config1.ShowSubTotal() != "1") return;
    NPage(s, run, 2);
    // The linked-products layout is 10 characters wider.
    const int wide = run.GroupOrder == 1 ? 10 : 0;
    s.core.Files.print(1, std::string(90 + wide, ' ') + std::string(9, '_'));
    // Label and blanks make 11 + 79 = 90 characters, so the amount stands right under the nine
    // underscores. It includes tax, but the discount is not yet taken off.
    s.core.Files.print(1, " SUB TOTAL " + std::string(79 + wide, ' ') +
                              shared::FormatMoney(t.Sales + t.Tax, 9));
}

// Counts the closing lines first, then fills the page with blanks so that they end at its foot.
// The conditions of the count must match those of the printing below; a line added in one place
// only shifts the footer.
void ClosingLines(State& s, EmailRun& run, const BodyTotals& t) {
    const shared::ConfigRecords& cfg = s.cfg;
    shared::Core& c = s.core;
    const bool taxLines = t.Tax != 0 || cfg.Config2.ZeroGstMsg() == "1";
    const bool levyLine = !taxLines && cfg.Config2.LevyOn() == "1";
    int n = 0;
    if (t.Disc != 0) ++n;
    if (taxLines)
        n += 2;
    else if (levyLine)
        n += 1;
    if (cfg.Config2.ShowLevyTotal() == "1") ++n;
    if (run.Opt[15] == 1) n += 2;
    // Option 17 drops the tax note, which both cases had counted: two tax lines become one, the
    // single levy line none.
    if (run.Opt[17] == 1 && (taxLines || levyLine)) --n;
    if (run.CustPirFlag != 0) n += 4;

    // With 30 lines a page, 20 used and 3 to come, r is 7 and seven blanks follow. A negative r
    // means the closing lines do not fit.
    int r = run.PageLines - run.LineCount - n;
    int blanks = r;
    if (r < 0) {
        NPage(s, run, n);
        r = run.PageLines - run.LineCount - n;
        // n + r is PageLines less LineCount: if the count stands at 3 after the call and n is 3, r
        // is 24 and 27 blanks are printed.
        blanks = n + r;
    }
    // Counts the blanks in one step before the loop prints them.
    NPage(s, run, r);
    for (int i = 0; i < blanks; ++i) c.Files.print(1, "      ");

    const std::string prefix = "#10";
    if (t.Disc != 0) {
        NPage(s, run, 1);
        c.Files.print(
            1, run.GroupOrder == 1
                   ? "~b Subtract Discount" + std::string(82, ' ') + shared::FormatMoney(-t.Disc, 9)
                   : " Subtract Discount" + std::string(72, ' ') + shared::FormatMoney(-t.Disc, 9));
    }
    if (taxLines) {
        std::string note;
        if (run.Opt[17] != 1) {
            NPage(s, run, 2);
            c.Files.print(1, prefix + shared::TaxNote(cfg, t.Tax));
            if (s.PeriodAdjGst != 0)
                note = "  (Adjustment Tax = $" +
                       shared::Trim(shared::FormatMoney(s.PeriodAdjGst, 8)) + ")";
        } else {
            NPage(s, run, 1);
        }
        c.Files.print(1, prefix + " Nett Sales Total (excl adjustments) includes G.S.T.  of $" +
                             shared::Trim(shared::FormatMoney(t.Tax, 9)) + note);
    } else if (levyLine && run.Opt[17] != 1) {
        NPage(s, run, 1);
        c.Files.print(1, prefix + shared::TaxNote(cfg, 0));
    }
    if (cfg.Config2.ShowLevyTotal() == "1") {
        NPage(s, run, 1);
        c.Files.print(1, prefix + " Total includes " +
                             shared::LTrim(shared::FormatMoney(t.LevyLitres, 10)) +
                             " Litres  of Leviable products with Levy value of $" +
                             shared::LTrim(shared::FormatMoney(t.LevyValue, 10)) + ".");
    }
    if (run.Opt[15] == 1) {
        NPage(s, run, 2);
        c.Files.print(1, prefix + " Taxable Sales (excl Adjustments) $" +
                             shared::LTrim(shared::FormatMoney(t.Taxable, 9)) + "  GST $" +
                             shared::LTrim(shared::FormatMoney(t.Tax, 9)) + " Total $" +
                             shared::LTrim(shared::FormatMoney(t.Taxable + t.Tax, 9)));
        c.Files.print(1, prefix + " Non taxable Sales  (excl Adjustments)  $" +
                             shared::Trim(shared::FormatMoney(t.NonTax + t.LevyValue, 10)));
    }
    if (run.CustPirFlag != 0) DoPIRcust(s, run);
    c.Files.print(1, std::string(79, ' '));
    // Sales of 100.00, discount 5.00, tax 9.50 and no penalty interest give 104.50. InvoiceBot
    // takes the total by reference, hence the local variable.
    double total = t.Sales - t.Disc + t.Tax + s.PeriodPIR;
    InvoiceBot(s, run, total);
}

}  // namespace pellmar
