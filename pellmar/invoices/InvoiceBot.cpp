// The e-mailed invoice's footer.
#include "pellmar/invoices/InvoiceBot.h"

#include <array>

#include "pellmar/core/State.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace inv = shared::invoice;

// Builds the footer of one customer's invoice as lines in out and prints them to file 1 at the
// end. The period totals come first, then the terms and, unless option 13 is set, the remittance
// part with the age analysis. PeriodAdj, PeriodPIR, BalFwd and PeriodPaid must already hold this
// customer's figures. The seeks overwrite c.RecStr, and s.PeriodAdj is changed on the way out.
void InvoiceBot(State& s, EmailRun& run, double& sales) {
    shared::Core& c = s.core;
    const shared::ConfigRecords& cfg = s.cfg;
    const std::string& rec = s.CustRec;
    const std::string code = shared::FieldAt(rec, 2, 4);
    const auto money = [](double v) { return shared::FormatMoney(v, 10); };
    const auto r5 = [&cfg](double v) { return shared::Round5c(cfg, v, 10); };
    const std::string b66(66, ' ');
    const bool noBf = run.Opt[18] == 1;
    // Sales and all adjustments, the penalty interest counted once (it is in the sales total).
    const double adjusted = sales + s.PeriodAdj - s.PeriodPIR;
    // With sales 100, adjustments 10 of which 2 are interest, 50 brought forward and 30 paid,
    // adjusted is 108 and balance is 128.
    const double balance = adjusted + s.BalFwd - s.PeriodPaid;

    shared::SeekRecord(c, code + "   ", 15, shared::EmptyKey::Seek);
    std::string msg = c.RetCode == 0 ? shared::FieldAt(c.RecStr, 6, 96) : std::string();
    // The customer's own message wins; the run's message is used when there is no record or it is
    // blank.
    if (shared::Trim(msg).empty()) msg = run.UseMessage;
    msg = shared::PadRight(shared::InvoiceText(msg), 96);
    // Each half is padded back to 48 after trimming. With 4 blanks before and 14 after, that makes
    // 66, the width of b66, so the amounts stay in one column.
    const std::string half1 = shared::PadRight(shared::LTrim(msg.substr(0, 48)), 48);
    const std::string half2 = shared::PadRight(shared::LTrim(msg.substr(48)), 48);

    std::vector<std::string> out;
    out.push_back("~SUMMARY");
    out.push_back("# 1" + std::string(40, '_') + "For Period " + shared::YmdToDmy(s.PeriodFrom) +
                  "  to  " + shared::YmdToDmy(s.PeriodTo) + std::string(40, '_'));
    if (noBf) {
        out.push_back("    " + half1);
    } else {
        out.push_back(b66 + "Brought Forward     " + money(s.BalFwd));
        out.push_back("    " + half1 + std::string(14, ' ') + "Payments            " +
                      money(s.PeriodPaid));
    }
    out.push_back("    " + half2 + std::string(14, ' ') + "Total Nett Sales    " + r5(sales));
    std::string reason = shared::InvoiceText(s.MsgLine);
    // Cut to 19 characters plus a blank, the label is as wide as "Brought Forward" and "Payments"
    // with their padding, however long the reason is.
    const std::string label = (reason + "Adjustment         ").substr(0, 19) + " ";
    double adj = s.PeriodAdj;
    // The interest is already in Total Nett Sales, so it is left out of this line: adjustments of
    // 10 with interest of 2 print as 8.
    if (run.CustPirFlag != 0) adj -= s.PeriodPIR;
    out.push_back(b66 + label + money(adj) + (s.PeriodAdjGst != 0 ? "*" : " "));

    std::string terms = "# 1";
    if (run.Opt[11] == 1) terms += "E.& O.E.    ";
    if (run.Opt[10] == 1 || run.Opt[12] == 1) {
        shared::SeekRecord(c, code, 13, shared::EmptyKey::Seek);
        if (c.RetCode == 0) {
            const std::string cred = c.RecStr;
            if (run.Opt[10] == 1) {
                // The terms digit counts weeks: 2 prints "Terms: Nett 14 Days", and 0 or blank
                // prints "Terms: Cash Daily".
                const int t = shared::ToInt(shared::FieldAt(cred, 458, 1));
                terms +=
                    t != 0 ? "Terms: Nett " + std::to_string(t * 7) + " Days" : "Terms: Cash Daily";
            }
            if (run.Opt[12] == 1)
                terms += "  Ref ID " +
                         shared::FieldAt(cred, 355, cfg.Config3.LocationsOn() == "1" ? 2 : 3);
        }
    }
    if (noBf) {
        // The rule takes the place of the line saved above by leaving out the brought-forward
        // figures, so both forms have the same number of lines.
        out.push_back(b66 + std::string(30, '_'));
        out.push_back(b66 + "Invoice Total       " + r5(adjusted));
    } else {
        out.push_back(b66 + "Balance (" + shared::YmdToDmy(s.PeriodTo) + ")" + r5(balance));
    }
    // This line goes out even when no option added text, which keeps the line count steady.
    out.push_back(terms);

    if (run.Opt[13] != 1) {
        for (std::string& line : inv::RemittanceLines(cfg, rec, run.Opt[21] == 1))
            out.push_back(std::move(line));
        // PromoFlags bit value 4: "No Age Analysis".
        const bool noAge = (shared::ToInt(shared::FieldAt(rec, 325, 1)) & 4) != 0 ||
                           shared::ToInt(cfg.Config1.ShowAgeAnalysis()) == 0;
        if (noAge) {
            if (noBf) {
                // The invoice number is the customer code and the period end without its century:
                // 0123 and 20240131 give 0123240131.
                out.push_back("# 9         Invoice " + code + s.PeriodTo.substr(2, 6));
                out.push_back("~b# 9        AMOUNT           $" + shared::Trim(r5(adjusted)) +
                              std::string(60, ' ') + "Amount Remitted $_______________");
            } else {
                out.push_back("# 9         Period Ending " + shared::YmdToDmy(s.PeriodTo));
                out.push_back("~b# 9        BALANCE OWING    $" + shared::Trim(r5(balance)) +
                              std::string(60, ' ') + "Amount Remitted $_______________");
            }
        } else {
            out.push_back("~AGE");
            // Unless ageing at the invoice date is on, the buckets are taken as they stand in the
            // customer record, with no shift, and the total is the record's own balance.
            if (cfg.Config2.AgeAtInvoiceDate() != "1") {
                const int b = inv::HighestBucket(rec, 0);
                const std::array<std::string, 2> rows = inv::AgeRows(rec, 0, b, false);
                out.push_back(rows[0]);
                // A negative b swaps the second row for AgedBucket, so two lines follow either
                // way.
                out.push_back(b < 0 ? "   " + inv::AgedBucket(rec, 0) : rows[1]);
                out.push_back("~b# 9" + std::string(8, ' ') + "TOTAL DUE $" +
                              shared::Trim(r5(shared::NumVal(shared::FieldAt(rec, 363, 10)))) +
                              std::string(60, ' ') + "Amount Remitted $______________");
            } else {
                // A period ending after the week's end counts as the current week.
                const int D = inv::WeeksToWeekEnd(s.PeriodTo, c.WeekRec.WeekEndDate);
                // From 9 weeks back no age rows are printed at all, only the total.
                if (D < 9) {
                    const int b = inv::HighestBucket(rec, D);
                    // No amount reaches back as far as bucket D, so two blank lines fill the place
                    // of the rows.
                    if (b < D) {
                        out.push_back("   ");
                        out.push_back("   ");
                    } else {
                        for (std::string& row : inv::AgeRows(rec, D, b, true))
                            out.push_back(std::move(row));
                    }
                }
                // This total is the balance worked out above for PeriodTo, not the one stored in
                // the customer record.
                out.push_back("~b# 9" + std::string(8, ' ') + "TOTAL DUE (" +
                              shared::YmdToDmy(s.PeriodTo) + ") $" + shared::Trim(r5(balance)) +
                              std::string(60, ' ') + "Amount Remitted $______________");
            }
        }
    }
    // A branch pass ends with a page change instead of the end of the document.
    out.push_back(run.BranchPass != 0 ? "~NewPage" : "~EndDoc");
    for (const std::string& l : out) c.Files.print(1, l);
    // Written back last, because adjusted and balance need the full figure; afterwards PeriodAdj
    // holds the amount printed on the adjustment line.
    s.PeriodAdj = adj;
}

}  // namespace pellmar
