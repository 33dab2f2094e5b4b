// The analyses by round (kinds 4 and 5 of report 13): for each chosen round and day the litres,
// or the sales less discount and the contract charge, the drops and the value per drop of normal,
// contract and all customers, then the grand totals. Reads product, invprod, customer and, for
// the sales, prdprice, creditor and contract through the pricing.
#include <set>

#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"
#include "vezo/reports/LitreRep.h"

namespace vezo {

using shared::FieldAt;

namespace {
// Works one chosen round at a time: the products are walked, each product's sales lines are sought
// from week TransWeek on, and each day's quantity or price goes into the normal or contract array
// under its day number. A local block then prints a value array and a drop array as three lines
// and hands back their totals for the grand figures. The pricing works through shared state, so
// the period limits and the product position are put back after it.
std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
std::string N(long v, int w) {
    return shared::PadLeft(std::to_string(v), w);
}
}  // namespace

void LitreRep::RoundLitreage() {
    shared::Core& c = s_.core;
    xb::Table* prods = c.DbHandle[2];
    xb::Table* lines = c.DbHandle[4];
    SelectProductTag(4);
    xb::d4tagSelect(lines, c.TagHandle[12]);
    const bool sales = sel_.kind == 5;
    double grandValue = 0;
    long grandDrops = 0;
    bool stopped = false;
    for (int r = 1; r <= 99; ++r) {
        if (!sel_.roundSel[static_cast<std::size_t>(r)]) continue;
        const std::string round = shared::PadLeft(std::to_string(r), 2);
        // The arrays run from 1 to 7 by day; element 0 stays unused.
        std::array<double, 8> normal{}, contract{};
        std::array<long, 8> normalDrops{}, contractDrops{};
        // Customers already counted on each day of this round.
        std::array<std::set<long>, 8> dropped;
        // After a stop the walk starts with 3, so later rounds read no products but still print
        // their blocks, with zeros, and the grand totals follow.
        for (int rc = stopped ? 3 : xb::d4top(prods); rc == 0 && !xb::d4eof(prods);
             rc = xb::d4skip(prods, 1)) {
            const std::string prod = shared::ReadRecord(c, 2);
            const long prodRec = xb::d4recNoLow(prods);
            const double perUnit = shared::NumVal(FieldAt(prod, 37, 4));
            Label6.setCaption(FieldAt(prod, 10, 25) + "  ");
            if (Run.Events()) {
                stopped = true;
                break;
            }
            if (!LitreProductOk(prod, true)) continue;
            const std::string pcode = FieldAt(prod, 2, 4);
            // A seek result of 2 means no exact key and a stand on the next one, which is as good
            // a start as 0: the product may have no line for that very week.
            for (int lc = shared::SeekRecord(c, pcode + c.TransWeek, 4);
                 (lc == 0 || lc == 2) && !xb::d4eof(lines); lc = xb::d4skip(lines, 1)) {
                const std::string line = shared::ReadRecord(c, 4);
                const std::string week = FieldAt(line, 6, 8);
                // The lines come by product, then week, so the first other product or later week
                // ends the search.
                if (FieldAt(line, 14, 4) != pcode || week > s_.PeriodTo) break;
                if (FieldAt(line, 47, 2) != round) continue;
                if (sel_.typeFilter) {
                    shared::SeekRecord(c, FieldAt(line, 2, 4), 1);
                    if (!TypeOk(c.RecStr)) continue;
                }
                const std::string period = FieldAt(line, 46, 1);
                // Periods above "7" are contract and those below are normal: "3" is normal, "8"
                // contract, and "7" itself is dropped by the next test.
                const bool isContract = period > "7";
                if (!isContract && !(period < "7")) continue;  // neither kind
                const long cust = shared::ToLong(FieldAt(line, 2, 4));
                for (int d = 1; d <= 7; ++d) {
                    std::string date;
                    // The seven quantities are three characters each from column 18: day 1 at 18,
                    // day 2 at 21, day 7 at 36.
                    const long q = shared::ToInt(FieldAt(line, 18 + 3 * (d - 1), 3));
                    if (q == 0 || !InWindow(week, d, date)) continue;
                    const auto i = static_cast<std::size_t>(d);
                    double value = static_cast<double>(q) * perUnit;
                    if (sales && !isContract) {
                        LoadPricing(s_, line, kSalesLine);
                        GetPrice(s_, pcode, date, 3);
                        const std::string v = CalcSaleLine(s_, q);
                        value = shared::FieldVal(v, 1) - shared::FieldVal(v, 9);
                    } else if (sales) {
                        const std::string from = s_.PeriodFrom, to = s_.PeriodTo;
                        // The period is narrowed to the one day so that the contract charge covers
                        // that day alone. It must be restored before the next line, whose week is
                        // tested against PeriodTo.
                        s_.PeriodFrom = s_.PeriodTo = date;
                        GetContractVal(s_, line, "");
                        value = shared::FieldVal(c.RecStr, 1);
                        s_.PeriodFrom = from;
                        s_.PeriodTo = to;
                    }
                    (isContract ? contract : normal)[i] += value;
                    // A customer counts once a day however many products he takes: three products
                    // on day 2 make one drop. The set serves both kinds, so the first line met
                    // decides which kind gets the drop.
                    if (dropped[i].insert(cust).second)
                        ++(isContract ? contractDrops : normalDrops)[i];
                }
            }
            // The calls above may have moved the product table; the next skip must start from this
            // product.
            xb::d4goLow(prods, prodRec, 0);
        }

        const auto block = [&](const char* valueLabel, const std::array<double, 8>& v,
                               const std::array<long, 8>& n) {
            std::string values = valueLabel, drops = " Drops           ";
            std::string per = sales ? " Sales  per Drop " : " Litres per Drop ";
            double tv = 0;
            long tn = 0;
            for (int d = 1; d <= 7; ++d) {
                const auto i = static_cast<std::size_t>(d);
                values += M(v[i], 9);
                drops += N(n[i], 9);
                // A day without drops prints blanks, which also keeps the division from meeting
                // zero. A value of 450 over 3 drops prints as 150.
                per += n[i] != 0 ? M(v[i] / static_cast<double>(n[i]), 9) : std::string(9, ' ');
                tv += v[i];
                tn += n[i];
            }
            Run.Print(values + M(tv, 10));
            Run.Print(drops + N(tn, 10));
            Run.Print(per + (tn != 0 ? M(tv / static_cast<double>(tn), 10) : std::string(10, ' ')));
            return std::pair{tv, tn};
        };
        std::array<double, 8> allValue{};
        std::array<long, 8> allDrops{};
        for (std::size_t i = 1; i <= 7; ++i) {
            allValue[i] = normal[i] + contract[i];
            allDrops[i] = normalDrops[i] + contractDrops[i];
        }
        Run.Print(" Round " + round);
        Run.Print(" Normal Customer");
        const auto [nv, nn] =
            block(sales ? " Sales Ex GST    " : " Litres          ", normal, normalDrops);
        Run.Print("");
        Run.Print(" Contract Cust  ");
        const auto [cv, cn] =
            block(sales ? " Cartage Ex GST  " : " Litres          ", contract, contractDrops);
        Run.Print("");
        Run.Print(" All Customers  ");
        // The totals returned here are not used: the grand figures add the normal and contract
        // totals, which make up the same sum.
        block(sales ? " Sales Ex GST    " : " Litres          ", allValue, allDrops);
        Run.Print("");
        grandValue += nv + cv;
        grandDrops += nn + cn;
    }

    // Seven day columns of nine characters make 63, so the grand totals stand under the blocks'
    // total column.
    const std::string gap(63, ' ');
    Run.Print("");
    Run.Print(" Grand Totals  ");
    Run.Print(std::string(sales ? " Sales Ex GST    " : " Litres          ") + gap +
              M(grandValue, 10));
    Run.Print(" Drops           " + gap + N(grandDrops, 10));
    Run.Print(std::string(sales ? " Sales Ex ea Drop" : " Litres per Drop ") + gap +
              (grandDrops != 0 ? M(grandValue / static_cast<double>(grandDrops), 10)
                               : std::string(10, ' ')));
    Run.Print("");
}

}  // namespace vezo
