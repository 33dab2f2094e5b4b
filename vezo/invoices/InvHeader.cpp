// The text header lines of an invoice page, each style built from its facts, and the writer that
// fetches page 1's figures and writes them to file 1.
#include "vezo/invoices/InvHeader.h"

#include <algorithm>

#include "shared/pricing/PeriodFigs.h"
#include "shared/records/RecordFields.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/invoices/NPage.h"
#include "vezo/products/PeriodFigs.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace ct = shared::schema::customer;
using shared::FormatMoney;
using shared::IntPadLeft;
using shared::RTrim;
using shared::YmdToDmy;

namespace inv {

// The schedule and MaxSched are compared as text, so the result is numeric order just while both
// have the same number of digits.
bool PriceHeadShown(const shared::ConfigRecords& cfg, const InvoiceOptions& opt,
                    const std::string& cust) {
    return !opt.OptNoPrices && shared::FieldAt(cust, ct::PRICESCHED) <= cfg.Config1.MaxSched() &&
           cfg.Config1.ShowUnitPrice() == "1";
}

// Either branch leaves its result in s.Figs, where InvHeader picks up BalFwd, PeriodPaid and
// PeriodAdj for every text style. The query for a contra account repeats the run's period and
// report number, because GetContraFigs is handed no State.
void PageOneFigs(State& s, int contra) {
    if (contra == 0) {
        GetPeriodFigs(s);
        return;
    }
    LinePricing pricing(s);
    shared::PeriodQuery q;
    q.Cust = shared::FieldAt(s.CustRec, ct::CODE);
    q.From = s.PeriodFrom;
    q.To = s.PeriodTo;
    // An unset closing date goes in as eight blanks, the width of a yyyymmdd date; as text it
    // sorts before any real date.
    q.ClosedDate = s.ClosedDate.empty() ? std::string(8, ' ') : s.ClosedDate;
    q.ReportNo = s.core.ReportNo;
    shared::GetContraFigs(s.core, pricing, s.cfg, s.ContractLevel, q, contra, s.Figs);
}

}  // namespace inv

namespace {

// A negative count gives an empty string. Without the max the cast to size_t would turn it into a
// huge length and the string constructor would throw.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(std::max(n, 0)), ' ');
}
// There is no lower bound here as in Blanks: the callers pass fixed positive widths.
std::string Dashes(int n) {
    return std::string(static_cast<std::size_t>(n), '-');
}

// The column that centres a text of length len on a line of width characters (0 becomes 1).
int Centre(int len, int width = 80) {
    // Integer division drops the odd half: 11 characters on 80 give (80 - 11) / 2 = 34. On a 69
    // wide line, 68 or 69 characters give 0 and so become 1. A text longer than the line by two or
    // more gives a negative number, which Blanks turns into no indent.
    const int k = (width - len) / 2;
    return k == 0 ? 1 : k;
}

std::string Pad2(int n) {
    return IntPadLeft(std::to_string(n), 2);
}

// dd-mm-yy of a yyyymmdd date.
std::string ShortDmy(const std::string& ymd) {
    // Takes "dd-mm-" and the last two digits of the year: 20240307 becomes 07-03-2024 and then
    // 07-03-24. The converted date must have at least eight characters, or the second substr
    // throws.
    const std::string d = YmdToDmy(ymd);
    return d.substr(0, 6) + d.substr(8, 2);
}

// The phone label is written even when the number is blank; the fax and the mobile bring their
// comma and label along just when they hold something.
std::string ContactText(const shared::ConfigRecords& cfg) {
    const auto& c1 = cfg.Config1;
    std::string t = "Phone:" + inv::StoredTrim(c1.FirmPhone());
    if (!shared::Trim(c1.FirmFax()).empty()) t += ", Fax:" + inv::StoredTrim(c1.FirmFax());
    if (!shared::Trim(c1.FirmMobile()).empty()) t += ", Mobile:" + inv::StoredTrim(c1.FirmMobile());
    return t;
}

// The label ends in its own blank, so label + number needs no separator. The plain header prints
// both, the positioned form the number alone.
struct IdText {
    std::string label, number;
};
// Either flag is enough to choose the A.B.N. over the A.C.N. The chosen number can still be empty,
// so both header builders test it before printing.
IdText Identity(const shared::ConfigRecords& cfg) {
    if (cfg.Config2.AbnPreGst() == "1" || cfg.Config2.GstMode() == "1")
        return {"A.B.N. ", inv::StoredTrim(cfg.Config2.FirmAbn())};
    return {"A.C.N. ", inv::StoredTrim(cfg.Config1.FirmAcn())};
}

