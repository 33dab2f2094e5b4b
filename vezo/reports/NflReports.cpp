// The processor contract reports of the litreage form, in the processor's customer-number order
// (DRAWER): the contract litres by weekday, the direct billing of one day with docket numbers and
// credits, and the product cost day by day. Reads customer, product, prdprice, invprod, credit
// and docketno; writes report 13.
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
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
// Both print helpers pad to the width given by the caller, so the widths passed in the bodies
// below fix where the report's columns fall.
std::string M(double v, int w) {
    return shared::FormatMoney(v, w);
}
std::string I(long v, int w) {
    return shared::IntPadLeft(std::to_string(v), w);
}
// The walk ends at a customer whose processor field holds a drawer's name, not a number.
bool NamedDrawer(const std::string& cust) {
    // The unsigned cast makes bytes above 127 count as a name too. Digits and blanks sort below
    // 'A' (65), so '7' (55) reads as a number and the walk goes on.
    return static_cast<unsigned char>(FieldAt(cust, 306, 1)[0]) >= 'A';
}
}  // namespace

// Dates, the day limit and the report file; then the selection of the three reports. False (with
// the message shown and report 13 untouched) when refused.
bool LitreRep::NflStart(bool needTo, int maxDays, int fontCode) {
    shared::Core& c = s_.core;
    // The From date is needed by all three reports, the To date only by those that pass needTo.
    // Both texts are checked for blanks only.
    if (shared::RTrim(Text1[0].Text()).empty() ||
        (needTo && shared::RTrim(Text1[1].Text()).empty())) {
        MsgBox("You must specify a Valid Date!");
        return false;
    }
    // The day limit is checked before the report file is started, so the last report stays.
    if (maxDays > 0) {
        const auto days = shared::DayNumber(shared::DmyToYmd(Text1[1].Text())) -
                          shared::DayNumber(shared::DmyToYmd(Text1[0].Text()));
        if (days > maxDays) {
            MsgBox("Date Range limited to 14 days!");
            return false;
        }
    }
    // Begin can refuse as well. Up to here only the boxes have been read, so selection, pricing
    // and period still hold their earlier values when false is returned.
    if (!Run.Begin(fontCode)) return false;
    s_.Pricing = shared::PricingValues{};
    // The reset must come before the rounds and types are read, or a choice left from an earlier
    // run would still filter customers.
    sel_ = LitreSelection{};
    ReadRounds();
    ReadTypes();
    const std::string code =
        Combo1[0].Text().substr(0, std::min<std::size_t>(4, Combo1[0].Text().size()));
    // List entry 0 and no entry (-1) both mean no single customer, and the first four characters
    // must give a nonzero number. Otherwise contraIndex stays 0 and NflCustomerOk leaves out its
    // account test.
    if (Combo1[0].ListIndex() > 0 && shared::ToInt(code) != 0) {
        shared::SelectTag(c, 1);
        shared::SeekRecord(c, code, 1);
        s_.CustRec = c.RecStr;
        sel_.contraIndex = IsContra(s_);
    }
    s_.PeriodFrom = shared::DmyToYmd(Text1[0].Text());
    // A report without a To date covers the single day of the From date.
    s_.PeriodTo = needTo ? shared::DmyToYmd(Text1[1].Text()) : s_.PeriodFrom;
    // The reports start from the core's TransWeek and DayNo as they stand after this call, so it
    // must follow PeriodFrom and come before any of their seeks.
    shared::SetWeekOf(c, s_.PeriodFrom);
    Label6.setVisible(true);
    return true;
}

