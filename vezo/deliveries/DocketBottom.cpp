// The bottom of a delivery docket copy (PrintBt): the totals block (tax invoice or plain), the
// crates, the good-order line and the customer's or the general message. Reads cmessage
// (slot 14); writes report file 43 (file 1).
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/Config.h"
#include "shared/records/Core.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/Docket.h"

namespace vezo {

namespace {

constexpr int kMessageSlot = 14;

// The message text of the cmessage record under key, or "" without one.
std::string MessageOf(State& s, const std::string& key) {
    // A slot without an open table gives the same answer as a customer without a message, so the
    // docket is still finished. The seek puts its record in RecStr, so line figures held there are
    // gone afterwards.
    shared::Core& c = s.core;
    if (c.DbHandle[kMessageSlot] == nullptr) return "";
    if (shared::SeekRecord(c, key, kMessageSlot) != 0) return "";
    return shared::RTrim(DocketField(c.RecStr, 6, 96));
}

}  // namespace

// The three amounts must match the way the copy was totalled: with UnitPrice they are amount,
// discount and tax kept apart, without it tot alone carries the net figure.
void PrintBt(State& s, const DocketOptions& o, DocketValues& v, double tot, double tdis,
             double ttx) {
    shared::Core& c = s.core;
    auto out = [&](const std::string& line) { c.Files.print(1, line); };
    const shared::ConfigRecords& cfg = s.cfg;
    v.DocketLines = shared::ToInt(o.Lines);

    const bool up = o.On(dkt::UnitPrice), crates = o.On(dkt::Crates);
    // width is where the amounts begin and indent the blanks before a caption. With UnitPrice,
    // QtyFirst and Crates on, width goes 54, 60, 61 and indent 16, 19; without Crates they end at
    // 55 and 16.
    int width = up ? 54 : 44, indent = 2;
    if (o.On(dkt::QtyFirst)) {
        indent = crates ? 16 : 12;
    } else if (o.On(dkt::ProductCode)) {
        width = up ? 59 : 49;
        indent = 12;
    }
    if (crates) width += 6;
    if (o.On(dkt::QtyFirst)) {
        if (!crates) ++indent;
        indent += 3;
        ++width;
    }
    // Replaces the width added up so far; indent stays as it was.
    if (o.On(dkt::Gtin)) width = 69;
    auto label = [&](const std::string& cap) {
        return shared::PadRight(std::string(static_cast<std::size_t>(indent), ' ') + cap, width);
    };
    const std::string blanks(static_cast<std::size_t>(width), ' ');
    const std::string taxWord = cfg.Config2.GstMode() == "1" ? "GST" : "Sales Tax";
    const std::string hh = DocketField(s.CustRec, 351, 1);
    // With HHSetting on, "N" or a blank in this column holds back the whole money block, even when
    // CashPrices is 1.
    const bool priceFlag = !(o.On(dkt::HHSetting) && (hh == "N" || hh == " "));
    const double balFwd = s.Figs.BalFwd;
    auto money = [](double a) { return shared::FormatMoney(a, 8); };
    auto round5 = [&](double a) { return shared::Round5c(cfg, a, 8); };

    if (priceFlag && (v.CashPrices == 1 || o.On(dkt::IncludePrices))) {
        ++s.ItemNo;
        out("");
        const std::string left(41, ' ');
        if (up && (cfg.Config2.GstMode() == "1" || cfg.Config2.AbnPreGst() == "1")) {
            if (o.On(dkt::ExTax)) {
                s.ItemNo += 2;
                out("^b" + label("Total ex Tax   ex Disc ") + money(tot));
                out("");
            }
            if (o.On(dkt::BroughtForward)) out(label("Brought Forward") + money(balFwd));
            if (tdis != 0) {
                out(label("Discount  ") + money(tdis));
                ++s.ItemNo;
            }
            ++s.ItemNo;
            // tot is still before discount and tax here: 100.00 with 5.00 discount and 9.50 tax
            // gives 104.50. Of the amounts in this block, only the invoice total and the balance
            // go through Round5c.
            out("^b" + label("Invoice Total") + round5(tot + ttx - tdis));
            if (cfg.Config2.ZeroGstMsg() == "1" || ttx != 0) {
                out(label("Includes " + taxWord + " of") + money(ttx));
                ++s.ItemNo;
            }
            out("# 1    " + shared::TaxNote(cfg, ttx));
            ++s.ItemNo;
            // Works back from the tax at a rate of 10%: with ttx 5.00, tot 80.00 and no discount,
            // taxable sales are 50.00, their total with tax 55.00, and the remaining 30.00 is non
            // taxable.
            if (ttx != 0 && o.On(dkt::TaxableSales)) {
                ++s.ItemNo;
                out("# 3Taxable Sales ex " + money(10 * ttx) + "  GST " + money(ttx) + "  Total " +
                    money(ttx + 10 * ttx) + "      Non Taxable Sales " +
                    money(tot - tdis - 10 * ttx));
            }
            if (o.On(dkt::BroughtForward)) {
                s.ItemNo += 2;
                out("# 3" + std::string(89, '_'));
                out("^b" + label("Balance Owing") + round5(tot + balFwd + ttx - tdis));
            }
        } else if (up) {
            if (o.On(dkt::BroughtForward)) {
                ++s.ItemNo;
                out(blanks + "B Forward" + money(balFwd));
            }
            if (ttx != 0) {
                out(left + "Tax       " + money(ttx));
                ++s.ItemNo;
            }
            if (tdis != 0) {
                out(left + "Discount  " + money(tdis));
                ++s.ItemNo;
            }
            out(left + "Nett      " + round5(tot + ttx - tdis));
            ++s.ItemNo;
            if (o.On(dkt::BroughtForward)) {
                s.ItemNo += 2;
                out(blanks + "---------");
                out(blanks + "Bal Owing" + round5(tot + balFwd + ttx - tdis));
            }
        } else {
            // DocketSaleTotals has already worked discount and tax into tot line by line when
            // UnitPrice is off, so tot is printed as it stands.
            ++s.ItemNo;
            out(blanks + round5(tot));
        }
    }

    if (o.On(dkt::TotalCrates)) {
        ++s.ItemNo;
        out("# 5Total Crates: " + money(v.CrateTotal));
    }
    if (o.On(dkt::GoodOrder)) {
        s.ItemNo += 2;
        out("");
        out("# 5I acknowledge goods received in good order & condition.       Signed  "
            "................");
    }

    // The customer's message of the delivery day, else its permanent one; the general message
    // stands in for it, or beside it with "Generic+Specific msg".
    const std::string dateCode = shared::MessageDateCode(s.PeriodFrom);
    const std::string code = DocketField(s.CustRec, 2, 4);
    std::string msg1 = MessageOf(s, code + dateCode);
    // A blank day message counts as none. The permanent one is filed under the customer code with
    // three blanks in place of the date code.
    if (msg1.empty()) msg1 = MessageOf(s, code + "   ");
    std::string msg2;
    const std::string general = shared::RTrim(o.Message);
    if (!shared::Trim(general).empty()) {
        if (!msg1.empty() && o.On(dkt::GenericMsg))
            msg2 = general;
        else if (msg1.empty())
            msg1 = general;
    }
    // Leaves before the padding, so a Format2 page without a message is not filled up and ItemNo
    // keeps its count.
    if (msg1.empty()) return;
    // The prefix goes on after the tests for empty text, which it would defeat.
    msg1 = "#10" + shared::ReportText(msg1);
    if (!msg2.empty()) msg2 = "#10" + shared::ReportText(msg2);
    // Counts the message lines and their one blank line before they are written, so that the
    // padding leaves room for them.
    s.ItemNo += msg2.empty() ? 2 : 3;
    if (o.On(dkt::Format2)) {
        // With DocketLines 30 and ItemNo 20, a single message has raised ItemNo to 22, so 9 blank
        // lines push it to the foot of the docket. Once ItemNo is past DocketLines the loop writes
        // nothing.
        if (o.On(dkt::TwoPerPage))
            for (int n = s.ItemNo; n <= v.DocketLines; ++n) out("");
        out(msg1);
        if (!msg2.empty()) out(msg2);
        out("     ");
        s.ItemNo = v.DocketLines;
    } else {
        out("  ");
        out(msg1);
        if (!msg2.empty()) out(msg2);
    }
}

}  // namespace vezo