// Both results are nine characters wide, so the day headings that follow keep their columns
// whether the price heading shows or not.
std::string PriceHead(const shared::ConfigRecords& cfg, const InvoiceOptions& opt,
                      const std::string& cust) {
    return inv::PriceHeadShown(cfg, opt, cust) ? "  Price  " : Blanks(9);
}

std::string Code(const std::string& cust) {
    return shared::FieldAt(cust, ct::CODE);
}

}  // namespace

// Builds the lines strictly in print order, since nothing but the order places them on the page. A
// text that must not move the lines below it is therefore replaced by a blank line when empty, not
// left out; the primary title and the email do add a line when switched on.
std::vector<std::string> PlainHeaderLines(const shared::ConfigRecords& cfg,
                                          const InvoiceOptions& opt, const HeaderFacts& f) {
    const auto& c1 = cfg.Config1;
    const auto& c2 = cfg.Config2;
    const std::string& cust = f.CustRec;
    const std::string code = Code(cust);
    std::vector<std::string> out;
    out.push_back("~01" + Blanks(50));
    if (c2.ShowPrimaryTitle() == "1")
        out.push_back("~ 7" + Blanks(20) + inv::Stored(c2.PrimaryTitle(), 50));
    const std::string firm = inv::StoredTrim(c1.FirmName());
    out.push_back("~14" + Blanks(Centre(static_cast<int>(firm.size()), 69)) + firm);
    const IdText id = Identity(cfg);
    // Without a number a blank line with the same ~12 code is printed, so the address below stays
    // on its line.
    if (id.number.empty()) {
        out.push_back("~12" + Blanks(1) + " ");
    } else {
        const std::string t = id.label + id.number;
        out.push_back("~12" + Blanks(Centre(static_cast<int>(t.size()))) + t);
    }
    for (const std::string& a :
         {inv::StoredTrim(c1.FirmAddress1()), inv::StoredTrim(c1.FirmAddress2())})
        out.push_back(Blanks(Centre(static_cast<int>(a.size()))) + a);
    const std::string contact = ContactText(cfg);
    out.push_back(Blanks(Centre(static_cast<int>(contact.size()))) + contact + Blanks(3));
    if (c2.ShowEmail() == "1") {
        // The trim comes after the label is joined on, so an empty address leaves "Email:" and the
        // centring counts no trailing blanks.
        const std::string e = shared::Trim("Email: " + shared::InvoiceText(c2.FirmEmail()));
        out.push_back("~12" + Blanks(Centre(static_cast<int>(e.size()))) + e);
    }
    out.push_back(Blanks(10));
    out.push_back(c2.GstMode() == "1" ? "~14" + Blanks(29) + "TAX INVOICE"
                                      : "~14" + Blanks(25) + "INVOICE / STATEMENT");
    out.push_back("~10" + Blanks(85) + "PAGE " + " " + std::to_string(f.PageNo));
    out.push_back("~11           TO :" + inv::Stored(shared::FieldAt(cust, ct::NAME), 25));
    for (int i = 1; i <= 3; ++i)
        out.push_back("~11" + Blanks(15) + inv::StoredTrim(shared::FieldAt(cust, ct::POSTADDR(i))));
    out.push_back(Blanks(2));
    // Styles 1 and 4 join the customer code to the date without its century: code 0123 and
    // 20240307 give "Invoice No.0123240307". Style 3 prints 19 blanks, as wide as the 11
    // characters of "Invoice No." plus an eight character date. Any other style prints the words
    // alone.
    std::string invNo;
    const std::string style = c1.InvoiceNoStyle();
    if (style == "2")
        invNo = "Invoice No." + f.PeriodTo;
    else if (style == "1" || style == "4")
        invNo = "Invoice No." + code + f.PeriodTo.substr(2, 6);
    else if (style == "3")
        invNo = Blanks(19);
    else
        invNo = "Invoice No.";
    out.push_back(" ACCOUNT NUMBER (" + shared::FieldAt(cust, ct::ROUNDNO(1)) + ") " + code +
                  Blanks(45) + invNo);
    out.push_back(" Invoice Date " + YmdToDmy(f.PeriodTo));

    // The contra test comes first, so a contra account that is also a head office gets the service
    // heading and not the branch one.
    if (f.ContraNo != 0) {
        out.push_back(Dashes(95));
        out.push_back("~01         Decription of Service");
        out.push_back(Dashes(95));
    } else if (inv::HeadOfficeAcct(cust)) {
        out.push_back(Dashes(95));
        out.push_back("~01     Branch Sales ");
        out.push_back("~01     Branch" + Blanks(20) +
                      "Br Forward Nett Sales   Payments     Balance");
        out.push_back(Dashes(95));
    } else {
        out.push_back("~01" + Dashes(20) + "Sales Details  from " + YmdToDmy(f.PeriodFrom) +
                      " to " + YmdToDmy(f.PeriodTo) + Dashes(30));
        const std::string period = shared::FieldAt(cust, ct::INVPERIOD);
        std::string dateRow;
        // Adds the dates from offset from to offset to, both included, counted from PeriodFrom;
        // days(0, 6) gives seven dates.
        auto days = [&](int from, int to) {
            for (int d = from; d <= to; ++d)
                dateRow += inv::DatePiece(shared::AddDays(f.PeriodFrom, d));
        };
        if (period == "1") {
            days(0, 6);
        } else if (period == "2" && shared::FieldAt(cust, ct::INVTYPE) == "F") {
            // For this fortnightly type NewRecord -100 chooses the second week, offsets 7 to 13.
            // InvoiceDue sets NewRecord to 0 for each customer, which means the first week.
            if (f.NewRecord == -100)
                days(7, 13);
            else
                days(0, 6);
        } else if (opt.LayoutSelectedDays()) {
            // SelectedDays counts from 1, the offsets from 0. Day 3 gives offset 2 in the first
            // week and 3 + 6 = 9 in the second.
            for (int p : opt.SelectedDays) days(p - 1, p - 1);
            dateRow += Blanks(7);
            for (int p : opt.SelectedDays) days(p + 6, p + 6);
        }
        // The row is written even when no dates were collected, so the headings below it stay on
        // the same line.
        out.push_back("~01" + Blanks(32) + dateRow);
        // A day heading is four blanks and a three-letter name, seven characters. The Blanks(7)
        // between the two weeks of selected days is thus one empty day column.
        std::string dayHeads;
        if (opt.LayoutSelectedDays()) {
            for (int p : opt.SelectedDays)
                dayHeads += "    " + f.DayName[static_cast<std::size_t>(p)];
            dayHeads += Blanks(7);
            for (int p : opt.SelectedDays)
                dayHeads += "    " + f.DayName[static_cast<std::size_t>(p)];
        } else {
            for (std::size_t d = 1; d <= 7; ++d) dayHeads += "    " + f.DayName[d];
        }
        out.push_back("~01 PRODUCT DESCRIPTION " + PriceHead(cfg, opt, cust) + dayHeads + " TOTAL" +
                      (opt.OptNoPrices ? "" : "  VALUE  "));
        out.push_back(Dashes(95));
    }
    return out;
}

