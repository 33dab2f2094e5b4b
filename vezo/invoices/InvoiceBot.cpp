// The graphic footer lines built from the facts, and the writer that reads the customer's
// permanent message and terms and writes the lines to file 1.
#include "vezo/invoices/InvoiceBot.h"

#include <algorithm>

#include "shared/invoices/InvoiceLines.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvHeader.h"
#include "vezo/invoices/NPage.h"

namespace vezo {

namespace ct = shared::schema::customer;
using shared::FieldAt;
using shared::FormatMoney;
using shared::YmdToDmy;

namespace {

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}
// Unlike Blanks this does not clamp, so n must not be negative; the callers here pass fixed
// positive widths.
std::string Under(int n) {
    return std::string(static_cast<std::size_t>(n), '_');
}

// The age titles cut to 12 + 9 x (to - from) characters and the values of buckets from..to.
void AgeRows(std::vector<std::string>& out, const std::string& cust, int from, int to,
             bool cutValues) {
    for (std::string& row : shared::invoice::AgeRows(cust, from, to, cutValues))
        out.push_back(std::move(row));
}

// The size test comes first because substr throws when the start lies beyond the end. A message of
// 60 characters gives a first part of 48 and a second of 12, padded to 48; a short message gives a
// blank second part.
std::string MsgPart(const std::string& message, std::size_t from, std::size_t n) {
    const std::string piece = from < message.size() ? message.substr(from, n) : "";
    return shared::PadRight(shared::LTrim(piece), 48);
}

std::string Rounded(const shared::ConfigRecords& cfg, double v) {
    return shared::Trim(shared::Round5c(cfg, v, 10));
}

}  // namespace

double InvoiceTotal(const FooterFacts& f) {
    return f.NettTotal + f.PeriodAdj - f.PeriodPIR;
}

