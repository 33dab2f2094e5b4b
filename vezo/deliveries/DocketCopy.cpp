// The lines of one delivery docket copy and their totals: the week's sales lines of the day
// (invprod, slot 4), the standing orders (corder, 7), or the preliminary sales (prelim, 13), and
// with "Include Credits" the day's credits (credit, 8) with their reasons. Reads product (2);
// writes report file 43 (file 1) through the docket writers.
#include "platform/forms/Controls.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/deliveries/Docket.h"

namespace vezo {

namespace {

constexpr int kProdSlot = 2, kSalesSlot = 4, kOrderSlot = 7, kCreditSlot = 8, kPrelimSlot = 13;

// Selects tag name on slot; the table's handle (null when the slot holds none).
xb::Table* Select(shared::Core& c, int slot, const char* name) {
    // The tag is chosen anew before a walk because the seek and the skips both follow the selected
    // tag's order.
    xb::Table* db = c.DbHandle[static_cast<std::size_t>(slot)];
    if (db) xb::d4tagSelect(db, xb::d4tag(db, name));
    return db;
}

// ProdRec = the product of code, blanks when there is none.
void LineProduct(State& s, const std::string& code) {
    // The code is compared again after the seek, so a neighbouring record is not taken for the
    // product. Blanks replace a missing product; otherwise the line would be printed with the
    // previous line's product. RecStr is overwritten here.
    shared::Core& c = s.core;
    if (shared::SeekRecord(c, code, kProdSlot) == 0 && DocketField(c.RecStr, 2, 4) == code)
        s.ProdRec = c.RecStr;
    else
        s.ProdRec = std::string(c.RecStr.size(), ' ');
}

// Reads ProdRec, so LineProduct must have run for the same line first. A missing product gives a
// blank group.
std::string GroupOf(const State& s) {
    return DocketField(s.ProdRec, 6, 4);
}

// Walks slot from the key sought while keep(record) holds, to the end of the table at most.
template <typename Fn>
void Walk(State& s, int slot, const char* tag, const std::string& key, Fn each) {
    shared::Core& c = s.core;
    xb::Table* db = Select(c, slot, tag);
    if (!db) return;
    int rc = shared::SeekRecord(c, key, slot);
    // Result 2 is accepted beside 0, so a walk may start on a record that does not match the key.
    // Each callback therefore checks the key itself and returns false at the first foreign record;
    // returning true without printing merely skips a line. The callback must not move this slot's
    // table, or the skip goes on from the wrong place.
    while ((rc == 0 || rc == 2) && !xb::d4eof(db)) {
        if (!each(shared::ReadRecord(c, slot))) break;
        rc = xb::d4skip(db, 1);
    }
}

// The reason written under a credit of type t; type 1 is a damaged product.
std::string CreditReason(int t) {
    static const char* const names[] = {"",
                                        "Damaged",
                                        "Out of Date Z11",
                                        "Sale or Return Z11",
                                        "Leaking / Underfilled",
                                        "Free of Charge",
                                        "Keying Error",
                                        "Not Available"};
    // The range test keeps an unknown type from reading outside the array.
    return t >= 1 && t <= 7 ? names[t] : "";
}

// One line of kind c: into the work list, or written at once with its totals.
void Line(State& s, const DocketOptions& o, DocketValues& v, forms::ListBox& list3, DocketCopy& d,
          long q, const std::string& rec, int c, const std::string& listText) {
    // A gathered line gets no head and no totals here, as DocketGroupPass does both later. The
    // text has to begin with the four-character group, which orders the list and which the pass
    // cuts off again.
    if (o.On(dkt::GroupOrder)) {
        list3.AddItem(listText);
        return;
    }
    DocketHeadStep(s, o, v, d);
    PrintDkt(s, o, v, q, rec, d.Cust, c);
    // Must follow PrintDkt directly, since it takes the line's figures from RecStr.
    DocketSaleTotals(s, o, d);
}

void SalesLines(State& s, const DocketOptions& o, DocketValues& v, forms::ListBox& list3,
                DocketCopy& d, const std::string& code) {
    shared::Core& c = s.core;
    const std::string week = code + c.TransWeek;
    Walk(s, kSalesSlot, "CCODE", week, [&](std::string r) {
        // Padding keeps the fixed offsets below inside the string, as substr throws when it starts
        // past the end.
        r = shared::PadRight(r, 68);
        if (r.substr(1, 12) != week) return false;
        // The days' quantities stand side by side, three characters each: day 1 is at offset 17,
        // day 3 at 23.
        long q = shared::ToInt(r.substr(static_cast<std::size_t>(17 + 3 * (c.DayNo - 1)), 3));
        // Only positive quantities are dropped for belonging to another round; negative ones are
        // kept on this docket.
        if (o.On(dkt::RoundSales) && q > 0 && r.substr(46, 2) != d.Round) q = 0;
        if (q != 0) {
            LineProduct(s, r.substr(13, 4));
            Line(s, o, v, list3, d, q, r, 1, GroupOf(s) + r);
        }
        return true;
    });
    if (o.On(dkt::GroupOrder)) DocketGroupPass(s, o, v, list3, d, 1);
}

void StandingOrders(State& s, const DocketOptions& o, DocketValues& v, forms::ListBox& list3,
                    DocketCopy& d, const std::string& code) {
    shared::Core& c = s.core;
    Walk(s, kOrderSlot, "CODE", code, [&](std::string r) {
        r = shared::PadRight(r, 72);
        // The key is the customer code alone, so the walk covers the orders of that customer. A
        // "1" at offset 30 ends the walk, not just this line.
        if (r.substr(1, 4) != code || r.substr(30, 1) == "1") return false;
        const long q = shared::OrderQty(r, c.DayNo, s.PeriodFrom, d.OrderWeek, false, d.Holiday);
        if (q != 0) {
            LineProduct(s, r.substr(5, 4));
            // The quantity is worked out from day, week and holiday, so it travels in front of the
            // record for the group pass. A quantity of 12 is stored as " 12" after the group, and
            // the record starts at offset 7.
            Line(s, o, v, list3, d, q, r, 2,
                 GroupOf(s) + shared::IntPadLeft(std::to_string(q), 3) + r);
        }
        return true;
    });
    if (o.On(dkt::GroupOrder)) DocketGroupPass(s, o, v, list3, d, 2);
}

void PrelimSales(State& s, const DocketOptions& o, DocketValues& v, forms::ListBox& list3,
                 DocketCopy& d, const std::string& code) {
    // PrintHd takes the customer from CustRec, not from d.
    s.CustRec = d.Cust;
    const std::string key = code + s.PeriodFrom;
    Walk(s, kPrelimSlot, "CODE", key, [&](std::string r) {
        r = shared::PadRight(r, 28);
        if (r.substr(1, 12) != key) return false;
        long q = shared::ToInt(r.substr(23, 3));
        if (o.On(dkt::RoundSales) && q > 0 && r.substr(13, 2) != d.Round) q = 0;
        if (q != 0) {
            LineProduct(s, r.substr(19, 4));
            Line(s, o, v, list3, d, q, r, 3, GroupOf(s) + r);
        }
        return true;
    });
    if (o.On(dkt::GroupOrder)) DocketGroupPass(s, o, v, list3, d, 3);
}

// Credits are written at once even with GroupOrder on, after the sales lines and any group pass.
// The head step is needed here too, for a copy that has credits but no sales.
void Credits(State& s, const DocketOptions& o, DocketValues& v, DocketCopy& d,
             const std::string& code) {
    shared::Core& c = s.core;
    d.CreditsHeading = false;
    const std::string key = code + s.PeriodFrom;
    Walk(s, kCreditSlot, "CUST", key, [&](std::string r) {
        r = shared::PadRight(r, 44);
        if (r.substr(1, 12) != key) return false;
        long q = shared::ToInt(r.substr(17, 3));
        if (o.On(dkt::RoundSales) && q > 0 && r.substr(41, 2) != d.Round) q = 0;
        if (q == 0) return true;
        LineProduct(s, r.substr(13, 4));
        DocketHeadStep(s, o, v, d);
        // Waits for the first credit that survives the filters, so no heading appears without a
        // line under it.
        if (!d.CreditsHeading) {
            d.CreditsHeading = true;
            c.Files.print(1, "# 5Credits");
        }
        PrintDkt(s, o, v, q, r, d.Cust, 4);
        const std::string figures = c.RecStr;
        const int t = shared::ToInt(r.substr(43, 1));
        if (o.On(dkt::ShowReason) && t != 0) {
            c.Files.print(1, "#10Reason: " + CreditReason(t));
            ++s.ItemNo;
        }
        const double amount = shared::FieldVal(figures, 1), disc = shared::FieldVal(figures, 9),
                     tax = shared::FieldVal(figures, 17);
        // A credit of 20.00 with 2.00 discount and 1.80 tax makes Sales -19.80. With UnitPrice the
        // three parts are subtracted separately, and tot + ttx - tdis at the bottom falls by the
        // same 19.80.
        d.Sales = -(amount - disc + tax);
        if (o.On(dkt::UnitPrice)) {
            d.tot -= amount;
            d.tdis -= disc;
            d.ttx -= tax;
        } else {
            d.tot += d.Sales;
        }
        return true;
    });
}

}  // namespace

void DocketHeadStep(State& s, const DocketOptions& o, DocketValues& v, DocketCopy& d) {
    if (d.HeadPrinted) return;
    d.HeadPrinted = true;
    // The head's lookups leave RecStr elsewhere: the line's figures are kept.
    const std::string figures = s.core.RecStr;
    PrintHd(s, o, v);
    s.core.RecStr = figures;
}

void DocketSaleTotals(State& s, const DocketOptions& o, DocketCopy& d) {
    const std::string& r = s.core.RecStr;
    double amount = shared::FieldVal(r, 1), disc = shared::FieldVal(r, 9);
    const double tax = shared::FieldVal(r, 17);
    // Folds the discount into the amount: 20.00 less 2.00 is added to tot as 18.00 and nothing to
    // tdis. With 1.80 tax, Sales is 19.80 either way.
    if (o.On(dkt::IncDiscount)) {
        amount -= disc;
        disc = 0;
    }
    d.Sales = amount - disc + tax;
    if (o.On(dkt::UnitPrice)) {
        d.tot += amount;
        d.tdis += disc;
        d.ttx += tax;
    } else {
        d.tot += d.Sales;
    }
}

// Neither HeadPrinted nor the totals are reset here, so each copy needs a fresh DocketCopy. The
// list is cleared because items left from an earlier copy would be printed again.
void DocketCopyLines(State& s, const DocketOptions& o, DocketValues& v, forms::ListBox& list3,
                     DocketCopy& d) {
    const std::string code = DocketField(d.Cust, 2, 4);
    list3.Clear();
    // Credits accompany sales only. An order week other than 0 or 5 is handled as standing orders.
    if (d.OrderWeek == 0) {
        SalesLines(s, o, v, list3, d, code);
        if (o.On(dkt::Credits)) Credits(s, o, v, d, code);
    } else if (d.OrderWeek == 5) {
        PrelimSales(s, o, v, list3, d, code);
    } else {
        StandingOrders(s, o, v, list3, d, code);
    }
}

}  // namespace vezo