// Applies the form's filters to one customer record, each test able only to refuse. roundDay
// chooses which weekday's round is compared; nonContract drops the account test, and types says
// whether the customer type list counts for this report.
bool LitreRep::NflCustomerOk(const std::string& cust, int roundDay, bool nonContract,
                             bool types) const {
    if (types && sel_.typeFilter) {
        // The type is one character turned into an index by its code: '3' gives 3 and 'A' gives 65
        // - 48 = 17. A blank gives -16 and is refused by the range test before it can index
        // typeSel.
        const int t = static_cast<unsigned char>(FieldAt(cust, 360, 1)[0]) - 48;
        if (t < 1 || t > 99 || !sel_.typeSel[static_cast<std::size_t>(t)]) return false;
    }
    // Slot 0 stands for all rounds. When it is off, a customer whose round reads as 0 is refused
    // too, because slot 0 is then the one looked up.
    if (!sel_.roundSel[0]) {
        // Each weekday has six characters in the customer record, with the round in the first two:
        // day 1 at 31, day 3 at 31 + 12 = 43.
        const int r = shared::ToInt(FieldAt(cust, 31 + 6 * (roundDay - 1), 2));
        if (r < 0 || r > 99 || !sel_.roundSel[static_cast<std::size_t>(r)]) return false;
    }
    if (Check1[5].Value() == vbChecked && FieldAt(cust, 352, 1) == "1") return false;
    if (sel_.contraIndex > 0 && !nonContract) {
        int acct = shared::ToInt(FieldAt(cust, 323, 1));
        // An account field that reads as 0 counts as account 1, so such customers are kept when
        // contraIndex is 1.
        if (acct == 0) acct = 1;
        if (acct != sel_.contraIndex) return false;
    }
    return true;
}

// Uses the same slot 0 test as NflCustomerOk, so the heading agrees with the filter applied.
std::string LitreRep::NflRoundText() const {
    if (sel_.roundSel[0]) return "All Rounds";
    return " Round " + RoundText();
}

// The number of a day's docket of a customer and round; without one recorded, the customer code
// and the date as yymmdd.
std::string LitreRep::DocketNo(const std::string& code, const std::string& day,
                               const std::string& truck) {
    shared::Core& c = s_.core;
    // Only an exact find (0) counts; a seek that stops at a later key must not lend another
    // docket's number. With docket entry switched off, the file is not searched at all.
    if (s_.cfg.Config3.DocketNoEntry() == "1" && shared::SeekRecord(c, code + day + truck, 15) == 0)
        return shared::RTrim(FieldAt(c.RecStr, 16, 10));
    // Four characters of code and six of date make ten, the width the reports give to a docket:
    // code 0123 on 20240305 gives 0123240305.
    return code + day.substr(2, 6);
}

// Common ending of the three reports. It selects fixed index orders again, since the bodies switch
// the customer, product and line tables to orders of their own, then closes the report file before
// Finish works on it.
void LitreRep::NflFinish() {
    shared::Core& c = s_.core;
    shared::SelectTag(c, 1);
    SelectProductTag(3);
    xb::d4tagSelect(c.DbHandle[4], c.TagHandle[13]);
    Run.CloseFile();
    Label6.setCaption(" Creating Index ..");
    // Lets the form show the new caption before Finish takes over.
    DoEvents();
    Run.Finish();
    Command2.SetFocus();
    Label6.setVisible(false);
}

