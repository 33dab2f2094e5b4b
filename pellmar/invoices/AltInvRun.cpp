// "&Produce Report" of the alternate-invoice form without "Statement Envelopes": report 89, one
// alternate invoice per customer taken, with the period's sales day by day, the credits and the
// adjustments as 57-character entries two to a line (a contra account: its cartage line and
// adjustments), new page heads after "Page Lines" body lines, and the footer of InvBottom.
#include <cstdio>
#include <vector>

#include "pellmar/core/PeriodFigs.h"
#include "pellmar/core/Pricing.h"
#include "pellmar/core/State.h"
#include "pellmar/invoices/AltInvoice.h"
#include "pellmar/invoices/InvoiceEngines.h"
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/invoices/InvoiceLines.h"
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

namespace inv = shared::invoice;

// Prices and prints one invoice after another. AltInvRun reads the page length and the period from
// the form, writes the headings, and passes Invoice to WalkAltCustomers as the callback for a
// customer record. Invoice builds the body, adds up sales, discount and tax, and hands the three
// totals to InvBottom for the footer. Both count body lines through NPage, which must run before
// the lines it counts are printed. State carries the customer record, the balance brought forward
// and the payments to the heading and the footer, so these are set first. Seeks leave their result
// in the core's RecStr and RetCode, which the next seek replaces.
constexpr int kProdSlot = 2, kPriceSlot = 3, kSalesSlot = 4, kCreditSlot = 8, kAdjSlot = 9,
              kCredCtlSlot = 13, kMsgSlot = 15;

// The record the table of slot stands on; "" at the end.
std::string Current(State& s, int slot) {
    // An empty string ends the callers' loops, both at the end of the table and when the slot has
    // no table. Reading does not move the record pointer, so a loop must call Skip on each pass or
    // it would see the same record again.
    xb::Table* db = s.core.DbHandle[slot];
    if (!db || xb::d4eof(db)) return {};
    return shared::ReadRecord(s.core, slot);
}

void Skip(State& s, int slot) {
    if (xb::Table* db = s.core.DbHandle[slot]) xb::d4skip(db, 1);
}

// " dd-mm " of a yyyymmdd date.
std::string DatePart(const std::string& ymd) {
    // Seven characters wide, which the 57-character entry counts on: "20240913" gives " 13-09 ".
    return " " + ymd.substr(6, 2) + "-" + ymd.substr(4, 2) + " ";
}

// Seeks the product and so overwrites RecStr and RetCode; callers keep their own copy of the sale
// or credit record. A product that is not found gives 25 blanks, so the entry keeps its width.
std::string ProductDesc(State& s, const std::string& prodCode) {
    shared::SeekRecord(s.core, prodCode, kProdSlot, shared::EmptyKey::Seek);
    return s.core.RetCode == 0 ? shared::FieldAt(s.core.RecStr, 10, 25) : std::string(25, ' ');
}

// The entry of a sale or a credit (value is amount + tax, shown as given).
std::string SaleEntry(const std::string& ymd, const std::string& desc, bool unitPrice, long qty,
                      double value, double tax) {
    std::string price(8, ' ');
    // The unit price is worked back from the value with tax, so 3 units at 6.60 show 2.2 each. A
    // zero quantity leaves the price blank and avoids dividing by zero.
    if (unitPrice && qty != 0) {
        char text[40];
        std::snprintf(text, sizeof text, "%.10g", value / static_cast<double>(qty));
        price = shared::FormatDec4(text, 8);
    }
    // The widths add up to 57: date 7, description 25, a blank, price 8, quantity 5, amount 9, tax
    // mark 1 and a closing blank. Invoice's pairing of entries depends on this total.
    return DatePart(ymd) + shared::PadRight(shared::ColumnText(desc), 25) + " " + price +
           shared::PadLeft(std::to_string(qty), 5) + shared::FormatMoney(value, 9) +
           shared::TaxMark(tax) + " ";
}

// 32 characters, the width of an entry's date and description together; the 25 characters added in
// AltInvRun cover the rest of the 57.
const std::string kHeading = " Date  Product" + std::string(18, ' ');

}  // namespace

