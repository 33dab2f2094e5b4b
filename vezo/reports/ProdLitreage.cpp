// Litreage by product (kind 2 of report 13): one line per product with its units per day, total
// units, crates, loose units and litres, under group headings when groups are chosen. Reads
// product, prodgrp, pbarcode, invprod, customer and creditor.
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/reports/LitreRep.h"

namespace vezo {

using shared::FieldAt;

// Adds up a product's weekly sales lines by weekday, then prints and totals that product before
// moving to the next. Without a product filter the outer loop reads the product table in the order
// of SelectProductTag(3); with one it makes a single pass on s_.ProdRec. The inner loop fills
// day[1] to day[7], which then feed the printed columns and the sums in tot_. A product that fails
// LitreProductOk skips the inner loop, and its zero units keep it off the report.
void LitreRep::ProdLitreage() {
    shared::Core& c = s_.core;
    xb::Table* prods = c.DbHandle[2];
    xb::Table* lines = c.DbHandle[4];
    xb::d4tagSelect(lines, c.TagHandle[12]);
    const auto I = [](long v, int w) { return shared::IntPadLeft(std::to_string(v), w); };
    std::string group;
    int rc = 0;
    if (sel_.productFilter.empty()) {
        SelectProductTag(3);
        rc = xb::d4top(prods);
    }
    for (; rc == 0 && (!sel_.productFilter.empty() || !xb::d4eof(prods));
         rc = xb::d4skip(prods, 1)) {
        const std::string prod = sel_.productFilter.empty() ? shared::ReadRecord(c, 2) : s_.ProdRec;
        const long prodRec = xb::d4recNoLow(prods);
        const long slab = SlabUnits(prod);
        Label6.setCaption(FieldAt(prod, 10, 25) + "  ");
        if (Run.Events()) break;
        const bool ok = LitreProductOk(prod, true);
        // The group starts empty, so the first accepted product prints a heading; later ones do so
        // when their group code differs from the last one printed. This relies on products
        // arriving grouped.
        if (ok && !sel_.groups.empty() && FieldAt(prod, 6, 4) != group) {
            group = FieldAt(prod, 6, 4);
            shared::SeekRecord(c, group, 7);
            Run.Print(" Group: " + group + "  " + StoredText(FieldAt(c.RecStr, 6, 25), 25));
        }
        std::array<long, 8> day{};
        const std::string pcode = FieldAt(prod, 2, 4);
        for (int lc = ok ? shared::SeekRecord(c, pcode + c.TransWeek, 4) : 3;
             (lc == 0 || lc == 2) && !xb::d4eof(lines); lc = xb::d4skip(lines, 1)) {
            const std::string line = shared::ReadRecord(c, 4);
            const std::string week = FieldAt(line, 6, 8);
            if (FieldAt(line, 14, 4) != pcode || week > s_.PeriodTo) break;
            const std::string period = FieldAt(line, 46, 1);
            if (sel_.custKind == 1 && period > "7") continue;
            if (sel_.custKind == 2 && period < "7") continue;
            // Entry 0 selected means no round filter. Otherwise the round is range checked before
            // it serves as an index.
            if (!sel_.roundSel[0]) {
                const int r = shared::ToInt(FieldAt(line, 47, 2));
                if (r < 0 || r > 99 || !sel_.roundSel[static_cast<std::size_t>(r)]) continue;
            }
            const std::string cust = FieldAt(line, 2, 4);
            if (sel_.typeFilter) {
                shared::SeekRecord(c, cust, 1);
                if (!TypeOk(c.RecStr)) continue;
            }
            if (!LocationOk(cust)) continue;
            for (int d = 1; d <= 7; ++d) {
                std::string date;
                const long q = shared::ToInt(FieldAt(line, 18 + 3 * (d - 1), 3));
                // The seek starts at a whole week and the last week may run past the end date, so
                // InWindow decides day by day.
                if (q == 0 || !InWindow(week, d, date)) continue;
                day[static_cast<std::size_t>(d)] += slab != 0 ? q * slab : q;
            }
        }
        // Returns to the product noted above, so that the skip does not depend on where the calls
        // in between left the table.
        if (sel_.productFilter.empty()) xb::d4goLow(prods, prodRec, 0);
        long units = 0;
        for (int d = 1; d <= 7; ++d) {
            units += day[static_cast<std::size_t>(d)];
            tot_.dayUnits[static_cast<std::size_t>(d)] += day[static_cast<std::size_t>(d)];
        }
        if (units != 0) {
            double perUnit = shared::NumVal(FieldAt(prod, 37, 4));
            // With a slab size the day counts are single units, so the litre figure is divided to
            // match: 3 slabs of 24 give 72 units, and 12 litres become 0.5 a unit, 36 litres in
            // total.
            if (slab != 0) perUnit /= static_cast<double>(slab);
            const double litres = static_cast<double>(units) * perUnit;
            tot_.units += units;
            tot_.litres += litres;
            for (int d = 1; d <= 7; ++d)
                tot_.dayLitres[static_cast<std::size_t>(d)] +=
                    static_cast<double>(day[static_cast<std::size_t>(d)]) * perUnit;
            const long perCrate = slab != 0 ? 1 : shared::ToInt(FieldAt(prod, 35, 2));
            // 50 units at 12 a crate give 4 crates and 2 loose. A crate size of 0 leaves both at 0
            // instead of dividing by zero.
            const long crates = perCrate != 0 ? units / perCrate : 0;
            const long loose = perCrate != 0 ? units % perCrate : 0;
            tot_.crates += crates;
            tot_.loose += loose;
            std::string out = ProductLabel(prod, false);
            for (int d = 1; d <= 7; ++d) out += I(day[static_cast<std::size_t>(d)], 7);
            out += I(units, 10) + I(crates, 7) + I(loose, 7) + shared::FormatMoney(litres, 10);
            Run.Print(out);
        }
        if (!sel_.productFilter.empty()) break;
    }
}

}  // namespace vezo