// Litres by weekday for each customer, added up over all weeks of the period. Check11[3] turns the
// report from contract customers to the others; the same loops serve both, with a different
// customer order and a blank processor number.
void LitreRep::NFLreport() {
    if (!NflStart(true, 0, 7)) return;
    shared::Core& c = s_.core;
    const bool nonContract = Check11[3].Value() == vbChecked;
    const bool limited = Check1[11].Value() == vbChecked;
    const double threshold = limited ? shared::NumVal(Text1[5].Text()) : 0;
    // Rounds are held per weekday. A single-day period is tested on that day's round, while a
    // longer one has no single weekday and uses day 1.
    const int roundDay = Text1[0].Text() == Text1[1].Text() ? c.DayNo : 1;
    std::string h2 = " Sup Code Code Name" + std::string(22, ' ');
    for (int d = 1; d <= 7; ++d) h2 += "      " + s_.DayName[static_cast<std::size_t>(d)];
    Run.Header(" 7117  2 8 11 4 1625 42 9 51 9 60 9 69 9 78 9 87 9 96 910511",
               NflRoundText() +
                   (nonContract ? " Litreage Report (Direct)" : " Contract Litreage Report  ") +
                   " " + Text1[0].Text() + " to " + Text1[1].Text() + ".",
               "# 1 ", h2 + " Tot Litres");

    xb::Table* db = c.DbHandle[1];
    xb::Table* prods = c.DbHandle[2];
    xb::Table* lines = c.DbHandle[4];
    // The contract report needs tag 25, the order in which NamedDrawer can end the walk; the
    // direct report goes through tag 1.
    xb::d4tagSelect(db, c.TagHandle[nonContract ? 1 : 25]);
    SelectProductTag(3);
    xb::d4tagSelect(lines, c.TagHandle[13]);
    std::array<double, 8> grand{};
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string cust = shared::ReadRecord(c, 1);
        const std::string period = FieldAt(cust, 274, 1);
        // A period of "9" marks a contract customer. The two comparisons are exact opposites for
        // this one-character field, so a customer falls into one of the two reports and not both.
        if (nonContract ? period > "8" : period < "9") {
            // Reached only for a customer that is being skipped, and only in the contract order.
            // Tag 1 is not in drawer order, so a name there says nothing about the customers still
            // to come.
            if (!nonContract && NamedDrawer(cust)) break;
            continue;
        }
        s_.CustRec = cust;
        Label6.setCaption("  " + StoredText(FieldAt(cust, 6, 25), 25));
        // Leaving the walk here still prints the totals of the customers done so far and runs
        // NflFinish, so the file is closed and the index orders are reset.
        if (Run.Events()) break;
        // The last argument is false: the customer type list has no effect on this report, unlike
        // the other two.
        if (!NflCustomerOk(cust, roundDay, nonContract, false)) continue;
        const std::string code = FieldAt(cust, 2, 4);
        std::array<double, 8> litres{};
        for (int pc = xb::d4top(prods); pc == 0 && !xb::d4eof(prods); pc = xb::d4skip(prods, 1)) {
            const std::string prod = shared::ReadRecord(c, 2);
            const double perUnit = shared::NumVal(FieldAt(prod, 37, 4));
            const std::string pcode = FieldAt(prod, 2, 4);
            // The seek aims at the first week of the period. Result 2 means it stopped at the next
            // higher key, which is wanted when the first sale is in a later week; the field tests
            // below then decide whether that line still belongs to this customer and product.
            for (int lc = shared::SeekRecord(c, code + pcode + c.TransWeek, 4);
                 (lc == 0 || lc == 2) && !xb::d4eof(lines); lc = xb::d4skip(lines, 1)) {
                const std::string line = shared::ReadRecord(c, 4);
                const std::string week = FieldAt(line, 6, 8);
                if (FieldAt(line, 2, 4) != code || FieldAt(line, 14, 4) != pcode ||
                    week > s_.PeriodTo)
                    break;
                for (int d = 1; d <= 7; ++d) {
                    std::string date;
                    // The first and last weeks may lie partly outside the period, so each weekday
                    // is tested by itself.
                    if (!InWindow(week, d, date)) continue;
                    // Quantities are three characters per weekday from position 18, so day 4 is at
                    // 27. A quantity of 12 at 2 litres a unit adds 24 litres.
                    const double l = shared::ToInt(FieldAt(line, 18 + 3 * (d - 1), 3)) * perUnit;
                    litres[static_cast<std::size_t>(d)] += l;
                    grand[static_cast<std::size_t>(d)] += l;
                }
            }
        }
        double total = 0;
        // Both forms are ten characters. With the code, name and blanks that follow, the day
        // columns begin after 41 characters, which is the indent of the totals line at the end.
        std::string out =
            nonContract ? std::string(10, ' ') : " " + StoredText(FieldAt(cust, 306, 8), 8) + " ";
        out += code + " " + StoredText(FieldAt(cust, 6, 25), 25) + " ";
        for (int d = 1; d <= 7; ++d) {
            out += M(litres[static_cast<std::size_t>(d)], 9);
            total += litres[static_cast<std::size_t>(d)];
        }
        // With the limit ticked, only customers below the threshold are listed: at 100, a total of
        // 99.9 prints and 100 does not. The grand totals were raised while reading, so a dropped
        // customer's litres are taken out again to match the printed lines.
        if (limited && total >= threshold) {
            for (int d = 1; d <= 7; ++d)
                grand[static_cast<std::size_t>(d)] -= litres[static_cast<std::size_t>(d)];
            continue;
        }
        Run.Print(out + M(total, 11));
    }
    Run.Print("# 1" + std::string(120, '_'));
    std::string out(41, ' ');
    double total = 0;
    for (int d = 1; d <= 7; ++d) {
        out += M(grand[static_cast<std::size_t>(d)], 9);
        total += grand[static_cast<std::size_t>(d)];
    }
    Run.Print(out + M(total, 11));
    NflFinish();
}

