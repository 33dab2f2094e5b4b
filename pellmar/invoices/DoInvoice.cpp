// The document of one customer of the e-mailed invoice run: the contra account's delivery-charge
// invoice, a head office's statement of its branches with their invoices, or an ordinary invoice.
#include "pellmar/invoices/DoInvoice.h"

#include <vector>

#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/State.h"
#include "pellmar/invoices/InvoiceBot.h"
#include "pellmar/invoices/InvoiceHead.h"
#include "pellmar/invoices/InvoiceP.h"
#include "pellmar/invoices/InvoiceWk.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/invoices/InvoiceTally.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/EmailBlock.h"
#include "shared/reports/ReportText.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace inv = shared::invoice;

namespace {

constexpr int kCustSlot = 1, kSalesSlot = 4;
constexpr int kCodeTag = 1, kHeadOfficeTag = 3, kCcodeTag = 12;
// A number of its own, because number 1 is taken by the document being written.
constexpr int kContrAcFile = 5;

// All the text written here goes to number 1, which has to be open by then.
void Print(State& s, const std::string& line) { s.core.Files.print(1, line); }

// The first line of "ContrAc.txt" in the data folder (empty when the file has none);
// "Delivery charge" without the file.
std::string ContraDescription(State& s) {
    shared::Core& c = s.core;
    const std::string path = c.DataDir + "ContrAc.txt";
    if (!os::exists(path)) return "Delivery charge";
    std::string line;
    try {
        c.Files.open(kContrAcFile, path, os::OpenFor::Input, os::Holds::Settings);
        if (!c.Files.lineInput(kContrAcFile, line)) line.clear();
    } catch (const os::Error&) {
        // A file that exists but can't be read gives an empty description, not "Delivery charge".
        line.clear();
    }
    // Reached after a failure too, so number 5 is free for the next contra account.
    c.Files.close(kContrAcFile);
    return shared::InvoiceText(line);
}

// The delivery-charge invoice of contra account n: the contract deliveries of the period
// charged to it, one line, the tax line and the footer.
void ContraInvoice(State& s, EmailRun& run, int n) {
    shared::Core& c = s.core;
    const shared::CartageCharge cartage =
        shared::ContraCartage(c, s.ContractLevel, s.PeriodFrom, s.PeriodTo, n);
    const double charge = cartage.Charge, tax = cartage.Tax;
    shared::SelectTagOn(c, kSalesSlot, kCcodeTag);

    Print(s, "");
    Print(s, "");
    Print(s, "# 2 " + ContraDescription(s));
    // The amount includes the tax, and the star ties it to the tax line below: a charge of 100
    // with tax of 10 shows 110.00 and a star.
    Print(s, "# 2 Period  from " + shared::YmdToDmy(s.PeriodFrom) + "  to  " +
                 shared::YmdToDmy(s.PeriodTo) + ":" + std::string(42, ' ') +
                 shared::FormatMoney(charge + tax, 10) + (tax != 0 ? "*" : " "));
    // Fills the page so that the tax line and the blank after it end on the last line. With 30
    // lines, four are written above, 24 blanks go here (5 to 28) and two follow.
    for (int i = 5; i <= run.PageLines - 2; ++i) Print(s, "");
    Print(s, "# 7Total Includes G.S.T. of  (*)      $" +
                 shared::Trim(shared::FormatMoney(tax, 10)));
    Print(s, "");
    double total = charge + tax;
    InvoiceBot(s, run, total);
}

// The records of the head office's branches (its own record passed over), in HEADOFFICE order.
std::vector<std::string> Branches(State& s, const std::string& head) {
    // The records come back as copies, so the caller can change tags and CustRec while it goes
    // through them.
    return inv::BranchRecords(s.core, kCustSlot, kHeadOfficeTag, head);
}

// The branch in CustRec: its brought-forward balance, sales with tax and adjustments, payments
// and tax of the period.
inv::BranchFigs FiguresOf(State& s) {
    // The figures are for the customer in CustRec, so the caller sets that first; s.Figs is read
    // only after both calls below have run.
    shared::SelectTagOn(s.core, kSalesSlot, kCcodeTag);
    GetPeriodFigs(s);
    GetWeekSales(s);
    return inv::BranchFiguresOf(s.Figs, s.core.RecStr);
}

// The statement of a head office (CustRec) and, with mode 2, each branch's invoice after it.
void HeadOfficeStatement(State& s, EmailRun& run, int mode, bool monthly) {
    // Kept because the branch loops overwrite CustRec; it is put back after each of them.
    const std::string headRec = s.CustRec;
    const std::string head = shared::FieldAt(headRec, 2, 4);
    const std::string b49(49, ' ');
    const auto money = [](double v, int w) { return shared::FormatMoney(v, w); };
    // Only a monthly statement can leave out the brought-forward balance. The summary and the
    // remittance slip then show sales alone, without payments or a balance.
    const bool noBf = monthly && run.Opt[18] == 1;
    run.LineCount += 2;
    inv::BranchFigs total;
    const std::vector<std::string> branches = Branches(s, head);
    // Writes one line per branch and adds its figures to the totals; LineCount grows with each
    // line, as the filling below depends on it.
    for (const std::string& b : branches) {
        s.CustRec = b;
        const inv::BranchFigs f = FiguresOf(s);
        Print(s, inv::BranchLine(b, f, noBf, s.PeriodTo));
        total.BalFwd += f.BalFwd;
        total.Sales += f.Sales;
        total.Paid += f.Paid;
        total.Tax += f.Tax;
        total.Balance += f.Balance;
        ++run.LineCount;
    }
    s.CustRec = headRec;
    // Fills the rest of the page before the totals. With 30 lines and LineCount at 12, a monthly
    // statement gets 17 blank lines (14 to 30) and a weekly one 16.
    for (int i = run.LineCount + (monthly ? 2 : 3); i <= run.PageLines; ++i) Print(s, "  ");
    Print(s, "# 5Nett Sales Total includes  GST of   $" + shared::Trim(money(total.Tax, 8)));
    Print(s, "~SUMMARY");
    Print(s, "# 1" + std::string(120, '_'));
    // The same choice is made again on the remittance slip, so the amount asked for there agrees
    // with the last total here.
    if (!noBf) {
        Print(s, b49 + "           Brought Fwd " + money(total.BalFwd, 10));
        Print(s, b49 + "           Branch Sales" + money(total.Sales, 10));
        Print(s, b49 + "          less Payments" + money(total.Paid, 10));
        Print(s, "");
        Print(s, b49 + "    TOTAL BALANCE OWING" + money(total.Balance, 10));
    } else {
        Print(s, b49 + "          BRANCH TOTAL " + money(total.Sales, 10));
        Print(s, "");
        Print(s, b49 + "          " + "INVOICE TOTAL" + money(total.Sales, 10));
    }
    Print(s, "# 1" + std::string(50, '_') + "Remittance Advice" + std::string(50, '_'));
    Print(s, "# 9REMIT TO : " + inv::Payee(s.cfg));
    Print(s, "#20" + inv::FirmAddressLine(s.cfg));
    Print(s, "~b# 9ACCOUNT " + head + " " + inv::Stored(shared::FieldAt(headRec, 6, 25), 25));
    Print(s, "# 9Invoice details for Period ending " + shared::YmdToDmy(s.PeriodTo) + ".");
    if (!noBf)
        Print(s, "~b# 9BALANCE OWING  " + money(total.Balance, 10) + std::string(5, ' ') +
                     "Amount Remitted $...............");
    else
        Print(s, "~b# 9INVOICE TOTAL  " + money(total.Sales, 10) + std::string(5, ' ') +
                     "Amount Remitted $...............");
    Print(s, "~NewPage");

    if (mode == 2) {
        // The branch invoices go to the head office's address (EmailAddr is left as it is).
        run.BranchPass = 1;
        for (const std::string& b : branches) {
            s.CustRec = b;
            // Every branch invoice is numbered from page 1 and gets its own heading.
            run.PageNo = 1;
            InvoiceHead(s, run);
            if (monthly)
                InvoiceP(s, run);
            else
                InvoiceWk(s, run);
        }
    }
    // Has to be 0 again here: DoInvoice writes the heading of a contra account without clearing it
    // first.
    run.BranchPass = 0;
    Print(s, "~EndHO");
    // The branch look-up uses the HEADOFFICE tag; the customer table goes back to CODE and CustRec
    // to the head office for the caller.
    shared::SelectTagOn(s.core, kCustSlot, kCodeTag);
    s.CustRec = headRec;
}

}  // namespace

