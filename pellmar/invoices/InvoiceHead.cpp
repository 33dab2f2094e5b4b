// The e-mailed invoice's page header.
#include "pellmar/invoices/InvoiceHead.h"

#include <vector>

#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/State.h"
#include "pellmar/invoices/PDFinvoice.h"
#include "shared/invoices/GraphicInvoice.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/EmailBlock.h"
#include "shared/reports/ReportText.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

namespace g = shared::graphic;
using shared::invoice::DatePiece;

// The first three selected days of the run, in day order.
std::vector<int> ThreeDays(const EmailRun& run) {
    std::vector<int> days;
    // Days beyond the third are dropped, so the dates and the day headings below show at most
    // three columns a week; both call this function and therefore line up.
    for (int d : run.SelectedDays)
        if (days.size() < 3) days.push_back(d);
    return days;
}

}  // namespace

// Looks up the four-character customer code at column 2 of CustRec among ContraCodes. InvoiceHead
// uses the index both as a yes/no test against 0 and as the argument of GetContraFigs.
int IsContra(const State& s) {
    return shared::invoice::ContraIndex(shared::FieldAt(s.CustRec, 2, 4), s.ContraCodes);
}

// Gathers the lines in out and prints them in one loop at the end, so the order of the push_back
// calls is the order on the page. The print engine of report 300 takes the header lines by
// position, so a line added or dropped before "~TO" shifts everything after it.
void InvoiceHead(State& s, EmailRun& run) {
    shared::Core& c = s.core;
    const std::string& rec = s.CustRec;
    const std::string code = shared::FieldAt(rec, 2, 4);
    const int contra = IsContra(s);
    const bool headOffice = shared::invoice::HeadOfficeAcct(rec);
    const bool selectedDays = shared::FieldAt(rec, 273, 1) == "S";
    const bool chargeBack = s.cfg.Config3.ChargeBackOn() == "1";
    std::vector<std::string> out;

    // The mail commands; the values from stored or typed text cannot end a command early.
    const std::string message = shared::Trim(run.Message);
    out.push_back("#_ email " + run.EmailAddr + " _#");
    out.push_back("#_ emailsubject Invoice for Period ending " +
                  shared::CleanEmailValue(run.PeriodText) + " _#");
    out.push_back("#_ emailAttachmentName " + code +
                  shared::CleanEmailValue(shared::DmyToYmd(run.PeriodText)) + ".pdf _#");
    // This command is left open here: its closing "_#" stands at the end of the "Thank you" line,
    // so the two lines form one mail body and must stay together.
    out.push_back("#_ emailbody " + (message.empty()
                                         ? std::string("Please find your invoice attached. ")
                                         : shared::CleanEmailValue(message)));
    out.push_back("Thank you " + shared::CleanEmailValue(shared::Trim(s.FirmName)) + " _#");
    // The blank line is the sixth of the command block and keeps its count fixed.
    out.push_back("");

    // Later pages skip this and leave the figures of page 1 standing for the footer.
    if (run.PageNo == 1) {
        if (contra != 0)
            GetContraFigs(s, contra);
        else
            GetPeriodFigs(s);
    }

    // The first match wins: head office before contra, contra before linked products. A contra
    // account without charge back falls through to the linked or standard layout.
    const g::BodyKind kind = headOffice                  ? g::BodyKind::HeadOffice
                             : contra != 0 && chargeBack ? g::BodyKind::ChargeBack
                             : run.GroupOrder == 1       ? g::BodyKind::Linked
                                                         : g::BodyKind::Standard;
    // With the six lines above this completes the 23-line block: five section layouts, eleven
    // letterhead lines and the BPAY reference.
    for (std::string& l :
         g::HeaderBlockLines(s.cfg, kind, g::DocumentTitle(s.cfg, headOffice),
                             shared::InvoiceText(s.Rep.CurBpayRef), g::Dialect::Emailed))
        out.push_back(std::move(l));

    // Name and filler take 25 + 19 = 44 characters, as do the longer name below (40 + 4) and "TO:"
    // with its 41 blanks, so the right-hand column starts at the same place on each address line.
    std::string name =
        shared::invoice::Stored(shared::FieldAt(rec, 6, 25), 25) + std::string(19, ' ');
    // The 40-character name replaces the short one only when the record is found and its field is
    // not blank; otherwise the short name stays.
    if (run.Opt[24] == 1) {
        shared::SeekRecord(c, code, 5, shared::EmptyKey::Seek);
        if (c.RetCode == 0) {
            const std::string ext = shared::FieldAt(c.RecStr, 290, 40);
            if (!shared::Trim(ext).empty())
                name = shared::invoice::Stored(ext, 40) + std::string(4, ' ');
        }
    }
    const std::string b15(15, ' '), b19(19, ' '), b30(30, ' ');
    const auto addr = [&rec](int col) {
        return shared::invoice::Stored(shared::FieldAt(rec, col, 25), 25);
    };
    out.push_back("~TO");
    out.push_back(b15 + "TO:" + std::string(41, ' ') + "PAGE  " + std::to_string(run.PageNo));
    out.push_back(b15 + name + "ACCOUNT NUMBER (" + shared::FieldAt(rec, 31, 2) + ") " + code +
                  b30);
    // The invoice number is the customer code and PeriodTo without its century: code 1234 and
    // 20240630 give 1234240630.
    out.push_back(b15 + addr(148) + b19 + "Invoice No. " + code + s.PeriodTo.substr(2) + b30);
    out.push_back(b15 + addr(173) + b19 + "Invoice Date " + shared::YmdToDmy(s.PeriodTo) + b30);
    out.push_back(b15 + addr(198) + b19 + "Period  from " + shared::YmdToDmy(s.PeriodFrom) +
                  " to " + shared::YmdToDmy(s.PeriodTo) + b30);

    out.push_back("~BODY");
    const std::string rule120 = "# 1" + std::string(120, '_');
    if (contra != 0) {
        out.push_back(rule120);
        out.push_back(chargeBack ? " Code   Product Description          Price  Crates   Units   "
                                   "Total  Total ex  G.S.T.  Total Inc "
                                 : "   Decription of Service  ");
        out.push_back(rule120);
    } else if (headOffice) {
        out.push_back(rule120);
        out.push_back("     Branch Sales ");
        // With option 18 blanks stand in for "Br Forward" and "Payments", so "Nett Sales" and
        // "Balance" keep their columns.
        out.push_back("     Branch" + std::string(20, ' ') +
                      (run.Opt[18] == 1
                           ? "            Nett Sales                Balance   Invoice # "
                           : "Br Forward  Nett Sales   Payments     Balance   Invoice # "));
        out.push_back(rule120);
    } else {
        const std::string period = shared::FieldAt(rec, 274, 1);
        std::string dates;
        if (period == "1") {
            for (int d = 0; d < 7; ++d)
                dates +=
                    (run.GroupOrder == 1 ? " " : "") + DatePiece(shared::AddDays(s.PeriodFrom, d));
        } else if (period == "2" && shared::FieldAt(rec, 273, 1) == "F") {
            // NewRecord is -100 while the second section of the fixed-format fortnight is written,
            // so a page started there shows days 8 to 14 of the period instead of 1 to 7.
            const int from = run.NewRecord == -100 ? 7 : 0;
            for (int d = from; d < from + 7; ++d)
                dates += DatePiece(shared::AddDays(s.PeriodFrom, d));
        } else if (selectedDays) {
            const std::vector<int> days = ThreeDays(run);
            // Day numbers count from 1, so picked day 3 is PeriodFrom + 2 in the first week and
            // PeriodFrom + 9 in the second. The seven blanks between the weeks are the width of
            // the unused fourth day column.
            for (int d : days) dates += DatePiece(shared::AddDays(s.PeriodFrom, d - 1));
            dates += std::string(7, ' ');
            for (int d : days) dates += DatePiece(shared::AddDays(s.PeriodFrom, d + 6));
        }
        // A line is printed even without dates, so the heading takes the same number of lines for
        // each kind of period.
        out.push_back(dates.empty() ? std::string(57, ' ')
                                    : std::string(37, ' ') + dates + std::string(20, ' '));
        // The schedule and its limit are compared as text. When the price is not shown, nine
        // blanks take the place of its heading and the day columns do not move.
        const bool price = run.Opt[9] == 0 &&
                           shared::FieldAt(rec, 271, 1) <= s.cfg.Config1.MaxSched() &&
                           s.cfg.Config1.ShowUnitPrice() == "1";
        std::string heading =
            " PRODUCT DESCRIPTION      " + (price ? std::string("    Price") : std::string(9, ' '));
        if (selectedDays) {
            const std::vector<int> days = ThreeDays(run);
            for (int d : days) heading += "    " + s.DayName[static_cast<std::size_t>(d)];
            heading += std::string(7, ' ');
            for (int d : days) heading += "    " + s.DayName[static_cast<std::size_t>(d)];
        } else {
            for (int d = 1; d <= 7; ++d)
                heading += (run.GroupOrder == 1 ? "     " : "    ") +
                           s.DayName[static_cast<std::size_t>(d)];
        }
        heading += run.GroupOrder == 1 ? "    TOTAL" : " TOTAL";
        if (run.Opt[9] == 0) heading += "   VALUE";
        out.push_back(heading);
        out.push_back("# 1" + std::string(130, '_'));
    }
    for (const std::string& l : out) c.Files.print(1, l);
    // Both values are set again on each page, because ClosingLines works out the free lines from
    // PageLines less LineCount.
    run.PageLines = shared::ToInt(run.ProductsPerPage);
    if (run.PageLines == 0) run.PageLines = 30;
    run.LineCount = 0;
}

}  // namespace pellmar
