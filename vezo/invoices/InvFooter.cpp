// The text footer lines of an invoice, each style built from its facts; the writer that reads the
// customer's message and terms and writes them to file 1; the penalty-interest lines.
#include "vezo/invoices/InvFooter.h"

#include <algorithm>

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
using shared::FormatMoney;
using shared::YmdToDmy;

namespace {

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}
// Unlike Blanks this has no floor at 0, so the count must not be negative.
std::string Dashes(int n) {
    return std::string(static_cast<std::size_t>(n), '-');
}

// The first title takes 12 characters and each of the other eight takes 9, 84 in all. AgeRows cuts
// by these widths, so a changed title must keep its width.
const std::string kAgeTitles =
    "     Current   7 Days  14 days  21 Days  28 Days  35 Days  42 Days  49 Days  56+Days";
const std::string kRemitted = "Amount Remitted $...............";

// Bucket j (0 the current week .. 8) of the customer record as stored, and its value.
std::string Bucket(const std::string& cust, int j) {
    // Buckets count from 0 here but from 1 in the record's field list. The stored text is returned
    // as it is, which keeps the width it has in the record.
    return shared::FieldAt(cust, ct::AGEDBAL(j + 1));
}
bool BucketSet(const std::string& cust, int j) {
    return shared::NumVal(Bucket(cust, j)) != 0;
}

// The titles cut to 12 + 9 x (shown - 1) characters and the values row of buckets from..to.
void AgeRows(std::vector<std::string>& out, const std::string& cust, int from, int to) {
    // The titles are cut from the start even when from is above 0, because the ages are then
    // relative to the invoice date. Buckets 2 to 4 give 12 + 18 = 30 characters, so their values
    // stand under Current, 7 Days and 14 days.
    const int len = 12 + 9 * (to - from);
    out.push_back(kAgeTitles.substr(0, static_cast<std::size_t>(std::clamp(len, 0, 84))));
    std::string values = "  ";
    for (int j = from; j <= to; ++j) values += " " + Bucket(cust, j);
    out.push_back(values);
}

std::string MsgPart(const std::string& message, std::size_t from, std::size_t n) {
    // A start beyond the end yields an empty piece, where substr would throw. Padding to 48
    // afterwards keeps the figures to the right in their column.
    const std::string piece = from < message.size() ? message.substr(from, n) : "";
    return shared::PadRight(shared::LTrim(piece), 48);
}

}  // namespace

// The one formula for the amount due, shared by the footer builders. Sales of 100, brought forward
// 50, payments 30, adjustment 5 and PeriodPIR 2 give 123.
double BalanceDue(const FooterFacts& f) {
    return f.NettTotal + f.BalFwd - f.PeriodPaid + f.PeriodAdj - f.PeriodPIR;
}