// Each line starts with ~, a two-character number and a two-character column, followed by the
// text. As the position travels with the text, an empty item can be left out without moving the
// others, unlike in PlainHeaderLines.
std::vector<std::string> PositionHeaderLines(const shared::ConfigRecords& cfg,
                                             const InvoiceOptions& opt, const HeaderFacts& f) {
    const auto& c1 = cfg.Config1;
    const std::string& cust = f.CustRec;
    const std::string code = Code(cust);
    std::vector<std::string> out;
    const std::string firm = inv::StoredTrim(c1.FirmName());
    out.push_back("~ 2" + Pad2(Centre(static_cast<int>(firm.size()), 69)) + firm);
    const IdText id = Identity(cfg);
    if (!id.number.empty())
        out.push_back("~ 3" + Pad2(Centre(static_cast<int>(id.number.size()))) + id.number);
    const std::string a1 = inv::StoredTrim(c1.FirmAddress1());
    const std::string a2 = inv::StoredTrim(c1.FirmAddress2());
    if (!a1.empty()) out.push_back("~ 4" + Pad2(Centre(static_cast<int>(a1.size()))) + a1);
    if (!a2.empty()) out.push_back("~ 5" + Pad2(Centre(static_cast<int>(a2.size()))) + a2);
    const std::string contact = ContactText(cfg);
    out.push_back("~ 6" + Pad2(Centre(static_cast<int>(contact.size()))) + contact + Blanks(3));
    // Column 34 is what Centre gives for these 11 characters on 80.
    if (cfg.Config2.GstMode() == "1") out.push_back("~ 834TAX INVOICE");
    out.push_back("~ 870 " + std::to_string(f.PageNo));
    out.push_back("~ 912" + inv::Stored(shared::FieldAt(cust, ct::NAME), 25) + Blanks(35) +
                  ShortDmy(f.PeriodTo));
    // The three address lines get the numbers 10, 11 and 12, all at column 12: i = 1 gives
    // "~1012".
    for (int i = 1; i <= 3; ++i)
        out.push_back("~1" + std::to_string(i - 1) + "12" +
                      inv::Stored(shared::FieldAt(cust, ct::POSTADDR(i)), 25));
    out.push_back("~1269" + FormatMoney(f.BalFwd, 10));
    // The four-character code at column 17 and 48 blanks bring the amount to 17 + 4 + 48 = 69, the
    // column of the amounts above and below it.
    out.push_back("~1317" + code + Blanks(48) + FormatMoney(f.PeriodPaid, 10));
    // Balance forward less payments, with no adjustments in it: 120.00 and 50.00 paid show 70.00.
    out.push_back("~1469" + FormatMoney(f.BalFwd - f.PeriodPaid, 10));
    const std::string style = c1.InvoiceNoStyle();
    if (style == "2") out.push_back("~1518" + f.PeriodTo);
    if (style == "1" || style == "4") out.push_back("~1518" + code + f.PeriodTo.substr(2, 6));
    if (shared::FieldAt(cust, ct::INVPERIOD) == "1" && c1.ShowDayNo() == "1") {
        std::string days;
        for (int d = 0; d < 7; ++d) {
            // The seventh day comes from PeriodTo itself, the others are counted from PeriodFrom.
            // substr(6, 2) then takes the day of the month, 07 from 20240307.
            const std::string day = d == 6 ? f.PeriodTo : shared::AddDays(f.PeriodFrom, d);
            days += day.substr(6, 2) + Blanks(3);
        }
        out.push_back("~1632" + days);
    }
    std::string heads = "~1721" + PriceHead(cfg, opt, cust);
    for (std::size_t d = 1; d <= 7; ++d) heads += "  " + f.DayName[d];
    out.push_back(heads);
    return out;
}

