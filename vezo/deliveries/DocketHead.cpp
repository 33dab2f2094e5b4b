// The head of a delivery docket page (PrintHd): BPAY block, firm address, order or invoice line,
// docket number, customer name and address, column heading. Reads ordernum (slot 15), docketno
// (18), creditor (16) and custdet (21); writes report file 43 (file 1).
#include <algorithm>

#include "shared/records/Config.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/Docket.h"

namespace vezo {

namespace {

constexpr int kOrderSlot = 15, kCreditorSlot = 16, kDocketNoSlot = 18, kCustDetSlot = 21;

// A field of the "^^^" head: stored text without the block's separator.
std::string HeadField(std::string_view t) {
    std::string r = shared::ReportText(t);
    r.erase(std::remove(r.begin(), r.end(), '^'), r.end());
    return r;
}

// The record found under key on slot, or "" when the slot holds no table or nothing is found.
std::string Lookup(State& s, std::string_view key, int slot) {
    shared::Core& c = s.core;
    if (c.DbHandle[static_cast<std::size_t>(slot)] == nullptr) return "";
    // A successful seek leaves its record in the shared RecStr, so PrintHd overwrites whatever
    // stood there; CountLine saves the priced line around its call for that reason.
    if (shared::SeekRecord(c, key, slot) != 0) return "";
    return c.RecStr;
}

}  // namespace

// Columns count from 1: column 2 with width 4 is the customer code that the docket run takes with
// substr(1, 4). The padding restores the full width, so comparisons with " " and joined keys also
// hold for a short field.
std::string DocketField(std::string_view rec, int col, int width) {
    return shared::PadRight(shared::FieldAt(rec, col, width), width);
}

// With HHSetting on, an "N" or a blank in customer column 351 hides prices even when IncludePrices
// or CashPrices asks for them. With it off the column has no effect.
bool DocketShowsPrices(const DocketOptions& o, const DocketValues& v, std::string_view cust) {
    const std::string hh = DocketField(cust, 351, 1);
    if (o.On(dkt::HHSetting) && (hh == "N" || hh == " ")) return false;
    return o.On(dkt::IncludePrices) || v.CashPrices == 1;
}

// Needs CustRec, DayNo, PeriodFrom and PageNo set beforehand. It runs again for each further page,
// when CountLine has raised PageNo.
void PrintHd(State& s, const DocketOptions& o, DocketValues& v) {
    shared::Core& c = s.core;
    auto out = [&](const std::string& line) { c.Files.print(1, line); };
    const std::string& cust = s.CustRec;
    const std::string code = DocketField(cust, 2, 4);
    // The clamp keeps both the DayName index and the weekday columns below within range.
    const int day = std::clamp<int>(c.DayNo, 1, 7);
    // Each weekday has six columns, two for the round and four for the drop: day 1 reads 31 and
    // 33, day 7 reads 67 and 69, ending just before the address at 73.
    const std::string dayRound = DocketField(cust, 25 + 6 * day, 2);
    const std::string drop = DocketField(cust, 27 + 6 * day, 4);
    const std::string hh = DocketField(cust, 351, 1);
    // Padded to ten characters because substr(8, 2) would throw on a shorter date.
    const std::string date = shared::PadRight(o.Date, 10);

    if (o.On(dkt::Bpay))
        out("^^^" + HeadField(s.Rep.CurBpayRef) + "^Delivery Docket " +
            HeadField(s.DayName[static_cast<std::size_t>(day)]) + "  " + HeadField(o.Date) +
            "^ROUND " + HeadField(dayRound) + "^DROP POS " + HeadField(drop));
    // ItemNo restarts on each page and CountLine compares it with DocketLines. A head of order
    // line, docket number, name, one address line and column heading ends at 5, so with
    // DocketLines 60 the 55th product line ends the page.
    s.ItemNo = 1;

    // Customer code, then year, month and day: "0123" on 05/03/2024 gives "0123240305". These ten
    // characters are the part a manual number replaces further down.
    std::string docket = code + date.substr(8, 2) + date.substr(3, 2) + date.substr(0, 2);
    if (!o.On(dkt::NoRoundNo)) {
        if (o.On(dkt::RoundSales))
            docket += "R" + o.Round;
        else if (shared::ToInt(o.Round) != 0)
            docket += "   R" + o.Round;
        else
            docket += "   R" + DocketField(cust, 31, 2);
    }
    // Together with the price test at the column heading this repeats DocketShowsPrices, so the
    // Price heading stands over priced lines only. A change to one rule must be made in both.
    const bool hdPrice = !(o.On(dkt::HHSetting) && (hh == "N" || hh == " "));

    // The address may be the contra account's, which the docket run puts into Config1 before the
    // first docket.
    if (o.On(dkt::FirmAddress)) {
        s.ItemNo = 2;
        out("^b# 1" + shared::ReportText(shared::PadRight(s.cfg.Config1.FirmAddress1(), 36)));
        const std::string a2 = s.cfg.Config1.FirmAddress2();
        if (!shared::Trim(a2).empty()) {
            out("^b# 1" + shared::ReportText(shared::PadRight(a2, 36)));
            s.ItemNo = 3;
        }
        out("");
    }

    std::string order;
    if (o.On(dkt::ShowOrder)) {
        std::string found;
        // The key is customer, date and the run's round. A record found wins even if its number is
        // blank; only without one does the typed OrderNo follow, and then the dotted line.
        if (v.OrderNumOn != 0) found = Lookup(s, code + s.PeriodFrom + o.Round, kOrderSlot);
        if (!found.empty())
            order = "Order # " + shared::ReportText(DocketField(found, 2, 16));
        else if (!shared::Trim(o.OrderNo).empty())
            order = "Order # " + shared::ReportText(o.OrderNo);
        else
            order = "Order # " + std::string(29, '.');
    }

    // Only "N" drops the invoice line here, while a blank, which hides prices, keeps it. One line
    // is written either way, even with no order text, so the count below rises by one in both
    // cases.
    if (o.On(dkt::InvoiceHeading) && !(hh == "N" && o.On(dkt::HHSetting)))
        out("# 1 Invoice No " + docket + std::string(30, ' ') + order);
    else
        out("#50" + order);
    ++s.ItemNo;

    // This comes after the invoice line, which therefore keeps the number built from code and
    // date. Only the first ten characters change: "0123240305   R07" with manual number 5550001234
    // becomes "5550001234   R07".
    if (o.On(dkt::ManualDocket) && s.cfg.Config3.DocketNoEntry() == "1") {
        const std::string r = Lookup(s, code + s.PeriodFrom + dayRound, kDocketNoSlot);
        const std::string manual = DocketField(r, 16, 10);
        if (!r.empty() && !shared::Trim(manual).empty())
            docket.replace(0, 10, shared::ReportText(manual));
    }

    // "Ref: " and eight characters make 13, the width of these blanks, so a customer without a
    // creditor record leaves the line's spacing intact.
    std::string ref(13, ' ');
    if (o.On(dkt::ContractNo)) {
        const std::string r = Lookup(s, code, kCreditorSlot);
        if (!r.empty())
            ref = "Ref: " + shared::ReportText(DocketField(r, 327, 8)) +
                  (s.cfg.Config2.NflOn() == "1" ? "" : "  ");
    }
    // Six characters of label, four of drop position and five blanks make the same 15 columns as
    // the blank default.
    std::string dropText(15, ' ');
    if (o.On(dkt::DropPos)) dropText = "    DP" + drop + std::string(5, ' ');

    out("# 1 Delivery Docket No " + docket + dropText + ref + std::string(10, ' ') + "Date  " +
        o.Date + " Page " + std::to_string(v.PageNo));
    if (o.On(dkt::Format2)) out(std::string(42, ' '));

    std::string name = DocketField(cust, 6, 25);
    // The 40-column name replaces the 25-column one only when a custdet record exists and the
    // field is not blank.
    if (o.On(dkt::ExtName)) {
        const std::string r = Lookup(s, code, kCustDetSlot);
        const std::string ext = DocketField(r, 290, 40);
        if (!r.empty() && !shared::Trim(ext).empty()) name = ext;
    }
    out("^b# 8" + shared::ReportText(name));
    // Counts the docket number line and the name line.
    s.ItemNo += 2;

    if (o.On(dkt::DelivAddress)) {
        std::string a[3];
        for (int i = 0; i < 3; ++i) a[i] = shared::ReportText(DocketField(cust, 73 + 25 * i, 25));
        if (o.On(dkt::Format2)) {
            // Four matches the 42-blank line above the name, the two address lines and the closing
            // blank line; a third address line is counted when written.
            s.ItemNo += 4;
            out("# 8" + a[0]);
            out("# 8" + a[1]);
            if (!shared::RTrim(a[2]).empty()) {
                ++s.ItemNo;
                out("# 8" + a[2]);
            }
            out("");
        } else {
            out("# 8" + a[0] + "  " + a[1] + "  " + a[2]);
            ++s.ItemNo;
        }
    }

    // The heading depends on the same options as the lines of PrintDkt and PrintDkt2, so a column
    // moved there has to be moved here too.
    const bool crates = o.On(dkt::Crates), gtin = o.On(dkt::Gtin);
    std::string head;
    if (o.On(dkt::QtyFirst)) {
        head = crates ? "^b     Crt     Unit    Product Description" + std::string(6, ' ')
                      : "^b         Qty    Product Description" + std::string(6, ' ');
    } else if (o.On(dkt::ProductCode)) {
        // CodeText returns 12 columns for an extended supplier number instead of 6, hence the
        // wider lead before Description.
        if (v.ExtSuppCode != 0)
            head = "^b" + std::string(19, ' ') + "Description" + std::string(15, ' ');
        else
            head = "^b             Description" + std::string(gtin ? 20 : 15, ' ');
        head += crates ? (gtin ? "Crt    Unit" : "Crt     Unit") : "    Qty";
    } else {
        head = "^b   Description" + std::string(20, ' ') + (crates ? "Crt     Unit" : "    Qty");
    }
    if (hdPrice && (o.On(dkt::IncludePrices) || v.CashPrices == 1)) {
        head += std::string(5, ' ') + "Price";
        if (o.On(dkt::UnitPrice)) head += "    Amount";
        if (gtin) head += "         GTIN";
    }
    out(head);
}

}  // namespace vezo
