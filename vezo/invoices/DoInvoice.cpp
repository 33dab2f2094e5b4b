// The documents of a customer: which periods get a document and which body writes each, the
// head-office summary over the branches (HEADOFFICE order of customer) and the contra charges
// document over the contract lines (INVCON order of invprod).
#include "vezo/invoices/DoInvoice.h"

#include <algorithm>

#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/invoices/InvoiceTally.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvFooter.h"
#include "vezo/invoices/InvHeader.h"
#include "vezo/invoices/NPage.h"
#include "vezo/products/PeriodFigs.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace ct = shared::schema::customer;
using shared::FieldAt;
using shared::FormatMoney;

namespace {

// Tag slots of the customer table and of invprod that the invoice form opened.
constexpr int kHeadOfficeTag = 3, kWalkTag = 4, kLineTag = 12;

// A negative count is raised to 0 before the cast; cast directly to size_t it would ask for a huge
// string.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}

void SelectTagSlot(State& s, int slot, int tagSlot) {
    xb::Table* db = s.core.DbHandle[static_cast<std::size_t>(slot)];
    if (db) xb::d4tagSelect(db, s.core.TagHandle[static_cast<std::size_t>(tagSlot)]);
}

// Page numbers restart at 1 here, so each branch or week document counts its own pages.
void Header(State& s, InvoiceRun& run) {
    run.PageNo = 1;
    InvHeader(s, run);
}

void Body(State& s, InvoiceRun& run, const InvoiceBodies::Body& body) {
    if (body) body(s, run);
}

// The branches of the head office in HEADOFFICE order, the head office itself left out.
std::vector<std::string> Branches(State& s, const std::string& code) {
    return shared::invoice::BranchRecords(s.core, 1, kHeadOfficeTag, code);
}

// The head-office summary; monthly is the month, daily basis summary, else the weekly one.
void HeadOfficeSummary(State& s, InvoiceRun& run, bool monthly, int level) {
    const shared::ConfigRecords& cfg = s.cfg;
    // Both head-office figures are copied first, because GetPeriodFigs in the branch loop loads
    // s.Figs anew for each branch.
    const double hoBalFwd = s.Figs.BalFwd;
    const double hoAdj = s.Figs.PeriodAdj;
    run.LineCount += 2;
    double owing = 0, taxTotal = 0, bfTotal = 0, salesTotal = 0, paidTotal = 0;
    // The loops below put each branch in CustRec as the current customer; this copy supplies the
    // head office's code and name and is put back at the end.
    const std::string hoRec = s.CustRec;
    const std::string code = FieldAt(hoRec, ct::CODE);
    const bool noBf = monthly && run.Opt.OptNoBroughtFwd;
    const std::vector<std::string> branches = Branches(s, code);
    for (const std::string& branch : branches) {
        s.CustRec = branch;
        GetPeriodFigs(s);
        const shared::invoice::BranchFigs f = shared::invoice::BranchFiguresOf(s.Figs, GetWeekSales(s).RecStr());
        bfTotal += f.BalFwd;
        taxTotal += f.Tax;
        WriteInvoiceLine(s, shared::invoice::BranchLine(branch, f, noBf, s.PeriodTo));
        if (noBf) {
            // Without brought forward the amount owing is the branches' sales alone: sales of 100
            // and 50 give 150, whatever the balances are. Otherwise the balances are added up.
            owing += f.Sales;
        } else {
            owing += f.Balance;
            salesTotal += f.Sales;
            paidTotal += f.Paid;
        }
        run.LineCount += 1;
    }
    // Fills the page so that the totals start at a fixed depth. With PageLines 30 and LineCount 10
    // the monthly summary writes 19 lines (k from 12 to 30) and the weekly one 18; a page already
    // full gets none.
    for (int k = run.LineCount + (monthly ? 2 : 3); k <= run.PageLines; ++k)
        WriteInvoiceLine(s, "  ");
    WriteInvoiceLine(
        s, "# 5Nett Sales Total includes  GST of   $" + shared::Trim(FormatMoney(taxTotal, 8)));

    auto m10 = [](double x) { return FormatMoney(x, 10); };
    const std::string payee = inv::Payee(cfg);
    const std::string address = inv::FirmAddressLine(cfg);
    const std::string hoName = inv::Stored(FieldAt(hoRec, ct::NAME), 25);
    const std::string date = shared::YmdToDmy(s.PeriodTo);
    const std::string remitted = "Amount Remitted $...............";
    const bool graphic = cfg.Config2.NewInvoiceFormat() == "1";
    std::vector<std::string> lines;
    // Only the weekly text layout adds the head office's own brought forward: branch balances of
    // 200 and hoBalFwd of 50 print 200 as BRANCH TOTAL and 250 as BALANCE OWING.
    if (!monthly && !graphic) {
        lines = {
            std::string(94, '-'),
            "~ 1    " + Blanks(48) + "    BRANCH TOTAL " + m10(owing),
            "~ 1" + Blanks(56) + "ADJUSTMENT   " + m10(hoAdj),
            "~ 1    " + Blanks(48) + "    BALANCE OWING" + m10(owing + hoBalFwd),
            "~35" + std::string(35, '-') + "Remittance Advice" + std::string(41, '-'),
            " REMIT TO : " + payee,
            Blanks(11) + address,
            Blanks(4) + "ACCOUNT " + code + " " + hoName,
            "  Invoice details for Period ending " + date + ".",
            "~14   BALANCE OWING  " + m10(owing + hoBalFwd) + Blanks(5) + remitted,
            "~66",
        };
    } else {
        // Reached by the monthly summary in both formats and by the weekly one in the graphic
        // format. The figure rows are built without their leading text code so that both formats
        // can share them.
        std::vector<std::string> figures;
        if (noBf)
            figures = {" " + Blanks(48) + "          BRANCH TOTAL " + m10(owing), "",
                       Blanks(49) + "          " + "INVOICE TOTAL" + m10(owing)};
        else
            figures = {Blanks(49) + "           Brought Fwd " + m10(bfTotal),
                       Blanks(49) + "           Branch Sales" + m10(salesTotal),
                       " " + Blanks(48) + "          less Payments" + m10(paidTotal), "",
                       Blanks(49) + "    TOTAL BALANCE OWING" + m10(owing)};
        const std::string label = noBf ? "INVOICE TOTAL" : "BALANCE OWING";
        if (graphic) {
            lines = {"~SUMMARY", "# 1" + std::string(120, '_')};
            lines.insert(lines.end(), figures.begin(), figures.end());
            for (std::string line :
                 {"# 1" + std::string(50, '_') + "Remittance Advice" + std::string(50, '_'),
                  "# 9REMIT TO : " + payee, "#20" + address, "~b# 9ACCOUNT " + code + " " + hoName,
                  "# 9Invoice details for Period ending " + date + ".",
                  "~b# 9" + label + "  " + m10(owing) + Blanks(5) + remitted,
                  std::string("~NewPage")})
                lines.push_back(line);
        } else {
            // The text engine prints no graphic codes: the same block in the text codes.
            lines = {std::string(94, '-')};
            // The text format puts its code before each figure row, but an empty row must stay
            // empty.
            for (const std::string& f : figures) lines.push_back(f.empty() ? f : "~ 1" + f);
            for (std::string line :
                 {"~35" + std::string(35, '-') + "Remittance Advice" + std::string(41, '-'),
                  " REMIT TO : " + payee, Blanks(11) + address,
                  Blanks(4) + "ACCOUNT " + code + " " + hoName,
                  "  Invoice details for Period ending " + date + ".",
                  "~14   " + label + "  " + m10(owing) + Blanks(5) + remitted, std::string("~66")})
                lines.push_back(line);
        }
    }
    for (const std::string& line : lines) WriteInvoiceLine(s, line);

    // Level 2 adds a full document for each branch after the summary. CustRec is set before Header
    // so that header and body both work on the branch.
    if (level == 2) {
        for (const std::string& branch : branches) {
            s.CustRec = branch;
            Header(s, run);
            Body(s, run, monthly ? run.Bodies.InvoiceP : run.Bodies.InvoiceWk);
        }
    }
    // Reading the branches used the head-office tag. The walk tag and the head office's record go
    // back so that the caller can continue its walk over the customers.
    SelectTagSlot(s, 1, kWalkTag);
    s.CustRec = hoRec;
}

// The first line of ContrAc.txt in the data folder, or "Delivery charge" without the file.
std::string ChargeLabel(State& s) {
    const std::string path = s.core.DataDir + "ContrAc.txt";
    if (!os::exists(path)) return "Delivery charge";
    os::FileTable& files = s.core.Files;
    constexpr int kNo = 11;
    std::string line;
    // File number 11 keeps this read apart from file 1, to which the document itself is being
    // written.
    files.open(kNo, path, os::OpenFor::Input, os::Holds::Settings);
    files.lineInput(kNo, line);
    files.close(kNo);
    return shared::InvoiceText(line);
}

// The contra account's document: its contract lines' cartage of the period, one total.
void ContraDocument(State& s, InvoiceRun& run, int contra) {
    shared::Core& c = s.core;
    // Both amounts stay 0 when invprod is not open; the document is still written, with a zero
    // charge.
    double charge = 0, gst = 0;
    if (c.DbHandle[4]) {
        const shared::CartageCharge cartage =
            shared::ContraCartage(c, s.ContractLevel, s.PeriodFrom, s.PeriodTo, contra);
        charge = cartage.Charge;
        gst = cartage.Tax;
        SelectTagSlot(s, 4, kLineTag);
    }
    const std::string mark = shared::TaxMark(gst);
    WriteInvoiceLine(s, "");
    WriteInvoiceLine(s, "");
    WriteInvoiceLine(s, "# 2 " + ChargeLabel(s));
    // The charge is held without tax, so 20.00 with gst 2.00 prints as 22.00.
    WriteInvoiceLine(s, "# 2 Period  from " + shared::YmdToDmy(s.PeriodFrom) + "  to  " +
                            shared::YmdToDmy(s.PeriodTo) + ":" + Blanks(42) +
                            FormatMoney(charge + gst, 10) + mark);
    // Four lines are already written and two follow, so this fills the page exactly: at 30 lines
    // it writes 24 empty ones, the tax line is the 29th and the last empty one the 30th.
    for (int k = 5; k <= run.PageLines - 2; ++k) WriteInvoiceLine(s, "");
    WriteInvoiceLine(
        s, "# 7Total Includes G.S.T. of  (*)      $" + shared::Trim(FormatMoney(gst, 10)));
    WriteInvoiceLine(s, "");
    double total = charge + gst;
    InvFooter(s, run, total);
}

}  // namespace