// Adds stricter tests to the shared check. An address with blanks around it is refused, not
// trimmed, and so is one with "#_", "_#", a quote mark or a control character.
bool SingleEmailAddress(const std::string& address) {
    if (address != shared::Trim(address) || !shared::SingleEmailAddress(address)) return false;
    if (address.find("#_") != std::string::npos || address.find("_#") != std::string::npos)
        return false;
    // The cast keeps bytes above 127 from turning negative where char is signed, which would make
    // them count as control characters.
    for (const char ch : address)
        if (ch == '"' || ch == '\'' || static_cast<unsigned char>(ch) < 32) return false;
    return true;
}

// The order of the tests decides. A contra account comes before everything else, and period kind 2
// comes before the head office test, so a head office with kind 2 and type "S" gets SelectedDays
// and no statement. With kind -1 the same head office gets MonthlyStatement.
InvoiceDocument DocumentFor(int contraIndex, int headOfficeMode, int periodKind,
                            const std::string& invoiceType, bool chargeBackOn) {
    if (contraIndex != 0)
        return chargeBackOn ? InvoiceDocument::ContraLeftOut : InvoiceDocument::Contra;
    if (periodKind == 2) {
        if (invoiceType == "S") return InvoiceDocument::SelectedDays;
        if (invoiceType == "F") return InvoiceDocument::FixedFormat;
        return InvoiceDocument::Period;
    }
    if (headOfficeMode != 0)
        return periodKind == -1 ? InvoiceDocument::MonthlyStatement
                                : InvoiceDocument::WeeklyStatement;
    return periodKind == -1 ? InvoiceDocument::Period : InvoiceDocument::Weekly;
}