// Reserves n lines as a block, so that it is not split between pages. With 50 lines to a page and
// 49 used, a block of 3 would reach 52, so a new heading is printed and the count restarts at 3,
// the block itself. The page number goes up first because AltInvHead prints it. Heading lines are
// not counted.
void AltInvoice::NPage(int n) {
    lineCount_ += n;
    if (lineCount_ > pageLines_) {
        ++s_.Rep.PageNo;
        AltInvHead(s_);
        lineCount_ = n;
    }
}

void AltInvoice::AltInvRun() {
    if (!StartRun(89)) return;
    // Each product and day priced is read once a run.
    const shared::PriceMemoRun prices(s_.PriceMemo);
    shared::Core& c = s_.core;
    pageLines_ = shared::ToInt(Text2.Text());
    // A page length under 10 is replaced by 50; the footer alone reserves nine lines.
    if (pageLines_ < 10) pageLines_ = 50;
    s_.PeriodFrom = shared::DmyToYmd(Text1[5].Text());
    s_.PeriodTo = shared::DmyToYmd(Text1[6].Text());
    shared::SetWeekOf(c, s_.PeriodFrom);
    s_.Rep.FontCode = 8;
    c.Files.print(1, " 8119  2 5  825 34 8 44 3 48 8 56 1 59 5 6525 91 8101 3105 8113 1");
    c.Files.print(1, " ");
    c.Files.print(1, "  ");
    const std::string head =
        kHeading + (Check1[0].Value() == forms::vbChecked ? "    Price  Qty   Amount  "
                                                          : "           Qty   Amount  ");
    // The heading is repeated because two entries stand side by side on a line.
    c.Files.print(1, head + head);
    WalkAltCustomers(s_, Selection(AltSelection::Writer::Invoices),
                     [this](const std::string& rec) { Invoice(rec); });
    EndRun();
}