int InvoicePageLines(const State& s, const InvoiceRun& run) {
    // On forms the layout alone fixes the length, and the products per page entry is not read.
    if (s.cfg.Config1.UseInvoiceForms() == "1") return run.Opt.LayoutStandardPage() ? 46 : 14;
    const int n = shared::ToInt(run.Opt.ProductsPerPageEntry);
    return n == 0 ? 30 : n;
}

void DoInvoice(State& s, InvoiceRun& run) {
    // Must come before any document is written, since the fill loops of the summary and the contra
    // document run up to PageLines.
    run.PageLines = InvoicePageLines(s, run);
    // The period kinds below overwrite the period in the state for the bodies to read; these
    // copies restore it at the end.
    const std::string from = s.PeriodFrom, to = s.PeriodTo;
    const std::string code = FieldAt(s.CustRec, ct::CODE);
    const int contra = IsContra(s);
    // A head office is a customer whose HEADOFFICE field holds its own code. Level 0 is an
    // ordinary customer, 1 gets the summary, 2 the summary and a document for each branch.
    const int level = FieldAt(s.CustRec, ct::HEADOFFICE) == code
                          ? 1 + (run.Opt.OptHeadOfficeBranches ? 1 : 0)
                          : 0;
    const InvoiceBodies& b = run.Bodies;

    // The contra test comes first: such an account gets one document for the period as it stood on
    // entry, whatever its period kind or level.
    if (contra != 0) {
        Header(s, run);
        if (s.cfg.Config3.ChargeBackOn() == "1") {
            if (b.InvoiceContract) b.InvoiceContract(s, run, contra);
        } else {
            ContraDocument(s, run, contra);
        }
    } else {
        // Kind -1 keeps the start date from entry; the other kinds take theirs from InvPeriods,
        // and kinds 2 and 4 then replace this one.
        if (run.PeriodKind != -1) s.PeriodFrom = run.InvPeriods[1];
        switch (run.PeriodKind) {
            case 1:
                Header(s, run);
                if (level != 0)
                    HeadOfficeSummary(s, run, false, level);
                else
                    Body(s, run, b.InvoiceWk);
                break;
            case 2:
                s.PeriodFrom = run.InvPeriods[2];
                Header(s, run);
                // Selected days take precedence, so an INVTYPE of "F" counts only when that layout
                // is off.
                if (run.Opt.LayoutSelectedDays())
                    Body(s, run, b.InvoiceP2);
                else if (FieldAt(s.CustRec, ct::INVTYPE) == "F")
                    Body(s, run, b.InvoiceP3);
                else
                    Body(s, run, b.InvoiceP);
                break;
            case 4:
                for (std::size_t i = 1; i <= 5; ++i) {
                    if (shared::Trim(run.InvPeriods[i]).empty()) continue;
                    s.PeriodFrom = run.InvPeriods[i];
                    // The start dates run from the latest period back, and each earlier period
                    // ends the day before the next one starts. With starts 20240715 and 20240708,
                    // the second document covers 8 to 14 July; the first ends on the original end
                    // date.
                    s.PeriodTo = i == 1 ? to : shared::AddDays(run.InvPeriods[i - 1], -1);
                    Header(s, run);
                    Body(s, run, b.InvoiceWk);
                }
                break;
            case -1:
                Header(s, run);
                if (level != 0)
                    HeadOfficeSummary(s, run, true, level);
                else
                    Body(s, run, b.InvoiceP);
                break;
            default:
                break;
        }
    }
    s.PeriodFrom = from;
    s.PeriodTo = to;
}

}  // namespace vezo
