// The graphic page head: its lines built from the facts, and the writer that fetches page 1's
// figures and the extended name and writes them to file 1.
#include "vezo/invoices/InvoiceHead.h"

#include <algorithm>

#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/InvHeader.h"
#include "vezo/invoices/NPage.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace ct = shared::schema::customer;
using shared::FieldAt;
using shared::YmdToDmy;
using shared::graphic::BodyKind;

namespace {

// Builds a page head as a list of strings from a GraphicHeadFacts, apart from State and the files,
// and then writes it. InvoiceHead gathers the facts, with GraphicHeadLines joining the header
// block, the address section and the heading from BodyHeading. The same facts decide both the body
// kind given to the header block and the column titles, so a new kind of account has to be handled
// in GraphicBodyKind and in BodyHeading. The page counters are set last, ready for the body.
constexpr int kCustDetSlot = 20;

// A negative count gives an empty string; cast to size_t unclamped it would become a huge length.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}
std::string Rule(int n) {
    return "# 1" + std::string(static_cast<std::size_t>(n), '_');
}

// The first three selected days, positions 1-7 in list order.
std::vector<int> ChosenDays(const InvoiceOptions& opt) {
    // Takes fewer when fewer are selected, and neither sorts nor drops repeats, so the headings
    // follow the list as it stands.
    std::vector<int> d(opt.SelectedDays.begin(),
                       opt.SelectedDays.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                      3, opt.SelectedDays.size())));
    return d;
}

std::vector<std::string> BodyHeading(const shared::ConfigRecords& cfg, const InvoiceOptions& opt,
                                     const GraphicHeadFacts& f) {
    const std::string& cust = f.CustRec;
    if (f.ContraNo != 0)
        return {
            Rule(120),
            cfg.Config3.ChargeBackOn() == "1"
                ? " Code   Product Description          Price  Crates   Units   Total  Total ex "
                  " G.S.T.  Total Inc "
                : "   Decription of Service  ",
            Rule(120)};
    // Both title texts are 58 characters wide, so Nett Sales, Balance and Invoice # keep their
    // columns when the brought forward and payments titles are left out.
    if (inv::HeadOfficeAcct(cust))
        return {Rule(120), "     Branch Sales ",
                "     Branch" + Blanks(20) +
                    (opt.OptNoBroughtFwd
                         ? "            Nett Sales                Balance   Invoice # "
                         : "Br Forward  Nett Sales   Payments     Balance   Invoice # "),
                Rule(120)};
    const bool linked = f.LinkedProductLayout != 0;
    const bool selected = opt.LayoutSelectedDays();
    const std::vector<int> days = ChosenDays(opt);
    const std::string period = FieldAt(cust, ct::INVPERIOD);
    std::string dateRow;
    // Offsets count days from PeriodFrom, 0 being its own date.
    auto piece = [&](int offset) {
        dateRow += inv::DatePiece(shared::AddDays(f.PeriodFrom, offset));
    };
    if (period == "1") {
        for (int d = 0; d < 7; ++d) {
            if (linked) dateRow += " ";
            piece(d);
        }
    } else if (period == "2" && FieldAt(cust, ct::INVTYPE) == "F") {
        // A NewRecord of -100 asks for the second week of the fortnight, offsets 7 to 13;
        // otherwise the first week, 0 to 6, is dated.
        const int first = f.NewRecord == -100 ? 7 : 0;
        for (int d = first; d < first + 7; ++d) piece(d);
    } else if (selected) {
        // Each chosen day is dated in two successive weeks: position 3 gives offsets 2 and 9. The
        // 7 blanks between stand over the fourth quantity column, which SelectedDaysLine leaves
        // empty.
        for (int p : days) piece(p - 1);
        dateRow += Blanks(7);
        for (int p : days) piece(p + 6);
    }
    const bool priced = inv::PriceHeadShown(cfg, opt, cust);
    std::string dayHeads;
    if (selected) {
        // Day names are repeated for the second week with the same gap as the dates. Positions
        // must be 1-7, as they index DayName directly.
        for (int round = 0; round < 2; ++round) {
            if (round == 1) dayHeads += Blanks(7);
            for (int p : days) dayHeads += "    " + f.DayName[static_cast<std::size_t>(p)];
        }
    } else {
        for (std::size_t d = 1; d <= 7; ++d) dayHeads += Blanks(linked ? 5 : 4) + f.DayName[d];
    }
    // The price title and its replacement are both 9 wide, so the day columns do not move when
    // prices are hidden. For a period that matches none of the cases above, the date row is just
    // blanks.
    return {Blanks(37) + dateRow + Blanks(20),
            " PRODUCT DESCRIPTION      " + (priced ? std::string("    Price") : Blanks(9)) +
                dayHeads + (linked && !selected ? "    TOTAL" : " TOTAL") +
                (opt.OptNoPrices ? "" : "   VALUE"),
            Rule(130)};
}