// Builds six lines with two halves side by side: the firm and the amounts on the left, the
// customer on the right, with the code printed in both.
std::vector<std::string> FormPlainHeaderLines(const shared::ConfigRecords& cfg,
                                              const HeaderFacts& f) {
    const auto& c1 = cfg.Config1;
    const std::string& cust = f.CustRec;
    const std::string code = Code(cust);
    // Cut to 21 characters to fit the narrow right half; the customer's name is cut to 20.
    auto post = [&](int i) {
        return inv::Stored(shared::FieldAt(cust, ct::POSTADDR(i)), 25).substr(0, 21);
    };
    return {
        "~ " + inv::Stored(c1.FirmName(), 32) + Blanks(17) + code + Blanks(21) + code,
        " " + inv::Stored(c1.FirmAddress1(), 36) + " Mob:" + inv::Stored(c1.FirmMobile(), 14),
        " " + inv::Stored(c1.FirmAddress2(), 36) + Blanks(25) +
            inv::Stored(shared::FieldAt(cust, ct::NAME), 25).substr(0, 20),
        " Phone:" + inv::Stored(c1.FirmPhone(), 14) + Blanks(26) + "$" + FormatMoney(f.BalFwd, 9) +
            Blanks(5) + post(1),
        " Fax  :" + inv::Stored(c1.FirmFax(), 14) + Blanks(26) + "$" +
            FormatMoney(f.PeriodPaid - f.PeriodAdj, 9) + Blanks(5) + post(2),
        Blanks(62) + post(3),
    };
}

// The graphic style leaves before any figures are fetched or LineCount is set; its own block has
// to see to both. The text styles gather the facts, let one builder make the lines and then write
// them.
void InvHeader(State& s, InvoiceRun& run) {
    const InvoiceStyle style = StyleOf(s.cfg, run.Opt);
    if (style == InvoiceStyle::Graphic) {
        if (run.Bodies.InvoiceHead) run.Bodies.InvoiceHead(s, run);
        return;
    }
    const int contra = IsContra(s);
    // The plain form takes the customer's own figures, for a contra account too.
    if (run.PageNo == 1) inv::PageOneFigs(s, style != InvoiceStyle::FormPlain ? contra : 0);
    HeaderFacts f;
    f.CustRec = s.CustRec;
    f.PeriodFrom = s.PeriodFrom;
    f.PeriodTo = s.PeriodTo;
    f.PageNo = run.PageNo;
    // The figures are fetched on page 1 alone and stay in s.Figs, so later pages depend on nothing
    // having overwritten them in between.
    f.BalFwd = s.Figs.BalFwd;
    f.PeriodPaid = s.Figs.PeriodPaid;
    f.PeriodAdj = s.Figs.PeriodAdj;
    f.NewRecord = s.NewRecord;
    f.ContraNo = contra;
    f.DayName = s.DayName;
    std::vector<std::string> lines;
    switch (style) {
        case InvoiceStyle::PlainText:
            lines = PlainHeaderLines(s.cfg, run.Opt, f);
            run.LineCount = 0;
            break;
        case InvoiceStyle::FormPosition:
            lines = PositionHeaderLines(s.cfg, run.Opt, f);
            run.LineCount = 17;
            break;
        default:
            lines = FormPlainHeaderLines(s.cfg, f);
            // Both counts are set here, so a caller must not rely on a PageLines value from before
            // the header.
            run.PageLines = 13;
            run.LineCount = 7;
            break;
    }
    for (const std::string& line : lines) WriteInvoiceLine(s, line);
}

}  // namespace vezo