// Only builds the lines and writes nothing. The order of the pushes is the order on the page, and
// lines starting with "~" or "#" carry layout marks ahead of their text. shownAdj may be null when
// the caller does not need the adjustment.
std::vector<std::string> GraphicFooterLines(const shared::ConfigRecords& cfg,
                                            const InvoiceOptions& opt, const FooterFacts& f,
                                            double* shownAdj) {
    const std::string& cust = f.CustRec;
    const std::string code = FieldAt(cust, ct::CODE);
    const double due = BalanceDue(f);
    const double invoiceTotal = InvoiceTotal(f);
    const std::string part1 = MsgPart(f.InvoiceMessage, 0, 48);
    const std::string part2 = MsgPart(f.InvoiceMessage, 48, std::string::npos);
    const std::string to = YmdToDmy(f.PeriodTo);
    std::vector<std::string> out;
    out.push_back("~SUMMARY");
    out.push_back("# 1" + Under(40) + "For Period " + YmdToDmy(f.PeriodFrom) + "  to  " + to +
                  Under(40));
    if (opt.OptNoBroughtFwd) {
        out.push_back(Blanks(4) + part1);
    } else {
        out.push_back(Blanks(66) + "Brought Forward     " + FormatMoney(f.BalFwd, 10));
        // The 4 blanks, the 48 of the message part and 14 more add up to 66, the same indent as
        // the lines without a message, so the amounts stay in one column.
        out.push_back(Blanks(4) + part1 + Blanks(14) + "Payments            " +
                      FormatMoney(f.PeriodPaid, 10));
    }
    out.push_back(Blanks(4) + part2 + Blanks(14) + "Total Nett Sales    " +
                  shared::Round5c(cfg, f.NettTotal, 10));
    double adj = f.PeriodAdj;
    // Penalty interest leaves the adjustment shown only for a customer with the flag: an
    // adjustment of 20 with interest of 5 shows 15. invoiceTotal and due were worked out earlier
    // and do not depend on this.
    if (f.CustPirFlag != 0) adj -= f.PeriodPIR;
    if (shownAdj) *shownAdj = adj;
    // The default word with its blanks is exactly 19 characters, so the cut keeps the label at a
    // fixed width. A text of 19 or more pushes the default out entirely.
    const std::string label =
        (shared::InvoiceText(f.MsgLine) + "Adjustment         ").substr(0, 19);
    out.push_back(Blanks(66) + label + " " + FormatMoney(adj, 10) +
                  shared::TaxMark(f.PeriodAdjGst));
    if (opt.OptNoBroughtFwd) {
        out.push_back(Blanks(66) + Under(30));
        out.push_back(Blanks(66) + "Invoice Total       " + shared::Round5c(cfg, invoiceTotal, 10));
    } else {
        out.push_back(Blanks(66) + "Balance (" + to + ")" + shared::Round5c(cfg, due, 10));
    }

    std::string terms;
    if ((opt.OptShowTerms || opt.OptShowRefId) && f.HasCreditor) {
        if (opt.OptShowTerms) {
            // The code counts weeks: 2 gives "Nett 14 Days", or a due date 14 days after PeriodTo
            // with OptPaymentBy. 0 means cash and is tested first, so it shows no due date under
            // either option.
            const int t = shared::ToInt(f.TermsCode);
            if (t == 0)
                terms = "Terms: Cash Daily";
            else if (opt.OptPaymentBy)
                terms = "Terms: Payment due by " + YmdToDmy(shared::AddDays(f.PeriodTo, 7 * t));
            else
                terms = "Terms: Nett " + std::to_string(7 * t) + " Days";
        }
        if (opt.OptShowRefId)
            terms += "  Ref ID " + inv::Stored(f.RefId, cfg.Config3.LocationsOn() == "1" ? 2 : 3);
    }
    // Pushed even when terms is empty, so the lines below keep their place.
    out.push_back("# 1" + std::string(opt.OptEandOE ? "E.& O.E.    " : "") + terms);

    if (!opt.OptNoRemittance) {
        for (std::string& line :
             shared::invoice::RemittanceLines(cfg, cust, opt.OptDirectDebitInfo))
            out.push_back(std::move(line));
        // The bit with value 4 turns ageing off for one customer, whatever the other bits are: 6
        // has it, 3 does not. The configuration turns it off for all customers.
        const bool noAge = (shared::ToInt(FieldAt(cust, ct::PROMOFLAGS)) & 4) != 0 ||
                           cfg.Config1.ShowAgeAnalysis() != "1";
        const std::string remitted = Blanks(60) + "Amount Remitted $";
        if (noAge) {
            std::string label;
            double amount = 0;
            if (opt.OptNoBroughtFwd) {
                // The invoice number is the customer code and the date without its century: a
                // PeriodTo of 19990131 adds 990131.
                out.push_back("# 9         Invoice " + code + f.PeriodTo.substr(2, 6));
                label = "~b# 9        AMOUNT           $";
                amount = invoiceTotal;
            } else {
                out.push_back("# 9         Period Ending " + to);
                label = "~b# 9        BALANCE OWING    $";
                amount = due;
            }
            out.push_back(label + Rounded(cfg, amount) + remitted + Under(15));
        } else {
            out.push_back("~AGE");
            if (cfg.Config2.AgeAtInvoiceDate() != "1") {
                const int b = shared::invoice::HighestBucket(cust, 0);
                AgeRows(out, cust, 0, b, false);
                // No bucket holds anything, so the last row just added is replaced by the current
                // bucket alone. This relies on AgeRows adding a row even for the range 0 to -1;
                // otherwise the "~AGE" mark would be overwritten.
                if (b < 0) out.back() = "   " + shared::invoice::AgedBucket(cust, 0);
                // The total comes from the balance stored with the customer, while the branch for
                // ageing at the invoice date shows due, the balance worked out for the period.
                out.push_back("~b# 9" + Blanks(8) + "TOTAL DUE $" +
                              Rounded(cfg, shared::NumVal(FieldAt(cust, ct::BALANCE))) + remitted +
                              Under(14));
            } else {
                // Whole weeks from the invoice date to the current week's end; a date after
                // that end counts as the current week.
                const int g = shared::invoice::WeeksToWeekEnd(f.PeriodTo, f.WeekEndDate);
                // Ageing starts g buckets back, so weeks after the invoice date are left out. From
                // 9 weeks on no age rows are written and only the total remains.
                if (g < 9) AgeRows(out, cust, g, shared::invoice::HighestBucket(cust, g), true);
                out.push_back("~b# 9" + Blanks(8) + "TOTAL DUE (" + to + ") $" + Rounded(cfg, due) +
                              remitted + Under(14));
            }
        }
    }
    out.push_back("~NewPage");
    return out;
}

void InvoiceBot(State& s, InvoiceRun& run, double& nettTotal) {
    shared::Core& c = s.core;
    const std::string code = FieldAt(s.CustRec, ct::CODE);
    // Exactly the customer's permanent message: its date code is three blanks.
    std::string message;
    // SeekRecord returns 0 when the record is found, and only then is RecStr read. In other cases
    // the message stays empty and MsgPart turns it into blanks.
    if (c.DbHandle[15] && shared::SeekRecord(c, code + "   ", 15) == 0)
        message = FieldAt(c.RecStr, shared::schema::cmessage::MSGTEXT);
    const FooterFacts f = FooterFactsOf(s, run, nettTotal, message);
    double shown = 0;
    for (const std::string& line : GraphicFooterLines(s.cfg, run.Opt, f, &shown))
        WriteInvoiceLine(s, line);
    // Stored after the lines are built, so code that reads Figs.PeriodAdj later sees the
    // adjustment as printed, without the penalty interest where the customer's flag took it out.
    s.Figs.PeriodAdj = shown;
}

}  // namespace vezo
