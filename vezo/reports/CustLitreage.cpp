// Litreage by customer (kinds 1 and 3 of report 13): the customer walk with its tests, each
// customer's product lines of units per day, crates or cartage and cost, its closing lines, and
// the head offices collated from their contract branches. Reads customer, creditor, product,
// pbarcode, invprod and, for the cost and cartage, prdprice and contract.
#include <algorithm>

#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"
#include "vezo/reports/LitreRep.h"

namespace vezo {

using forms::vbChecked;
using shared::FieldAt;

namespace {
std::string I(long v, int w) {
    return shared::IntPadLeft(std::to_string(v), w);
}
std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
// The name is cut or padded to 25 characters after its conversion for the report.
std::string Heading(const std::string& code, const std::string& name) {
    return "#5 ***** " + code + "  " + StoredText(name, 25) + " ********";
}
}  // namespace

// Runs over one chosen customer or the whole table. For each customer taken, a fresh CustLitres
// gathers the sums that CustomerClosing then prints, while tot_ gathers those of the whole run.
void LitreRep::CustLitreage() {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[1];
    // Slot 25 holds the DRAWER order and slot 1 the CODE order. A single chosen customer starts in
    // CODE order, because the seek below is by customer code.
    const int tagSlot = Check1[12].Value() == vbChecked && sel_.custKind == 2 ? 25 : 1;
    xb::d4tagSelect(db, c.TagHandle[static_cast<std::size_t>(sel_.custCode.empty() ? tagSlot : 1)]);
    int rc = sel_.custCode.empty() ? xb::d4top(db) : shared::SeekRecord(c, sel_.custCode, 1);
    for (; rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string rec = shared::ReadRecord(c, 1);
        const std::string code = FieldAt(rec, 2, 4);
        if (!sel_.custCode.empty() && code != sel_.custCode) break;
        Label6.setCaption(FieldAt(rec, 6, 25) + "  ");
        // A true result ends the walk between two customers. Command1_Click still prints the
        // closing lines with the totals reached so far.
        if (Run.Events()) break;
        const long recNo = xb::d4recNoLow(db);
        if (CustomerTaken(rec)) {
            CustLitres cf;
            // GetPrice and CalcSaleLine are called with s_ and no customer, so the current record
            // has to be in place before the product walk.
            s_.CustRec = rec;
            const std::string head = FieldAt(rec, 353, 4);
            // A customer whose head office code is its own code is the head office. With head
            // "0120", customer 0120 is collated from its branches, while 0131 is walked as an
            // ordinary customer.
            if (sel_.kind == 3 && !sel_.summaryOnly && shared::ToInt(head) > 0 && head == code)
                HeadOfficeLines(rec, cf);
            else
                ProductWalk(code, FieldAt(rec, 6, 25), cf, false);
            CustomerClosing(cf);
        }
        // The walks moved the table: back to this customer in the walk's own order.
        xb::d4tagSelect(db, c.TagHandle[static_cast<std::size_t>(tagSlot)]);
        xb::d4goLow(db, recNo, 0);
    }
}

// Applies the form's choices one after another; the first that fails rejects the customer. Some
// tests seek in creditor and replace c.RecStr, so rec has to be a separate copy.
bool LitreRep::CustomerTaken(const std::string& rec) {
    shared::Core& c = s_.core;
    const std::string code = FieldAt(rec, 2, 4);
    const std::string period = FieldAt(rec, 274, 1);
    // custKind 0 (neither box ticked) and 3 (both ticked) skip both period tests.
    if (sel_.custKind == 1 && period > "7") return false;
    if (sel_.custKind == 2 && period < "7") return false;
    const std::string head = FieldAt(rec, 353, 4);
    if (sel_.kind == 3 && !sel_.summaryOnly && shared::ToInt(head) > 0) {
        // Head offices and branches each have their own box, and only the full cost report looks
        // at them.
        const int box = head == code ? 9 : 10;
        if (Check1[box].Value() != vbChecked) return false;
    }
    if (!sel_.roundSpecific && !sel_.roundSel[0]) {
        // The customer's rounds stand in groups of 6 characters per day from column 31, so day 3
        // is read at column 43. When sales are round specific, ProductWalk tests the round of each
        // line instead.
        const int r = shared::ToInt(FieldAt(rec, 31 + 6 * (sel_.dayNo - 1), 2));
        if (r < 0 || r > 99 || !sel_.roundSel[static_cast<std::size_t>(r)]) return false;
    }
    if (!TypeOk(rec)) return false;
    if (Check1[5].Value() == vbChecked && FieldAt(rec, 352, 1) == "1") return false;
    if (Check11[4].Value() == vbChecked) {
        if (shared::SeekRecord(c, code, 13) != 0) return false;
        if (shared::NumVal(FieldAt(c.RecStr, 244, 2)) == 0) return false;
    }
    if (sel_.postCodeFilter) {
        const int col = Check1[7].Value() == vbChecked ? 173 : 98;
        if (TrailingPostCode(FieldAt(rec, col, 50)) != shared::Trim(sel_.postCode)) return false;
    }
    if (sel_.contraIndex > 0) {
        int acct = shared::ToInt(FieldAt(rec, 323, 1));
        // A blank or zero account counts as account 1.
        if (acct == 0) acct = 1;
        if (acct != sel_.contraIndex) return false;
    }
    return LocationOk(code);
}

// Goes through the products in group order and, for each, through this customer's weekly lines,
// building one output line per product with units. With collating set the lines go to List4 for
// HeadOfficeLines to merge, and no heading is printed.
void LitreRep::ProductWalk(const std::string& code, const std::string& name, CustLitres& cf,
                           bool collating) {
    shared::Core& c = s_.core;
    xb::Table* prods = c.DbHandle[2];
    xb::Table* lines = c.DbHandle[4];
    const bool cost = sel_.kind == 3;
    SelectProductTag(3);
    // The seek key below is customer, product and week, which needs the CUSTPRODDT order.
    xb::d4tagSelect(lines, c.TagHandle[13]);
    for (int rc = xb::d4top(prods); rc == 0 && !xb::d4eof(prods); rc = xb::d4skip(prods, 1)) {
        const std::string prod = shared::ReadRecord(c, 2);
        const long prodRec = xb::d4recNoLow(prods);
        const long slab = SlabUnits(prod);
        if (!LitreProductOk(prod, false)) continue;
        double perUnit = shared::NumVal(FieldAt(prod, 37, 4));
        const std::string pcode = FieldAt(prod, 2, 4);
        std::array<long, 8> day{};
        long units = 0;
        double cartage = 0, cartageTax = 0, costInc = 0;
        // A seek result of 2 leaves the table on the next higher key. The customer, product and
        // week tests then end the loop at once if nothing belongs to this product.
        for (int lc = shared::SeekRecord(c, code + pcode + c.TransWeek, 4);
             (lc == 0 || lc == 2) && !xb::d4eof(lines); lc = xb::d4skip(lines, 1)) {
            const std::string line = shared::ReadRecord(c, 4);
            const std::string week = FieldAt(line, 6, 8);
            if (FieldAt(line, 2, 4) != code || FieldAt(line, 14, 4) != pcode || week > s_.PeriodTo)
                break;
            if (sel_.roundSpecific && !sel_.roundSel[0]) {
                const int r = shared::ToInt(FieldAt(line, 47, 2));
                if (r < 0 || r > 99 || !sel_.roundSel[static_cast<std::size_t>(r)]) continue;
            }
            if (cost) {
                // The pricing calls run with products in CODE order. Group order and the walk's
                // own record are put back after the line loop; without that the skip would go on
                // from the wrong product.
                SelectProductTag(4);
                GetContractVal(s_, line, "");
                cartage += shared::FieldVal(c.RecStr, 1);
                cartageTax += shared::FieldVal(c.RecStr, 9);
            }
            for (int d = 1; d <= 7; ++d) {
                std::string date;
                // Seven quantities of 3 characters start at column 18, so day 3 is at column 24.
                const long q = shared::ToInt(FieldAt(line, 18 + 3 * (d - 1), 3));
                if (q == 0 || !InWindow(week, d, date)) continue;
                // With slab conversion on, 4 sold at 24 to the slab become 96 units. Pricing below
                // still uses the sold quantity q of 4.
                const long u = slab != 0 ? q * slab : q;
                day[static_cast<std::size_t>(d)] += u;
                units += u;
                if (cost) {
                    SelectProductTag(4);
                    GetPrice(s_, pcode, date, 3);
                    const std::string r = CalcSaleLine(s_, q);
                    // Field 1 of the priced line is the amount before tax; adding field 17 gives
                    // the cost including it.
                    const double amount = shared::FieldVal(r, 1);
                    const double inc = amount + shared::FieldVal(r, 17);
                    tot_.costEx += amount;
                    tot_.costInc += inc;
                    cf.costInc += inc;
                    costInc += inc;
                }
            }
        }
        SelectProductTag(3);
        xb::d4goLow(prods, prodRec, 0);
        // Litres per unit are divided by the same slab size that multiplied the units. At 14.4
        // litres a slab, 96 units at 0.6 litres make 57.6, the same as 4 slabs.
        if (slab != 0) perUnit /= static_cast<double>(slab);
        if (units == 0) continue;

        for (int d = 1; d <= 7; ++d) {
            const auto i = static_cast<std::size_t>(d);
            tot_.dayUnits[i] += day[i];
            cf.dayUnits[i] += day[i];
            tot_.dayLitres[i] += static_cast<double>(day[i]) * perUnit;
            cf.dayLitres[i] += static_cast<double>(day[i]) * perUnit;
        }
        tot_.units += units;
        const double litres = static_cast<double>(units) * perUnit;
        tot_.litres += litres;
        cf.litres += litres;
        long perCrate = shared::ToInt(FieldAt(prod, 35, 2));
        // A product marked ">" that is not converted to units counts each one sold as a whole
        // crate.
        if (FieldAt(prod, 10, 1) == ">" && slab == 0) perCrate = 1;
        // 50 units at 12 to the crate give 4 crates and 2 loose. A crate size of zero gives 0 for
        // both and avoids the division.
        const long crates = perCrate != 0 ? units / perCrate : 0;
        const long loose = perCrate != 0 ? units % perCrate : 0;
        tot_.crates += crates;
        tot_.loose += loose;

        // HeadOfficeLines cuts this line apart by position: label to 31, seven days of 7 up to 80,
        // units up to 90, then four amounts of 10. A change of width here has to be made there
        // too.
        std::string out = ProductLabel(prod, true);
        for (int d = 1; d <= 7; ++d) out += I(day[static_cast<std::size_t>(d)], 7);
        out += I(units, 10);
        if (cost) {
            out += M(litres, 10) + M(cartage, 10) + M(cartageTax, 10) + M(costInc, 10);
            cf.cartage += cartage;
            cf.cartageTax += cartageTax;
            tot_.cartage += cartage;
            tot_.cartageTax += cartageTax;
        } else {
            out += I(crates, 7) + I(loose, 7) + M(litres, 10);
        }
        // The totals above are already updated, so a summary run leaves out only the printed line.
        if (sel_.summaryOnly) continue;
        if (collating) {
            List4.push_back(out);
            continue;
        }
        // The heading waits for the first product line. A customer without any is neither printed
        // nor added to the customer count.
        if (cf.noLines) {
            ++tot_.customers;
            cf.noLines = false;
            Run.Print("");
            Run.Print(Heading(code, name));
        }
        Run.Print(out);
    }
}

// Walks the branches in HEADOFFICE order, lets ProductWalk collect their lines in List4, then
// prints one line per product. All branches add to the same cf, so the closing lines show the sums
// of the group.
void LitreRep::HeadOfficeLines(const std::string& cust, CustLitres& cf) {
    shared::Core& c = s_.core;
    xb::Table* db = c.DbHandle[1];
    const std::string head = FieldAt(cust, 2, 4);
    List4.clear();
    // Cleared at the start because the heading is printed here, even when no branch has sales.
    cf.noLines = false;
    ++tot_.customers;
    Run.Print("");
    Run.Print(Heading(head, FieldAt(cust, 6, 25)));

    xb::d4tagSelect(db, c.TagHandle[22]);
    for (int rc = shared::SeekRecord(c, head, 1); (rc == 0 || rc == 2) && !xb::d4eof(db);
         rc = xb::d4skip(db, 1)) {
        const std::string r = shared::ReadRecord(c, 1);
        const std::string own = FieldAt(r, 2, 4), itsHead = FieldAt(r, 353, 4);
        if (itsHead == own) continue;  // a head office itself
        if (itsHead != head) break;
        const long recNo = xb::d4recNoLow(db);
        s_.CustRec = r;
        ProductWalk(own, FieldAt(r, 6, 25), cf, true);
        // Back to this branch in head office order before skipping to the next one.
        xb::d4tagSelect(db, c.TagHandle[22]);
        xb::d4goLow(db, recNo, 0);
    }
    // The last branch's record is still in place here, so the head office's own is put back.
    s_.CustRec = cust;

    // Lines of one product label merged, in the byte order of the labels.
    std::sort(List4.begin(), List4.end());
    // The blank line differs from any real label and so makes the loop print the last product. It
    // is added after the sort, which would otherwise move it to the front.
    List4.push_back(std::string(100, ' '));
    std::string label;
    std::array<long, 8> days{};
    std::array<double, 4> sums{};
    bool open = false;
    for (const std::string& raw : List4) {
        // Padding to 130 keeps the substr calls below inside the string, also for the shorter
        // blank line.
        const std::string line = shared::PadRight(raw, 130);
        // A new label closes the product before it. If two branches sold 10 and 5 of one product
        // on day 1, a single line with 15 is printed.
        if (open && line.substr(0, 31) != label) {
            std::string out = label;
            long total = 0;
            for (int d = 1; d <= 7; ++d) {
                out += I(days[static_cast<std::size_t>(d)], 7);
                total += days[static_cast<std::size_t>(d)];
            }
            out += I(total, 10);
            for (double v : sums) out += M(v, 10);
            Run.Print(out);
            days.fill(0);
            sums.fill(0);
            open = false;
        }
        if (shared::Trim(line).empty()) continue;
        label = line.substr(0, 31);
        open = true;
        for (int d = 1; d <= 7; ++d)
            days[static_cast<std::size_t>(d)] +=
                shared::ToLong(line.substr(static_cast<std::size_t>(31 + 7 * (d - 1)), 7));
        // The amounts start at offset 90 = 31 + 7 * 7 + 10. The units total before them is not
        // read, as it is added up again from the days.
        for (int k = 0; k < 4; ++k)
            sums[static_cast<std::size_t>(k)] +=
                shared::NumVal(line.substr(static_cast<std::size_t>(90 + 10 * k), 10));
    }
    List4.clear();
}

// Prints nothing for a customer without product lines, and that includes the page break line.
void LitreRep::CustomerClosing(CustLitres& cf) {
    if (cf.noLines) return;
    long sum = 0;
    std::string days;
    for (int d = 1; d <= 7; ++d) {
        sum += cf.dayUnits[static_cast<std::size_t>(d)];
        days += I(cf.dayUnits[static_cast<std::size_t>(d)], 7);
    }
    if (sel_.kind == 3 && sum > 0) {
        Run.Print("# 1" + std::string(250, '-'));
        Run.Print(std::string(31, ' ') + days + I(sum, 10) + M(cf.litres, 10) + M(cf.cartage, 10) +
                  M(cf.cartageTax, 10) + M(cf.costInc, 10));
    }
    if (sel_.kind == 1 && Check1[4].Value() == vbChecked) {
        Run.Print("# 1" + std::string(160, '_'));
        // Padding to 104 = 90 + 7 + 7 passes over the crate and loose columns, so the litres stand
        // below the litres of the product lines.
        Run.Print(shared::PadRight(std::string(31, ' ') + days + I(sum, 10), 104) +
                  M(cf.litres, 10));
    }
    if (Check1[8].Value() == vbChecked) {
        // The text is 31 characters long, so the days line up with those of the product lines.
        std::string line = " Litreage by Day" + std::string(15, ' ');
        for (int d = 1; d <= 7; ++d) line += M(cf.dayLitres[static_cast<std::size_t>(d)], 7);
        Run.Print(line);
    }
    if (Check1[3].Value() == vbChecked) Run.Print("OnePerPage");
}

}  // namespace vezo