// custdet's extended name of the customer; blank without the table, the record or a name.
std::string ExtendedName(State& s) {
    shared::Core& c = s.core;
    if (!c.DbHandle[kCustDetSlot]) return "";
    // Only an exact match, result 0, will do; a seek that stops on a neighbouring code would
    // otherwise print another customer's name.
    if (shared::SeekRecord(c, FieldAt(s.CustRec, ct::CODE), kCustDetSlot) != 0) return "";
    return FieldAt(c.RecStr, shared::schema::custdet::EXTNAME);
}

}  // namespace

BodyKind GraphicBodyKind(const shared::ConfigRecords& cfg, const InvoiceOptions& opt,
                         const GraphicHeadFacts& f) {
    if (inv::HeadOfficeAcct(f.CustRec)) return BodyKind::HeadOffice;
    // A contra account without charge-back goes on to the linked and standard tests, while
    // BodyHeading still gives it the service heading.
    if (cfg.Config3.ChargeBackOn() == "1" && f.ContraNo != 0) return BodyKind::ChargeBack;
    if (f.LinkedProductLayout != 0)
        return opt.LayoutSelectedDays() ? BodyKind::LinkedSelectedDays : BodyKind::Linked;
    return BodyKind::Standard;
}

std::vector<std::string> GraphicHeadLines(const shared::ConfigRecords& cfg,
                                          const InvoiceOptions& opt, const GraphicHeadFacts& f) {
    const std::string& cust = f.CustRec;
    const std::string code = FieldAt(cust, ct::CODE);
    std::vector<std::string> out = shared::graphic::HeaderBlockLines(
        cfg, GraphicBodyKind(cfg, opt, f),
        shared::graphic::DocumentTitle(cfg, inv::HeadOfficeAcct(cust)),
        shared::InvoiceText(f.CurBpayRef));

    const bool extended = !shared::Trim(f.ExtName).empty();
    // Both forms fill 44 columns with the blanks that follow (40 + 4 or 25 + 19), which keeps the
    // right-hand block in line with the address rows.
    const std::string name =
        extended ? inv::Stored(f.ExtName, 40) : inv::Stored(FieldAt(cust, ct::NAME), 25);
    auto post = [&](int i) { return inv::Stored(FieldAt(cust, ct::POSTADDR(i)), 25); };
    const std::string from = YmdToDmy(f.PeriodFrom), to = YmdToDmy(f.PeriodTo);
    // The invoice number is the customer code and PeriodTo without its century: a period to
    // 20240331 ends it in 240331. PeriodTo must therefore be a full yyyymmdd. Each line is taken
    // by value because the elements of a braced list are const and could not be moved from.
    for (std::string line : {
             std::string("~TO"),
             Blanks(15) + "TO:" + Blanks(41) + "PAGE  " + std::to_string(f.PageNo),
             Blanks(15) + name + Blanks(extended ? 4 : 19) + "ACCOUNT NUMBER (" +
                 FieldAt(cust, ct::ROUNDNO(1)) + ") " + code + Blanks(30),
             Blanks(15) + post(1) + Blanks(19) + "Invoice No. " + code + f.PeriodTo.substr(2, 6) +
                 Blanks(30),
             Blanks(15) + post(2) + Blanks(19) + "Invoice Date " + to + Blanks(30),
             Blanks(15) + post(3) + Blanks(19) + "Period  from " + from + " to " + to + Blanks(30),
             std::string("~BODY"),
         })
        out.push_back(std::move(line));
    for (std::string& line : BodyHeading(cfg, opt, f)) out.push_back(std::move(line));
    return out;
}

void InvoiceHead(State& s, InvoiceRun& run) {
    const int contra = IsContra(s);
    // Later pages go on with the figures fetched for page 1.
    if (run.PageNo == 1) inv::PageOneFigs(s, contra);
    GraphicHeadFacts f;
    f.CustRec = s.CustRec;
    f.PeriodFrom = s.PeriodFrom;
    f.PeriodTo = s.PeriodTo;
    f.PageNo = run.PageNo;
    f.NewRecord = s.NewRecord;
    f.ContraNo = contra;
    f.LinkedProductLayout = run.LinkedProductLayout;
    f.CurBpayRef = run.CurBpayRef;
    // Left empty when the option is off, which makes GraphicHeadLines fall back on the customer's
    // NAME.
    if (run.Opt.OptExtendedName) f.ExtName = ExtendedName(s);
    f.DayName = s.DayName;
    for (const std::string& line : GraphicHeadLines(s.cfg, run.Opt, f)) WriteInvoiceLine(s, line);
    const int n = shared::ToInt(run.Opt.ProductsPerPageEntry);
    run.PageLines = n == 0 ? 30 : n;
    // Reset once the head is written, so the body starts its page from 0.
    run.LineCount = 0;
}

}  // namespace vezo