std::vector<std::string> BalanceBlockLines(const shared::ConfigRecords& cfg, const FooterFacts& f) {
    const std::string& cust = f.CustRec;
    const double due = BalanceDue(f);
    std::vector<std::string> out;
    // The age analysis is left out when the flags contain the bit of value 4 (for example 5, which
    // is 4 + 1) or when the setting is off for all customers.
    const bool noAge = (shared::ToInt(shared::FieldAt(cust, ct::PROMOFLAGS)) & 4) != 0 ||
                       cfg.Config1.ShowAgeAnalysis() != "1";
    if (noAge) {
        out.push_back("  Period Ending " + YmdToDmy(f.PeriodTo));
        out.push_back("~14   BALANCE OWING  " + FormatMoney(due, 10) + Blanks(10) + kRemitted);
    } else if (cfg.Config2.AgeAtInvoiceDate() != "1") {
        // Finds the oldest bucket that is not zero; -1 means there is none. Younger buckets are
        // printed even when they are zero, so that the values stay under their titles.
        int b = -1;
        for (int j = 8; j >= 0 && b < 0; --j)
            if (BucketSet(cust, j)) b = j;
        out.push_back("    Current Age Analysis " + YmdToDmy(f.Today));
        if (b < 0) {
            out.push_back(Blanks(3));
            std::string values = "  ";
            values += " " + Bucket(cust, 0);
            out.push_back(values);
        } else {
            AgeRows(out, cust, 0, b);
        }
        // This analysis shows the account as it stands today, so the total is the balance stored
        // in the customer record and not the amount due at the period's end.
        out.push_back("~ 1     TOTAL DUE " + shared::FieldAt(cust, ct::BALANCE) + Blanks(22) +
                      kRemitted);
    } else {
        // Whole weeks from the invoice date to the current week's end; a date after that end
        // counts as the current week.
        int g = (shared::DayNumber(f.WeekEndDate) - shared::DayNumber(f.PeriodTo)) / 7;
        g = std::max(g, 0);
        // With g at 9 or more no bucket is old enough to belong to the invoice date, and only the
        // total line is written.
        if (g < 9) {
            // Starts one below g to mark that nothing was found. With g = 2 and bucket 4 the
            // oldest that is not zero, a becomes 4 and buckets 2 to 4 are printed; younger ones
            // arose after the invoice date and are left out.
            int a = g - 1;
            for (int j = 8; j >= g && a < g; --j)
                if (BucketSet(cust, j)) a = j;
            // Two filler lines take the place of the titles and values, so the block keeps its
            // height.
            if (a < g) {
                out.push_back(Blanks(3));
                out.push_back("  ");
            } else {
                AgeRows(out, cust, g, a);
            }
        }
        out.push_back("~ 1     TOTAL DUE (" + YmdToDmy(f.PeriodTo) + ")" + FormatMoney(due, 10) +
                      Blanks(20) + kRemitted);
    }
    return out;
}

// Builds the lines without writing them or touching the state; the adjustment as printed goes back
// through shownAdj, which may be null.
std::vector<std::string> PlainFooterLines(const shared::ConfigRecords& cfg,
                                          const InvoiceOptions& opt, const FooterFacts& f,
                                          double* shownAdj) {
    const std::string& cust = f.CustRec;
    const double due = BalanceDue(f);
    const std::string part1 = MsgPart(f.InvoiceMessage, 0, 48);
    const std::string part2 = MsgPart(f.InvoiceMessage, 48, std::string::npos);
    std::vector<std::string> out;
    out.push_back(Dashes(28) + "For Period " + YmdToDmy(f.PeriodFrom) + "  to  " +
                  YmdToDmy(f.PeriodTo) + Dashes(29));
    out.push_back("~ 1" + Blanks(63) + "Opening Balance    " + FormatMoney(f.BalFwd, 10));
    out.push_back("~ 1    " + part1 + Blanks(11) + "Total Nett Sales   " +
                  shared::Round5c(cfg, f.NettTotal, 10));
    out.push_back("~ 1    " + part2 + Blanks(11) + "Payments           " +
                  FormatMoney(f.PeriodPaid, 10));
    // The label is cut to 19 characters to hold the figure's column. An empty text leaves the word
    // "Adjustment" with its blanks, and a text of 19 or more replaces it altogether.
    const std::string label =
        (shared::InvoiceText(f.MsgLine) + "Adjustment         ").substr(0, 19);
    double adj = f.PeriodAdj;
    // The balance below has PeriodPIR taken off, so with the flag set it is folded into the
    // adjustment shown: 5 with a PeriodPIR of 2 prints as 3.
    if (f.CustPirFlag != 0) adj -= f.PeriodPIR;
    if (shownAdj) *shownAdj = adj;
    out.push_back("~ 1" + Blanks(63) + label + FormatMoney(adj, 10) +
                  shared::TaxMark(f.PeriodAdjGst));
    out.push_back("~ 1" + Blanks(59) + "Balance at " + YmdToDmy(f.PeriodTo) + "  " +
                  FormatMoney(due, 10));

    const std::string eoe = opt.OptEandOE ? " E.& O.E.    " : "";
    std::string terms;
    // Terms and reference come from the creditor record, so without one neither is printed, even
    // when the options ask for them.
    if ((opt.OptShowTerms || opt.OptShowRefId) && f.HasCreditor) {
        if (opt.OptShowTerms) {
            // The terms code counts weeks: 2 prints "Nett 14 Days", and a code that reads as 0
            // prints "Cash Daily".
            const int t = shared::ToInt(f.TermsCode);
            terms = "Terms: " + (t != 0 ? "Nett " + std::to_string(7 * t) + " Days"
                                        : std::string("Cash Daily"));
        }
        if (opt.OptShowRefId)
            terms += "  Ref ID " + inv::Stored(f.RefId, cfg.Config3.LocationsOn() == "1" ? 2 : 3);
    }
    // The line appears only when it has something to show; the E.& O.E. text alone is enough.
    if (!shared::Trim(eoe + terms).empty()) out.push_back("~ 1" + eoe + terms);

    // Leaving out the remittance advice also leaves out the balance block with its age analysis,
    // as it belongs to the tear-off part.
    if (!opt.OptNoRemittance) {
        out.push_back("~35" + Dashes(35) + "Remittance Advice" + Dashes(41));
        out.push_back(" REMIT TO : " + inv::Payee(cfg));
        out.push_back(Blanks(11) + inv::FirmAddressLine(cfg));
        out.push_back("~01" + Blanks(4) + "ACCOUNT (" + shared::FieldAt(cust, ct::ROUNDNO(1)) +
                      ") " + shared::FieldAt(cust, ct::CODE) + " " +
                      inv::Stored(shared::FieldAt(cust, ct::NAME), 25));
        for (std::string& line : BalanceBlockLines(cfg, f)) out.push_back(std::move(line));
    }
    out.push_back("~66" + Blanks(79));
    return out;
}