// Prints one customer's invoice from its customer record. Line count, page number and totals start
// afresh here, and CustRec is set before AltInvHead, which takes the name and address from it. A
// contra account gets one cartage line in place of sales and credits; both kinds then share the
// adjustments and the footer.
void AltInvoice::Invoice(const std::string& rec) {
    shared::Core& c = s_.core;
    const std::string code = shared::FieldAt(rec, 2, 4);
    lineCount_ = 0;
    double SalesTotal = 0, DiscTotal = 0, TaxTotal = 0;
    std::string pending;
    s_.Rep.PageNo = 1;
    Label1[10].setCaption(shared::FieldAt(rec, 6, 25));
    DoEvents();
    s_.CustRec = rec;
    AltInvHead(s_);
    // A line is written when it holds two entries.
    const auto add = [this, &c, &pending](const std::string& entry) {
        pending += entry;
        // One entry is exactly 57 characters and waits; a second makes 114 and the line is
        // printed.
        if (pending.size() > 57) {
            NPage(1);
            c.Files.print(1, pending);
            pending.clear();
        }
    };
    // Prints an entry left without a partner, as after an odd number of them. It runs at the end
    // of each section, so that a credit never shares a line with a sale.
    const auto flush = [this, &c, &pending] {
        if (!pending.empty()) {
            NPage(1);
            c.Files.print(1, pending);
        }
        pending.clear();
    };

    const int contra = inv::ContraIndex(code, s_.ContraCodes);
    if (contra != 0) {
        GetContraFigs(s_, contra);
        GetContractChgs(s_, contra);
        // Taken from RecStr directly after GetContractChgs, before another read can replace it:
        // charges at column 1, tax at column 17.
        const double charges = shared::FieldVal(c.RecStr, 1), tax = shared::FieldVal(c.RecStr, 17);
        NPage(1);
        SalesTotal = charges;
        TaxTotal = tax;
        // Both labels are 47 characters long, so the amount ends in column 55, as it does in a
        // sale entry.
        const std::string label = s_.cfg.Config3.ChargeBackOn() == "1"
                                      ? "       Cartage/Product Cost" + std::string(20, ' ')
                                      : "       Cartage for Period" + std::string(22, ' ');
        c.Files.print(1, label + shared::FormatMoney(charges + tax, 8) + "*");
    } else {
        // A text comparison: "8" and "9" count as contract, a blank or "7" does not.
        const bool contract = shared::FieldAt(rec, 274, 1) > "7";
        if (contract) {
            // These figures live in State and InvBottom reads them, so without the reset a
            // contract customer could show amounts left from an earlier customer.
            s_.BalFwd = s_.PeriodPaid = s_.PeriodAdj = 0;
        } else {
            GetPeriodFigs(s_);
        }
        const bool unitPrice = Check1[0].Value() == forms::vbChecked;
        const bool ownSchedule = contract && Check1[12].Value() == forms::vbChecked;
        shared::SelectTagOn(c, kSalesSlot, 12);
        // Day by day, each day's entries in the order of its week's sales lines, which are read
        // once a week.
        std::string linesWeek;
        std::vector<std::string> weekLines;
        // Dates are yyyymmdd text, so comparing them as strings follows the calendar. A start
        // after the end gives no pass at all.
        for (std::string w = s_.PeriodFrom; w <= s_.PeriodTo; w = shared::AddDays(w, 1)) {
            shared::SetWeekOf(c, w);
            // A week that has no lines leaves the list empty and is therefore sought again on each
            // of its days.
            if (weekLines.empty() || linesWeek != c.TransWeek) {
                linesWeek = c.TransWeek;
                weekLines.clear();
                shared::SeekRecord(c, code + c.TransWeek, kSalesSlot, shared::EmptyKey::Seek);
                for (std::string r = Current(s_, kSalesSlot); !r.empty();
                     r = Current(s_, kSalesSlot)) {
                    // Relies on the records coming in order of customer, then week.
                    if (shared::FieldAt(r, 2, 4) != code || shared::FieldAt(r, 6, 8) > c.TransWeek)
                        break;
                    weekLines.push_back(r);
                    Skip(s_, kSalesSlot);
                }
            }
            for (const std::string& r : weekLines) {
                const std::string week = shared::FieldAt(r, 6, 8);
                LoadPricing(s_, r, kSalesLine);
                // The customer's own price level, from column 271, replaces both levels after
                // LoadPricing has run for the line and before the line is priced.
                if (ownSchedule)
                    s_.Pricing.PriceLvl = s_.Pricing.PriceLvl2 =
                        shared::ToInt(shared::FieldAt(rec, 271, 1));
                for (int i = 1; i <= 7; ++i) {
                    const std::string day = shared::AddDays(week, i - 1);
                    if (day > w) break;
                    // Only the quantity of day w is used. For a line of week 20240902 and w
                    // 20240904, i is 3 and the quantity stands at column 24.
                    if (day != w) continue;
                    const long q = shared::ToInt(shared::FieldAt(r, 15 + 3 * i, 3));
                    if (q == 0) continue;
                    const std::string prod = shared::FieldAt(r, 14, 4);
                    GetPrice(s_, prod, w, kPriceSlot);
                    const std::string v = CalcSaleLine(s_, q);
                    // The result text holds the amount at column 1, the discount at 9 and the tax
                    // at 17. Amount and tax are totalled apart but printed as one sum.
                    const double a = shared::FieldVal(v, 1), tx = shared::FieldVal(v, 17);
                    SalesTotal += a;
                    DiscTotal += shared::FieldVal(v, 9);
                    TaxTotal += tx;
                    add(SaleEntry(w, ProductDesc(s_, prod), unitPrice, q, a + tx, tx));
                }
            }
        }
        flush();

        shared::SeekRecord(c, code + s_.PeriodFrom, kCreditSlot, shared::EmptyKey::Seek);
        bool first = true;
        for (std::string r = Current(s_, kCreditSlot); !r.empty(); r = Current(s_, kCreditSlot)) {
            const std::string date = shared::FieldAt(r, 6, 8);
            if (shared::FieldAt(r, 2, 4) != code || date > s_.PeriodTo) break;
            LoadPricing(s_, r, kCreditLine);
            const long q = shared::ToInt(shared::FieldAt(r, 18, 3));
            const std::string prod = shared::FieldAt(r, 14, 4);
            // Priced as at the date in column 27, while the entry shows the credit's date from
            // column 6.
            GetPrice(s_, prod, shared::FieldAt(r, 27, 8), kPriceSlot);
            const std::string v = CalcSaleLine(s_, q);
            const double a = shared::FieldVal(v, 1), tx = shared::FieldVal(v, 17);
            // Credits lower the totals, though the entry prints the value unreversed: an amount of
            // 10.00 with 1.00 tax prints 11.00 and takes 10.00 off sales and 1.00 off tax.
            SalesTotal -= a;
            DiscTotal -= shared::FieldVal(v, 9);
            TaxTotal -= tx;
            if (first) c.Files.print(1, InlineFontCode(true, true, 10, 1000) + "Credits");
            first = false;
            add(SaleEntry(date, ProductDesc(s_, prod), unitPrice, q, a + tx, tx));
            Skip(s_, kCreditSlot);
        }
        flush();
    }

    // Adjustments of every customer, contra accounts included.
    pending.clear();
    shared::SeekRecord(c, code + s_.PeriodFrom, kAdjSlot, shared::EmptyKey::Seek);
    bool first = true;
    for (std::string r = Current(s_, kAdjSlot); !r.empty(); r = Current(s_, kAdjSlot)) {
        const std::string date = shared::FieldAt(r, 6, 8);
        if (shared::FieldAt(r, 2, 4) != code || date > s_.PeriodTo) break;
        const std::string type = shared::FieldAt(r, 41, 1);
        double amount = 0, tax = 0;
        // Records of other types are still listed, but with zero amount and tax, so they leave the
        // totals alone. For these four the stored amount includes the tax: 11.00 with 1.00 tax
        // adds 10.00 to sales and 1.00 to tax.
        if (type == "I" || type == "P" || type == "B" || type == "D") {
            tax = shared::FieldVal(r, 49);
            amount = shared::FieldVal(r, 14) - tax;
        }
        if (first) c.Files.print(1, InlineFontCode(true, true, 10, 1000) + "Adjustments");
        first = false;
        add(DatePart(date) + shared::PadRight(shared::ColumnText(shared::FieldAt(r, 22, 19)), 19) +
            std::string(20, ' ') + shared::FormatMoney(amount + tax, 9) + shared::TaxMark(tax) +
            " ");
        SalesTotal += amount;
        TaxTotal += tax;
        Skip(s_, kAdjSlot);
    }
    flush();

    InvBottom(SalesTotal, DiscTotal, TaxTotal);
    c.Files.print(1, "NeNewPage");
}

