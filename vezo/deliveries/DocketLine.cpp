// The product lines of a delivery docket: one product (PrintDkt) and a linked pair of a
// kilogram product and its gram partner as one quantity (PrintDkt2), each priced for the
// docket when it shows prices. Reads product (slot 2), prdprice (3) and discount (5); writes
// report file 43 (file 1).
#include "shared/invoices/InvoiceTotals.h"
#include "shared/records/Core.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/Docket.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace {

std::string IPL(long x, int w) {
    return shared::IntPadLeft(std::to_string(x), w);
}

// The product's code column: the product code and two blanks, or its supplier number.
std::string CodeText(const State& s, const DocketOptions& o, bool extended) {
    if (!o.On(dkt::SuppCode)) return DocketField(s.ProdRec, 2, 4) + "  ";
    return shared::ReportText(extended ? DocketField(s.ProdRec, 55, 12)
                                       : DocketField(s.ProdRec, 47, 6));
}

// Loads the terms of a line of kind c and prices qty of the product on the delivery day; the
// result is CalcSaleLine's (amount, discount, tax, cost), also left in RecStr.
std::string PriceLine(State& s, long qty, std::string_view line, std::string_view cust, int c) {
    const std::string code = DocketField(s.ProdRec, 2, 4);
    if (c == 1) {
        LoadPricing(s, line, kSalesLine);
    } else if (c == 4) {
        LoadPricing(s, line, kCreditLine);
    } else {
        LoadPricing(s, cust, kCustomerRec);
        GetDiscount(s, code);
    }
    GetPrice(s, code, s.PeriodFrom, kPriceSlot);
    s.core.RecStr = CalcSaleLine(s, qty);
    return s.core.RecStr;
}

// A counted line; at DocketLines the page ends and the next page's head follows (the line's
// priced values stay in RecStr through the head's lookups).
void CountLine(State& s, const DocketOptions& o, DocketValues& v) {
    ++s.ItemNo;
    if (v.DocketLines != 0 && s.ItemNo >= v.DocketLines) {
        ++v.PageNo;
        s.core.Files.print(1, "NeNewPage");
        const std::string priced = s.core.RecStr;
        PrintHd(s, o, v);
        s.core.RecStr = priced;
    }
}

}  // namespace

void PrintDkt(State& s, const DocketOptions& o, DocketValues& v, long q, std::string_view s3,
              std::string_view cust, int c) {
    const int perCrate = shared::ToInt(DocketField(s.ProdRec, 35, 2));
    const bool crates = o.On(dkt::Crates);
    long cr = 0, units = q;
    if (crates && perCrate != 0) {
        cr = q / perCrate;
        units = q - cr * perCrate;
    }
    if (o.On(dkt::TotalCrates) && perCrate != 0) v.CrateTotal += static_cast<double>(q) / perCrate;

    const std::string desc = shared::ReportText(DocketField(s.ProdRec, 10, 25));
    std::string text;
    if (o.On(dkt::ProductCode)) {
        text = "  " + CodeText(s, o, v.ExtSuppCode != 0) + "   " + desc;
        text += crates ? IPL(cr, o.On(dkt::Gtin) ? 10 : 6) + IPL(units, 9) : IPL(q, 10);
    } else if (o.On(dkt::QtyFirst)) {
        text = crates ? "   " + IPL(cr, 5) + IPL(units, 9) + "     " + desc
                      : "   " + IPL(q, 9) + "    " + desc;
    } else {
        text = "   " + desc + "    " + (crates ? IPL(cr, 5) + IPL(units, 9) : IPL(q, 9));
    }

    if (DocketShowsPrices(o, v, cust)) {
        const std::string r = PriceLine(s, q, s3, cust, c);
        const double amount = shared::FieldVal(r, 1), disc = shared::FieldVal(r, 9),
                     tax = shared::FieldVal(r, 17);
        const bool inc = o.On(dkt::IncDiscount);
        const double shown = inc ? amount - disc : amount;
        if (o.On(dkt::UnitPrice))
            text += shared::FormatDec4(shared::DecimalText((shown + tax) / q), 12) +
                    shared::FormatMoney(shown + tax, 10);
        else
            text += shared::FormatMoney(shown - (inc ? 0 : disc) + tax, 12);
        text += shared::TaxMark(tax);
    }

    // A product of the left-off group counts in the totals but is not written.
    if (!o.LeftOffGroup.empty() && o.LeftOffGroup == DocketField(s.ProdRec, 6, 4)) return;

    if (o.On(dkt::Gtin))
        s.core.Files.print(1, text + "    " + DocketField(s.ProdRec, 67, 14));
    else
        s.core.Files.print(1, shared::PadRight(text, 80));
    CountLine(s, o, v);
}

void PrintDkt2(State& s, const DocketOptions& o, DocketValues& v, long& q, std::string& s3,
               std::string_view cust, int c, long q2, std::string_view s32) {
    const double shownQty = static_cast<double>(q) + static_cast<double>(q2) / 1000;
    const bool crates = o.On(dkt::Crates);
    // The quantity right-aligned; with crates it keeps a positive number's leading blank.
    const std::string num = (crates && shownQty >= 0 ? " " : "") + shared::DecimalText(shownQty);
    auto right = [&](int w) { return shared::Right(std::string(9, ' ') + num, w); };
    const std::string desc = shared::ReportText(DocketField(s.ProdRec, 10, 25));
    std::string text;
    if (o.On(dkt::ProductCode)) {
        text = "  " + CodeText(s, o, false) + "   " + desc;
        text += crates ? std::string(6, ' ') + right(9) : right(10);
    } else if (o.On(dkt::QtyFirst)) {
        text = crates ? "   " + std::string(5, ' ') + right(9) + "     " + desc
                      : "   " + right(9) + "    " + desc;
    } else {
        text = "   " + desc + "    " + (crates ? std::string(5, ' ') + right(9) : right(9));
    }

    double amount = 0, disc = 0, tax = 0;
    if (DocketShowsPrices(o, v, cust)) {
        double unit = 0;
        for (int pass = 1; pass <= 2; ++pass) {
            if (pass == 2) {
                s3 = std::string(s32);
                q = q2;
                const int col = c == 1 ? 14 : c == 2 ? 9 : 20;
                shared::SeekRecord(s.core, DocketField(s3, col, 4), kProductSlot);
                s.ProdRec = s.core.RecStr;
            }
            const std::string r = PriceLine(s, q, s3, cust, c);
            if (pass == 1) unit = s.Pricing.UnitPrice;
            amount += shared::FieldVal(r, 1);
            disc += shared::FieldVal(r, 9);
            tax += shared::FieldVal(r, 17);
        }
        if (o.On(dkt::UnitPrice))
            text += shared::FormatDec4(shared::DecimalText(unit), 12) +
                    shared::FormatMoney(amount + tax, 10);
        else
            text += shared::FormatMoney(amount - disc + tax, 12);
        text += shared::TaxMark(tax);
    }
    s.core.Files.print(1, shared::PadRight(text, 80));
    // A pair is a line like any other: the page ends at DocketLines.
    CountLine(s, o, v);
    s.core.RecStr =
        shared::FormatMoney(amount, 8) + shared::FormatMoney(disc, 8) + shared::FormatMoney(tax, 8);
}

}  // namespace vezo