std::vector<std::string> PositionFooterLines(const shared::ConfigRecords& cfg,
                                             const FooterFacts& f) {
    const auto& c1 = cfg.Config1;
    const std::string& cust = f.CustRec;
    const double due = BalanceDue(f);
    const std::string part1 = MsgPart(f.InvoiceMessage, 0, 48);
    const std::string part2 = MsgPart(f.InvoiceMessage, 48, std::string::npos);
    // The adjustment is shown without its tax, and an asterisk marks that there was some: 11 with
    // tax of 1 prints as 10 and "*".
    const double plainAdj = f.PeriodAdj - f.PeriodAdjGst;
    // The account line below joins characters 0 to 5 and 8 to 9 for a two-digit year, so
    // 14/07/2024 prints as 14/07/24. The date must have at least 8 characters, or substr throws.
    const std::string dmy = YmdToDmy(f.PeriodTo);
    auto post = [&](int i) { return inv::Stored(shared::FieldAt(cust, ct::POSTADDR(i)), 25); };
    return {
        "~49 4" + part1 + Blanks(17) + FormatMoney(f.NettTotal, 10),
        "~50 5" + part2 + (plainAdj != 0 ? " ADJUSTMENT     " + FormatMoney(plainAdj, 10) : " ") +
            (f.PeriodAdjGst != 0 ? "*" : ""),
        "~5269" + FormatMoney(due, 10),
        "~5411" + inv::Stored(c1.FirmName(), 32),
        "~5511" + inv::Stored(c1.FirmAddress1(), 36),
        "~5611" + inv::Stored(c1.FirmAddress2(), 36),
        "~5723" + shared::FieldAt(cust, ct::CODE) + Blanks(44) + dmy.substr(0, 6) +
            dmy.substr(8, 2),
        "~59 9" + inv::Stored(shared::FieldAt(cust, ct::NAME), 25),
        "~60 9" + post(1) + Blanks(35) + FormatMoney(f.NettTotal, 10),
        "~61 9" + post(2),
        "~63 9" + post(3) + Blanks(35) + FormatMoney(due, 10),
        "~66" + Blanks(79),
    };
}

// Returns nine lines whatever the facts are, with blank ones as spacers, so what is printed after
// them keeps its place. The date and amount due appear twice on one line.
std::vector<std::string> FormPlainFooterLines(const FooterFacts& f) {
    const double due = BalanceDue(f);
    const std::string dmy = YmdToDmy(f.PeriodTo);
    const std::string& m = f.InvoiceMessage;
    return {
        " ",
        Blanks(36) + dmy + " $" + FormatMoney(due, 9) + Blanks(4) + dmy + FormatMoney(due, 10),
        "   ",
        "  ",
        "   ",
        Blanks(5) + m.substr(0, std::min<std::size_t>(48, m.size())),
        Blanks(5) + (m.size() > 48 ? shared::LTrim(m.substr(48)) : std::string()),
        "  ",
        "  ",
    };
}

