// The acquisitions statement of report 45: supplier by supplier the purchases and purchase
// credits at cost product by product (purchase, purcred, product, prdprice), the supplier
// invoices (Sinvoice, their accounts in genled) and adjustments (sadjust), then optionally the
// direct expenses (expense), into the acquisition labels G10-G20 and a levy column.
#include <array>
#include <cmath>

#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/ledger/BusAct.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using shared::FieldAt;
using shared::FieldVal;

namespace {

// 1 capital (G10), 2 other (G11), 3 no GST (G14), 4 creditable (G17), 5 GST (G20), 6 levy.
using Amounts = std::array<double, 7>;

// Index 0 is unused, so that the indexes match the numbered list of amounts above.
void Add(Amounts& to, const Amounts& a) {
    for (std::size_t i = 1; i <= 6; ++i) to[i] += a[i];
}

// The seven fields of a line: 1, 2, their sum, 3-6; the sum's width as given.
std::string Fields(const Amounts& a, int sumWidth = 12) {
    const auto m = [](double v, int w) { return shared::FormatMoney(v, w); };
    return m(a[1], 12) + m(a[2], 12) + m(a[1] + a[2], sumWidth) + m(a[3], 12) + m(a[4], 12) +
           m(a[5], 12) + m(a[6], 12);
}

// The records of slot from key on (its selected order) while each returns true.
template <class Fn>
void Walk(shared::Core& c, int slot, const std::string& key, Fn each) {
    xb::Table* db = c.DbHandle[static_cast<std::size_t>(slot)];
    // A table without a handle counts as one without records, so its section prints just its
    // heading.
    if (!db) return;
    // The walk may begin on the next greater key, so the callback itself must test that the record
    // still belongs to the key and return false when it does not. To pass over a record and go on
    // it returns true.
    for (int rc = shared::SeekRecord(c, key, slot); (rc == 0 || rc == 2) && !xb::d4eof(db);
         rc = xb::d4skip(db, 1))
        if (!each(shared::ReadRecord(c, slot))) break;
}

const std::string kRule = "# 1" + std::string(225, '-');

}  // namespace