// One day's deliveries for each contract customer, one line per product sale with its docket, then
// that day's credits. The heading is held back until there is something to print, so customers
// without either leave no trace.
void LitreRep::NFLreport2() {
    if (!NflStart(false, 0, 8)) return;
    shared::Core& c = s_.core;
    const bool ext = s_.cfg.Config3.ExtendedProduct() == "1";
    const std::string day = s_.PeriodFrom;
    Run.Header(ext ? " 8 84  210 1525 4412 59 6 6615" : " 8 78  210 1525 44 6 53 6 6015",
               " Direct Billing Report  for " + Text1[0].Text(),
               "# 1For  " + s_.DayName[static_cast<std::size_t>(c.DayNo)] + "  " + Text1[0].Text() +
                   "   " + NflRoundText(),
               " Docket No    Description" + std::string(18, ' ') +
                   (ext ? " Supp#          Qty     Credit Type" : " Supp#    Qty     Credit Type"));
    // The supplier number is 12 or 6 characters from different product fields. The column layout,
    // heading, qtyGap and the blanks for an unknown product depend on the same setting and must
    // change together.
    const auto suppNum = [&](const std::string& prod) {
        return ext ? StoredText(FieldAt(prod, 55, 12), 12) : StoredText(FieldAt(prod, 47, 6), 6);
    };
    // Width of a line before its quantity: 1 + 10 + 3 + 25 + 4 + 12 + 3 = 58, or 52 with the
    // six-character supplier number. It puts the total under the quantities.
    const std::string qtyGap(ext ? 58 : 52, ' ');
    xb::Table* db = c.DbHandle[1];
    xb::Table* prods = c.DbHandle[2];
    xb::Table* lines = c.DbHandle[4];
    xb::Table* credits = c.DbHandle[16];
    xb::d4tagSelect(db, c.TagHandle[25]);
    xb::d4tagSelect(lines, c.TagHandle[13]);
    const int roundDay = c.DayNo;
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string cust = shared::ReadRecord(c, 1);
        // In the order of tag 25 the first named drawer ends the numbered customers, so nothing
        // after it is read.
        if (NamedDrawer(cust)) break;
        if (FieldAt(cust, 274, 1) < "9") continue;
        s_.CustRec = cust;
        Label6.setCaption("  " + StoredText(FieldAt(cust, 6, 25), 25));
        if (Run.Events()) break;
        if (!NflCustomerOk(cust, roundDay, false, true)) continue;
        const std::string code = FieldAt(cust, 2, 4);
        const std::string heading = "^b# 2Customer: Account#  " +
                                    StoredText(FieldAt(cust, 306, 8), 8) + "   Our Code: " + code +
                                    "  " + StoredText(FieldAt(cust, 6, 25), 25);
        bool headed = false;
        long total = 0;
        // Selected again for each customer, because the credits part of the previous one leaves
        // the product table on tag 4.
        SelectProductTag(3);
        for (int pc = xb::d4top(prods); pc == 0 && !xb::d4eof(prods); pc = xb::d4skip(prods, 1)) {
            const std::string prod = shared::ReadRecord(c, 2);
            const std::string pcode = FieldAt(prod, 2, 4);
            for (int lc = shared::SeekRecord(c, code + pcode + c.TransWeek, 4);
                 (lc == 0 || lc == 2) && !xb::d4eof(lines); lc = xb::d4skip(lines, 1)) {
                const std::string line = shared::ReadRecord(c, 4);
                const std::string week = FieldAt(line, 6, 8);
                if (FieldAt(line, 2, 4) != code || FieldAt(line, 14, 4) != pcode || week > day)
                    break;
                for (int d = 1; d <= 7; ++d) {
                    const long q = shared::ToInt(FieldAt(line, 18 + 3 * (d - 1), 3));
                    // A line holds a whole week, so the weekday is found by date: week 20240304
                    // with d = 3 gives 20240306. Zero quantities print nothing.
                    if (q == 0 || shared::AddDays(week, d - 1) != day) continue;
                    const std::string docket = DocketNo(code, day, FieldAt(line, 47, 2));
                    if (!headed) Run.Print(heading);
                    headed = true;
                    Run.Print(" " + StoredText(docket, 10) + "   " +
                              StoredText(FieldAt(prod, 10, 25), 25) + "    " + suppNum(prod) +
                              "   " + I(q, 6));
                    total += q;
                }
            }
        }
        // Printed before the credits are read, so credit quantities are listed below but not taken
        // off this total.
        if (total != 0) {
            Run.Print(qtyGap + " TOTAL                  ");
            Run.Print(qtyGap + I(total, 6));
        }
        // The credits look up their product by code, which needs another order than the walk
        // above. The walk is finished by now, so moving the product table does no harm.
        SelectProductTag(4);
        bool credited = false;
        for (int cc = shared::SeekRecord(c, code + day, 16);
             (cc == 0 || cc == 2) && !xb::d4eof(credits); cc = xb::d4skip(credits, 1)) {
            const std::string cred = shared::ReadRecord(c, 16);
            if (FieldAt(cred, 2, 4) != code || FieldAt(cred, 6, 8) != day) break;
            if (!credited) {
                if (!headed) Run.Print(heading);  // a customer with credits only
                headed = true;
                // A blank line before the first credit sets the credits off from the deliveries or
                // the heading.
                Run.Print("");
            }
            credited = true;
            std::string prod;
            // A product that is not found leaves prod empty; description and supplier number then
            // become blanks of the same width, and the credit is still listed.
            if (shared::SeekRecord(c, FieldAt(cred, 14, 4), 2) == 0) prod = c.RecStr;
            const std::string desc =
                prod.empty() ? std::string(25, ' ') : StoredText(FieldAt(prod, 10, 25), 25);
            const std::string supp = prod.empty() ? std::string(ext ? 12 : 6, ' ') : suppNum(prod);
            const char* types[] = {"Not Specified", "Damaged", "Out of Date", "Sale or Return"};
            const std::string t = FieldAt(cred, 44, 1);
            // The digit is the index into types: '2' prints "Out of Date". Anything but a digit
            // falls to 0, "Not Specified", and 4 to 9 print blanks because the table ends at 3.
            const int k = t[0] >= '0' && t[0] <= '9' ? t[0] - '0' : 0;
            Run.Print(" Credit       " + desc + "    " + supp + "   " +
                      I(shared::ToInt(FieldAt(cred, 18, 3)), 6) + " " +
                      shared::PadRight(k <= 3 ? types[k] : "", 15));
        }
        SelectProductTag(3);
        if (credited || total > 0) Run.Print("OnePerPage");
    }
    NflFinish();
}