// Prints the totals, message, balance, terms and, if ticked, the remittance slip. SalesTotal comes
// in before discount and without tax. The line helper does not count lines, so each block is
// reserved through NPage beforehand.
void AltInvoice::InvBottom(const double& SalesTotal, const double& DiscTotal,
                           const double& TaxTotal) {
    shared::Core& c = s_.core;
    const shared::ConfigRecords& cfg = s_.cfg;
    const std::string& cust = s_.CustRec;
    const std::string code = shared::FieldAt(cust, 2, 4);
    const bool remit = Check1[8].Value() == forms::vbChecked;
    const auto line = [&c](const std::string& text) { c.Files.print(1, text); };
    const auto code2 = [](const std::string& nine) { return "`" + nine + "`"; };

    NPage(3);
    line("");
    line("");
    line(code2("b 10 1000") + "Sales & Adjustments Sub Total" + code2("b 10 6000") +
         shared::Round5c(cfg, SalesTotal + TaxTotal, 9));
    if (DiscTotal > 0.01) {
        NPage(1);
        line(code2("b 10 1000") + "Discount" + code2("b 10 6000") +
             shared::FormatMoney(DiscTotal, 9));
    }
    NPage(2);
    line("");
    line(code2(" i10 1000") + " " + shared::TaxNote(cfg, TaxTotal));

    // The customer's permanent message, else the one chosen on the screen.
    std::string m;
    shared::SeekRecord(c, code + "   ", kMsgSlot, shared::EmptyKey::Seek);
    if (c.RetCode == 0) m = shared::FieldAt(c.RecStr, 6, 96);
    if (shared::Trim(m).empty()) m = shared::PadRight(Combo1.Text(), 96);
    if (!shared::Trim(m).empty()) {
        NPage(1);
        line(code2("  10   20") + shared::ColumnText(m));
    }

    const int f = remit ? 15 : 9;
    for (int i = lineCount_ + 1; i <= pageLines_ - f; ++i) line(" ");
    NPage(9);
    // The listed adjustments are already in SalesTotal and TaxTotal, so PeriodAdj is not added.
    // With 20 brought forward, sales 100, discount 5, tax 10 and 20 paid, the balance is 105.
    const double b = SalesTotal + s_.BalFwd - DiscTotal + TaxTotal - s_.PeriodPaid;
    line("# 1" + std::string(240, '-'));
    line(code2("  10 1000") + "Opening Balance " + Text1[5].Text() + code2("  10 6000") +
         shared::FormatMoney(s_.BalFwd, 9));
    line(code2("  10 1000") + "Invoice Total" + (DiscTotal != 0 ? " (less Discount)" : "") +
         code2("  10 6000") + shared::Round5c(cfg, SalesTotal + TaxTotal - DiscTotal, 9));
    line(code2("  10 1000") + "Payments" + code2("  10 6000") +
         shared::FormatMoney(s_.PeriodPaid, 9));
    // The blank line in the other case keeps the footer the same height.
    if (TaxTotal != 0 || cfg.Config2.ZeroGstMsg() == "1")
        line(code2("  10 1000") + "Invoice Total includes " +
             (cfg.Config2.GstMode() == "1" ? "G.S.T." : "Sales Tax") + " of " + code2("  10 6000") +
             shared::FormatMoney(TaxTotal, 9));
    else
        line("");
    const std::string to = shared::YmdToDmy(s_.PeriodTo);
    line(code2("b 11 1000") + "Balance at " + to + code2("b 11 6000") + shared::Round5c(cfg, b, 9));

    const std::string e = Check1[2].Value() == forms::vbChecked ? "E.& O.E.    " : "";
    std::string t;
    if (Check1[1].Value() == forms::vbChecked) {
        shared::SeekRecord(c, code, kCredCtlSlot, shared::EmptyKey::Seek);
        if (c.RetCode == 0) {
            // The digit counts weeks: 2 gives "Terms: Nett 14 Days" and 0 gives cash daily.
            // Without a record no terms are printed.
            const int n = shared::ToInt(shared::FieldAt(c.RecStr, 458, 1));
            t = n != 0 ? "Terms: Nett " + std::to_string(7 * n) + " Days" : "Terms: Cash Daily";
        }
    }
    if (!shared::Trim(e + t).empty()) {
        NPage(1);
        line(code2("   8  150") + e + t);
    }
    if (!remit) return;

    NPage(6);
    line("~" + std::string(45, '-') + "Remittance Advice" + std::string(160, '-'));
    line(code2("  12 1000") + "REMIT TO : " + shared::Trim(shared::ColumnText(inv::Payee(cfg))));
    line(code2("  10 2500") + shared::RTrim(shared::ColumnText(cfg.Config1.FirmAddress1())) + "; " +
         shared::ColumnText(cfg.Config1.FirmAddress2()));
    line(code2("b 10 1000") + "ACCOUNT  " + code + " " +
         shared::ColumnText(shared::FieldAt(cust, 6, 25)));
    // A period ending after the current week counts as ending in it.
    const int I = inv::WeeksToWeekEnd(s_.PeriodTo, c.WeekRec.WeekEndDate);
    if (cfg.Config2.AgeAtInvoiceDate() == "1" && I < 9) {
        const int J = inv::HighestBucket(cust, I);
        static const std::string kTitles =
            ">> Current   7 Days  14 days  21 Days  28 Days  35 Days  42 Days  49 Days  56+Days";
        line(code2("   9 1000") + kTitles.substr(0, static_cast<std::size_t>(3 + 9 * (J - I + 1))));
        line(code2("   9 1000") + inv::AgeRows(cust, I, J, false)[1]);
    }
    line(code2("  12 1000") + "BALANCE OWING  " + to + "    $" + shared::Round5c(cfg, b, 10) +
         code2("  12 7000") + "Amount Remitted $.......................");
}

}  // namespace pellmar