void BusAct::Acquisitions() {
    shared::Core& c = s_.core;
    const std::string& from = s_.PeriodFrom;
    const std::string& to = s_.PeriodTo;
    const int round = static_cast<int>(shared::ToInt(Text1[4].Text()));
    // Purchases are priced at cost, without discounts.
    shared::PricingValues& p = s_.Pricing;
    // LoadPricing is not called on this path, so these shared values are set here; otherwise those
    // left by an earlier sales report could enter the cost.
    p.PriceLvl = 0;
    p.SpecialPrice = 0;
    p.DiscRate = 0;
    p.LitreDisc = 0;
    p.PriceLvl2 = shared::Trim(s_.cfg.Config1.SalesTaxNo()).empty() ? 0 : -1;

    std::string title =
        " Business Activity Info  " + Text1[2].Text() + " to " + Text1[3].Text() + ".";
    // The round is tested in productLines and nowhere else, so invoices, adjustments and expenses
    // come in full whatever round is given; the title says so.
    if (round != 0) title += " Round " + Text1[4].Text() + " Purchases/Creds Only";
    Run.Header(" 7127  240 4210 5410 6610 7810 901010210", title,
               " Acquisitions" + std::string(28, ' ') +
                   " Total G10   Total G11  Combined    No GST      Creditable   G20        ",
               " Supplier    " + std::string(28, ' ') +
                   "  Capital     Other      Total G12  Total G14   Total G17   GST PAID    ");
    Amounts grand{};

    const std::string chosen = shared::PadRight(Combo1.Text(), 4).substr(0, 4);
    const bool all = shared::ToInt(chosen) <= 0;
    xb::Table* suppliers = c.DbHandle[5];
    xb::Table* products = c.DbHandle[2];

    // One product line per product with something counted, purchases (sign 1) or credits (-1).
    const auto productLines = [&](const std::string& supp, int slot, int truckCol, double sign,
                                  Amounts& totals) {
        // The whole product table is walked for each supplier, because purchases and credits are
        // sought by product and date; the supplier is just a filter inside that run.
        for (int rc = xb::d4top(products); rc == 0 && !xb::d4eof(products);
             rc = xb::d4skip(products, 1)) {
            const std::string prod = shared::ReadRecord(c, 2);
            const long prodRec = xb::d4recNoLow(products);
            const std::string code = FieldAt(prod, 2, 4);
            Amounts a{};
            bool any = false;
            Walk(c, slot, code + from, [&](const std::string& r) {
                // Another product or a date past the period ends the run. Another supplier or
                // round is passed over, since matching records may still follow. The round stands
                // at column 31 in purchase and 23 in purcred, hence truckCol.
                if (FieldAt(r, 14, 4) != code || FieldAt(r, 6, 8) > to) return false;
                if (FieldAt(r, 2, 4) != supp) return true;
                if (round != 0 && shared::ToInt(FieldAt(r, truckCol, 2)) != round) return true;
                any = true;
                const double q = std::nearbyint(shared::NumVal(FieldAt(r, 18, 5)));
                GetPrice(s_, code, FieldAt(r, 6, 8), 3);
                const std::string line = CalcSaleLine(s_, static_cast<long>(q));
                const double cost = FieldVal(line, 25), tax = FieldVal(line, 17);
                // Levy is counted on taxed lines: a quantity of 10 with 2 levy litres each at a
                // rate of 11 gives 10 * 2 * 11 / 100 = 2.2, negative for a credit.
                if (tax != 0) a[6] += sign * q * p.LevyLitres * p.LevyRate / 100;
                // Product lines go to the other acquisitions, not to capital. Cost 100 with tax 10
                // adds 110 to entries 2 and 4 and 10 to entry 5; untaxed, the cost goes to 2 and
                // 3. Entries 3 and 4 together thus equal 1 and 2 together, as in the sections
                // below.
                a[2] += sign * (cost + tax);
                if (tax != 0) {
                    a[4] += sign * (cost + tax);
                    a[5] += sign * tax;
                } else {
                    a[3] += sign * cost;
                }
                return true;
            });
            // Pricing moved the product table: back to this product.
            xb::d4goLow(products, prodRec, 0);
            // Tests for records rather than amounts, so a product whose figures cancel out is
            // still printed.
            if (!any) continue;
            Run.Print(" " + code + " " + FieldAt(prod, 10, 25) + std::string(8, ' ') + Fields(a));
            Add(totals, a);
        }
    };

    for (int rc = xb::d4top(suppliers); rc == 0 && !xb::d4eof(suppliers);
         rc = xb::d4skip(suppliers, 1)) {
        const std::string supRec = shared::ReadRecord(c, 5);
        const long supNo = xb::d4recNoLow(suppliers);
        const std::string supp = FieldAt(supRec, 2, 4);
        if (!all && chosen != supp) continue;
        Run.Print("# 5Supplier " + supp + "  " + FieldAt(supRec, 6, 25) + "  A.B.N. " +
                  FieldAt(supRec, 128, 11));
        Amounts totals{};
        Run.Print("# 5Purchases");
        productLines(supp, 11, 31, 1, totals);
        Run.Print("# 5Purchase Credits");
        productLines(supp, 12, 23, -1, totals);

        Run.Print("# 5Invoices");
        Walk(c, 19, supp + from, [&](const std::string& r) {
            if (FieldAt(r, 2, 4) != supp || FieldAt(r, 6, 8) > to) return false;
            const std::string acct = FieldAt(r, 14, 4);
            shared::SeekRecord(c, acct, 17);
            // Copied at once, because the next read or seek replaces RecStr.
            const std::string ledger = c.RecStr;
            // Equity (1000s) and liabilities (3000s) are no acquisitions.
            if (acct < "2000" || (acct > "2999" && acct < "4000")) return true;
            const double total = FieldVal(r, 18), gst = FieldVal(r, 49);
            Amounts a{};
            // Of the accounts let through, those below 5000 count as capital and the others as
            // other acquisitions. The codes have four digits, so comparing them as text gives
            // number order.
            a[acct < "5000" ? 1 : 2] = total;
            if (gst == 0) {
                a[3] = total;
            } else {
                a[4] = total;
                a[5] = gst;
            }
            Add(totals, a);
            const std::string text = shared::YmdToDmy(FieldAt(r, 6, 8)) + " " +
                                     shared::RTrim(FieldAt(r, 26, 16)) + " " + acct + " " +
                                     FieldAt(ledger, 6, 32);
            // Cut and padded to 37, which with the two blanks puts 39 characters before the first
            // amount. The product line has as many: 1 + 4 + 1 + 25 + 8 = 39.
            Run.Print(" " + shared::PadRight(text, 37).substr(0, 37) + " " + Fields(a));
            return true;
        });

        Run.Print("# 5Adjustments");
        Walk(c, 18, supp + from, [&](const std::string& r) {
            if (FieldAt(r, 2, 4) != supp || FieldAt(r, 6, 8) > to) return false;
            if (FieldAt(r, 41, 1) == "0") return true;  // an opening balance
            const double total = FieldVal(r, 14), gst = FieldVal(r, 49);
            Amounts a{};
            // Supplier adjustments have no ledger account to sort them by here, so the whole total
            // goes to the other acquisitions.
            a[2] = total;
            if (gst == 0) {
                a[3] = total;
            } else {
                a[4] = total;
                a[5] = gst;
            }
            Add(totals, a);
            Run.Print(" " + FieldAt(r, 22, 19) + std::string(19, ' ') + Fields(a));
            return true;
        });

        Run.Print(kRule);
        Run.Print(" Supplier Totals" + std::string(23, ' ') + Fields(totals));
        Add(grand, totals);
        Run.Print(" ");
        // Puts the supplier table back on this record, so that the skip goes on from here whatever
        // the sections above have moved.
        xb::d4goLow(suppliers, supNo, 0);
    }

    // Expenses belong to no supplier, so they are added to the grand totals even when a single
    // supplier was chosen.
    if (Check2.Value() == forms::vbChecked) {
        Run.Print("# 5Expenses");
        Amounts expenses{};
        xb::Table* ledger = c.DbHandle[17];
        for (int rc = xb::d4top(ledger); rc == 0 && !xb::d4eof(ledger);
             rc = xb::d4skip(ledger, 1)) {
            const std::string acc = shared::ReadRecord(c, 17);
            const std::string code = FieldAt(acc, 2, 4);
            Amounts a{};
            bool any = false;
            Walk(c, 16, code + from, [&](const std::string& r) {
                if (FieldAt(r, 2, 4) != code || FieldAt(r, 6, 8) > to) return false;
                any = true;
                const double total = FieldVal(r, 14), gst = FieldVal(r, 41);
                a[code > "5000" ? 2 : 1] += total;
                if (gst == 0) {
                    a[3] += total;
                } else {
                    a[4] += total;
                    a[5] += gst;
                }
                return true;
            });
            if (!any) continue;
            Run.Print(" " + code + " " + FieldAt(acc, 6, 32) + " " + Fields(a));
            Add(expenses, a);
            Add(grand, a);
        }
        Run.Print(kRule);
        Run.Print(" Expense Total" + std::string(24, ' ') + Fields(expenses, 13));
    }

    Run.Print(kRule);
    Run.Print(" Grand  Totals" + std::string(25, ' ') + Fields(grand));
    // Limits the creditable amount to eleven times the GST and moves the rest to no GST. This line
    // must come first, as it needs the old entry 4: 50 and 120 with GST 10 become 60 and 110,
    // still 170 together.
    grand[3] = grand[3] + grand[4] - 11 * grand[5];
    grand[4] = 11 * grand[5];
    Run.Print(" Adjusted Totals for ATO (Levy BAS)    " + Fields(grand));
}

}  // namespace vezo