// Writes the document of the customer in CustRec: heading first, then the body that DocumentFor
// chose. False means that nothing was written.
bool DoInvoice(State& s, EmailRun& run) {
    const int contra = IsContra(s);
    // 0 is an ordinary customer, 1 a head office with its statement only, 2 a head office whose
    // branch invoices follow the statement.
    const int mode = inv::HeadOfficeAcct(s.CustRec) ? (run.Opt[5] == 1 ? 2 : 1) : 0;
    run.PageLines = shared::ToInt(run.ProductsPerPage);
    // A setting that reads as 0 would leave no room for lines, so 30 is used.
    if (run.PageLines == 0) run.PageLines = 30;
    const InvoiceDocument doc =
        DocumentFor(contra, mode, run.PeriodKind, shared::FieldAt(s.CustRec, 273, 1),
                    s.cfg.Config3.ChargeBackOn() == "1");
    // A charge-back contra account's invoice has no body here: nothing of it is written.
    if (doc == InvoiceDocument::ContraLeftOut) return false;
    if (doc == InvoiceDocument::Contra) {
        run.PageNo = 1;
        InvoiceHead(s, run);
        ContraInvoice(s, run, contra);
        return true;
    }
    // Kind -1 keeps the PeriodFrom already set and kind 2 ends up with InvPeriods[2]; the others
    // take InvPeriods[1]. This has to be settled before the heading and the figures are made.
    if (run.PeriodKind != -1) s.PeriodFrom = run.InvPeriods[1];
    run.BranchPass = 0;
    if (run.PeriodKind == 2) s.PeriodFrom = run.InvPeriods[2];
    run.PageNo = 1;
    // Comes before the body because HeadOfficeStatement counts on from the LineCount it finds.
    InvoiceHead(s, run);
    switch (doc) {
        case InvoiceDocument::WeeklyStatement:
            HeadOfficeStatement(s, run, mode, false);
            break;
        case InvoiceDocument::MonthlyStatement:
            HeadOfficeStatement(s, run, mode, true);
            break;
        case InvoiceDocument::Weekly:
            InvoiceWk(s, run);
            break;
        case InvoiceDocument::SelectedDays:
            InvoiceP2(s, run);
            break;
        case InvoiceDocument::FixedFormat:
            InvoiceP3(s, run);
            break;
        case InvoiceDocument::Period:
        default:
            InvoiceP(s, run);
            break;
    }
    return true;
}

}  // namespace pellmar