FooterFacts FooterFactsOf(State& s, const InvoiceRun& run, double nettTotal,
                          const std::string& message) {
    shared::Core& c = s.core;
    FooterFacts f;
    // The facts are copies, so the builders do not depend on the state or on the record buffer
    // that the creditor lookup below refills.
    f.CustRec = s.CustRec;
    f.PeriodFrom = s.PeriodFrom;
    f.PeriodTo = s.PeriodTo;
    f.Today = s.Today;
    f.WeekEndDate = c.WeekRec.WeekEndDate;
    f.NettTotal = nettTotal;
    f.BalFwd = s.Figs.BalFwd;
    f.PeriodPaid = s.Figs.PeriodPaid;
    f.PeriodAdj = s.Figs.PeriodAdj;
    f.PeriodPIR = s.Figs.PeriodPIR;
    f.PeriodAdjGst = s.Figs.PeriodAdjGst;
    f.MsgLine = s.Figs.MsgLine;
    f.CustPirFlag = run.CustPirFlag;
    // The customer's own message wins; only when it is blank does the message chosen for the run
    // take its place.
    f.InvoiceMessage =
        inv::Stored(shared::Trim(message).empty() ? run.Opt.MessageChoice : message, 96);
    // The creditor is looked up under the customer's code. A closed table or a failed lookup
    // leaves the terms and reference unset.
    if (c.DbHandle[13] && shared::SeekRecord(c, shared::FieldAt(s.CustRec, ct::CODE), 13) == 0) {
        f.HasCreditor = true;
        f.TermsCode = shared::FieldAt(c.RecStr, shared::schema::creditor::TERMSCODE);
        f.RefId = shared::FieldAt(c.RecStr, shared::schema::creditor::REFID);
    }
    return f;
}

void InvFooter(State& s, InvoiceRun& run, double& nettTotal) {
    const InvoiceStyle style = StyleOf(s.cfg, run.Opt);
    // The graphic style leaves the whole footer to its own routine, which gets the total by
    // reference; if none is set, nothing is written.
    if (style == InvoiceStyle::Graphic) {
        if (run.Bodies.InvoiceBot) run.Bodies.InvoiceBot(s, run, nettTotal);
        return;
    }
    shared::Core& c = s.core;
    const std::string code = shared::FieldAt(s.CustRec, ct::CODE);
    // The customer's permanent message sorts first among its messages (its date code is blank).
    std::string message;
    // The message is taken out of RecStr at once, because the creditor lookup in FooterFactsOf
    // reads its record into the same buffer.
    if (c.DbHandle[15] && shared::SeekRecord(c, code, 15) == 0)
        message = shared::FieldAt(c.RecStr, shared::schema::cmessage::MSGTEXT);
    const FooterFacts f = FooterFactsOf(s, run, nettTotal, message);
    std::vector<std::string> lines;
    if (style == InvoiceStyle::PlainText) {
        double shown = 0;
        lines = PlainFooterLines(s.cfg, run.Opt, f, &shown);
        // Later readers of the figures see the adjustment as it was printed. The lines are already
        // built from the copy in f, so they are not affected.
        s.Figs.PeriodAdj = shown;
    } else if (style == InvoiceStyle::FormPosition) {
        lines = PositionFooterLines(s.cfg, f);
    } else {
        lines = FormPlainFooterLines(f);
    }
    for (const std::string& line : lines) WriteInvoiceLine(s, line);
}

void DoPIRcust(State& s, InvoiceRun& run) {
    // Called before the block is written, so that a page change it makes falls ahead of these
    // lines and not between them.
    NPage(s, run, 4);
    const bool graphic = s.cfg.Config2.NewInvoiceFormat() == "1";
    for (const std::string& line :
         PirLines(graphic, s.Figs.PeriodPIR, run.CustTermsIdx, run.CustGraceIdx))
        WriteInvoiceLine(s, line);
}

}  // namespace vezo