// Cost, GST and their sum for each contract customer, one line per day of the period. Every sale
// line is priced again for its day, and the day's amounts run up into customer and grand totals.
void LitreRep::NFLreport3() {
    if (!NflStart(true, 14, 9)) return;
    shared::Core& c = s_.core;
    // The difference between the two dates, which the day loop includes at both ends: the 1st to
    // the 7th gives 6 and prints seven lines.
    const int days = shared::DayNumber(s_.PeriodTo) - shared::DayNumber(s_.PeriodFrom);
    Run.Header(" 9 64  210 1310 25 9 36 9 47 9",
               " Cost of Product to Contract Customers " + Text1[0].Text() + " to " +
                   Text1[1].Text() + ".",
               "# 1 " + NflRoundText(), " Date       Docket No    Cost Ex     GST       Cost Inc ");
    xb::Table* db = c.DbHandle[1];
    xb::Table* lines = c.DbHandle[4];
    xb::d4tagSelect(db, c.TagHandle[25]);
    // Tag 18 is sought by customer and week without a product, so one pass over a week's lines
    // covers all products.
    xb::d4tagSelect(lines, c.TagHandle[18]);
    SelectProductTag(4);
    // The weekday and week of the From date are kept here because the day loop moves the core's
    // week on. Without this, later customers would be tested against the round of another day.
    const int roundDay = c.DayNo;
    const std::string firstWeek = c.TransWeek;
    double grandCost = 0, grandGst = 0;
    const auto amounts = [](double cost, double gst) {
        return M(cost, 9) + "  " + M(gst, 9) + "  " + M(cost + gst, 9);
    };
    for (int rc = xb::d4top(db); rc == 0 && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string cust = shared::ReadRecord(c, 1);
        if (NamedDrawer(cust)) break;
        if (FieldAt(cust, 274, 1) < "9") continue;
        s_.CustRec = cust;
        Label6.setCaption("  " + StoredText(FieldAt(cust, 6, 25), 25));
        if (Run.Events()) break;
        if (!NflCustomerOk(cust, roundDay, false, true)) continue;
        const std::string code = FieldAt(cust, 2, 4);
        // Printed at once, unlike in the direct billing report: a customer without sales still
        // gets a heading and a line for each day, with zero amounts and a blank docket.
        Run.Print("^b# 2Customer: Account#  " + StoredText(FieldAt(cust, 306, 8), 8) +
                  "   Our Code: " + code + "  " + StoredText(FieldAt(cust, 6, 25), 25));
        double custCost = 0, custGst = 0;
        for (int k = 0; k <= days; ++k) {
            const std::string day = shared::AddDays(s_.PeriodFrom, k);
            double cost = 0, gst = 0;
            std::string docket(10, ' ');
            // Moves the week to the one holding this day, so that the seek below starts at that
            // week's lines.
            shared::SetWeekOf(c, day);
            for (int lc = shared::SeekRecord(c, code + c.TransWeek, 4);
                 (lc == 0 || lc == 2) && !xb::d4eof(lines); lc = xb::d4skip(lines, 1)) {
                const std::string line = shared::ReadRecord(c, 4);
                const std::string week = FieldAt(line, 6, 8);
                if (FieldAt(line, 2, 4) != code || week > day) break;
                LoadPricing(s_, line, kSalesLine);
                bool first = true;
                for (int d = 1; d <= 7; ++d) {
                    const long q = shared::ToInt(FieldAt(line, 18 + 3 * (d - 1), 3));
                    if (q == 0 || shared::AddDays(week, d - 1) != day) continue;
                    // The price reaches CalcSaleLine through the shared state, not through a
                    // result, so GetPrice must run just before it for the same product and day.
                    GetPrice(s_, FieldAt(line, 14, 4), day, 3);
                    const std::string r = CalcSaleLine(s_, q);
                    // The calculated line comes back as text with fixed positions; GST is read at
                    // 17 and the cost before GST at 25.
                    gst += shared::FieldVal(r, 17);
                    cost += shared::FieldVal(r, 25);
                    if (first) docket = DocketNo(code, day, FieldAt(line, 47, 2));
                    first = false;
                }
            }
            custCost += cost;
            custGst += gst;
            Run.Print(" " + shared::YmdToDmy(day) + " " + StoredText(docket, 10) + "  " +
                      amounts(cost, gst));
        }
        grandCost += custCost;
        grandGst += custGst;
        Run.Print("# 1" + std::string(200, '-'));
        Run.Print(std::string(24, ' ') + amounts(custCost, custGst));
        Run.Print("");
    }
    // Puts back the week of the From date, which the day loop has overwritten.
    c.TransWeek = firstWeek;
    Run.Print("# 1" + std::string(130, '_'));
    // The 24 blanks stand for the date and docket columns, so the totals fall under the amounts.
    Run.Print(std::string(24, ' ') + amounts(grandCost, grandGst));
    NflFinish();
}

}  // namespace vezo
