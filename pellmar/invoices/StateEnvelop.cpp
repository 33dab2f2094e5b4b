// "&Produce Report" of the alternate-invoice form with "Statement Envelopes" ticked: report 101,
// a 25-line statement per customer taken (the firm, the customer's delivery address, the period,
// brought forward, payments, nett sales, adjustments and balance owing, the message), in the
// lines of the statement-envelope engine.
#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/State.h"
#include "pellmar/invoices/AltInvoice.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/reports/ReportText.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

// Writes report 101 in one pass: StartRun may refuse the run, four header lines follow, then
// WalkAltCustomers calls back for each customer taken, and EndRun finishes. The callback hands the
// customer on through CustRec, and the figures come back through the state too: BalFwd, PeriodPaid
// and PeriodAdj, and RecStr for the sales. So CustRec and the period have to be set before
// GetPeriodFigs and GetWeekSales run.
void AltInvoice::StateEnvelop() {
    if (!StartRun(101)) return;
    shared::Core& c = s_.core;
    const shared::Config1Rec& c1 = s_.cfg.Config1;
    const shared::Config2Rec& c2 = s_.cfg.Config2;
    s_.Rep.FontCode = 10;
    for (const char* l : {"10 90 1040 6024", "10 70 2115 4110", "", ""}) c.Files.print(1, l);
    s_.PeriodFrom = shared::DmyToYmd(Text1[5].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[6].Text());
    shared::SetWeekOf(c, s_.PeriodFrom);
    s_.Rep.FontCode = 8;

    const std::string show = c2.InvHeadShow();
    // Positions count from 0, and a string too short for one reads as off: "000001000000" shows
    // the telephone but neither mobile nor fax.
    const auto flag = [&show](std::size_t i) { return show.size() > i && show[i] == '1'; };
    // The firm's text in the first column, cut at character 59.
    const auto firm = [](const std::string& text) {
        return (std::string(10, ' ') + shared::ColumnText(text) + std::string(59, ' '))
            .substr(0, 59);
    };
    const auto money = [](const char* label, double v) {
        return std::string(20, ' ') + shared::PadRight(label, 20) + shared::FormatMoney(v, 10);
    };
    // Copied before the walk, because DoEvents lets the form's events run between customers and
    // the dates must stay the same on all statements.
    const std::string from = Text1[5].Text(), to = Text1[6].Text();
    WalkAltCustomers(s_, Selection(AltSelection::Writer::Envelopes), [&](const std::string& rec) {
        const auto line = [&c](const std::string& text) { c.Files.print(1, text); };
        s_.Rep.PageNo = 1;
        lineCount_ = 0;
        Label1[10].setCaption(shared::FieldAt(rec, 6, 25));
        DoEvents();
        s_.CustRec = rec;
        line("");
        line("^b# 40Statement");
        line("^b" + firm(c1.FirmName()) + "Date " + to);
        line(firm("ABN " + c2.FirmAbn()) +
             (flag(5) ? "Telephone " + shared::ColumnText(c1.FirmPhone()) : ""));
        line(firm(c1.FirmAddress1()) +
             (flag(6) ? "Mobile " + shared::ColumnText(c1.FirmMobile()) : ""));
        line(firm(c1.FirmAddress2()) + (flag(7) ? "Fax " + shared::ColumnText(c1.FirmFax()) : ""));
        line("");
        line("^b# 10TO:");
        line("# 10" + shared::ColumnText(shared::FieldAt(rec, 6, 25)));
        // Blank address lines are printed too, since each statement has to come to exactly 25
        // lines.
        for (int col : {73, 98, 123})
            line("# 10" + shared::ColumnText(shared::FieldAt(rec, col, 25)));
        line("# 10Reference: " + shared::FieldAt(rec, 2, 4) + "  Period " + from + " to " + to);
        line("@");
        GetPeriodFigs(s_);
        line(money("Brought forward", s_.BalFwd));
        line(money("Payments", s_.PeriodPaid));
        GetWeekSales(s_);
        // A reference to the shared record string, so nett has to be worked out before another
        // call refills it.
        const std::string& w = c.RecStr;
        const double nett = shared::FieldVal(w, 1) - shared::FieldVal(w, 9) +
                            shared::FieldVal(w, 17) - shared::FieldVal(w, 25);
        line(money("Nett Sales", nett));
        line(money("Adjustments", s_.PeriodAdj));
        // With nett 10.00, brought forward 10.00, adjustments 105.50 and no payments, this gives
        // 125.50.
        line(money("Balance Owing", nett + s_.BalFwd + s_.PeriodAdj - s_.PeriodPaid));
        line("");
        line("#  3" + shared::ColumnText(Combo1.Text()));
        for (int i = 0; i < 3; ++i) line("  ");
        line("~NewPage");
    });
    EndRun();
}

}  // namespace pellmar
