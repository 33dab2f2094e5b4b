// The orders list's productions into report file 42: the standing orders of the chosen days
// and week per customer in round, code or name order, with the customer header, run-sheet
// notes, prices and totals, or the general order information. Reads customer (1), product (2),
// prdprice (3), corder (4), custdet (10), creditor (13) and discount (25).
#include "platform/forms/Constants.h"
#include "platform/xbase/Calls.h"
#include "shared/records/RecordFields.h"
#include "shared/records/StandingOrders.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportFile.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/State.h"
#include "vezo/customers/RunSheetNotes.h"
#include "vezo/deliveries/OrdList.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace cu = shared::schema::customer;
namespace co = shared::schema::corder;
namespace cr = shared::schema::creditor;
namespace pr = shared::schema::product;

namespace {

// These numbers must match the slots that Form_Load passes to OpenTable.
constexpr int kCustSlot = 1, kProdSlot = 2, kOrderSlot = 4, kDetSlot = 10, kCredSlot = 13;

std::string Text(const std::string& stored) {
    return shared::ReportText(stored);
}

// Whether the line gives no delivery on t outside a holiday: its temporary period holds t and
// it is marked away ("1") or stopped ("X") for that period.
bool TempAway(const std::string& order, const std::string& t) {
    // The dates are year-first text, so comparing them as strings puts them in date order. Both
    // ends belong to the period. A blank end date sorts before any real date, so a line without a
    // period is never away.
    const std::string from = shared::FieldAt(order, co::TEMPFROM);
    const std::string to = shared::FieldAt(order, co::TEMPTO);
    if (!(from <= t && t <= to)) return false;
    return shared::FieldAt(order, co::HOLIDAYMK) == "1" ||
           shared::FieldAt(order, co::ORDEROFF) == "X";
}

}  // namespace

bool OrdList::Selected(int d) const {
    // Days count from 1 and the boxes from 0: day 7 is wkday[6].
    return wkday[d - 1].Value() == forms::vbChecked;
}

// Turns the screen into a Run so that the walk works from fixed choices. It also sets PeriodFrom,
// PeriodTo and the report's font code, so it has to run before the heading lines are printed.
OrdList::Run OrdList::Prepare() {
    shared::Core& c = s_.core;
    Run r;
    for (int d = 1; d <= 7; ++d)
        if (Selected(d)) r.days.push_back(d);
    // The key day decides whose round numbers are filtered on. Day 3 alone gives 3; days 2 and 5
    // together, or no day at all, give 1.
    r.keyDay = r.days.size() == 1 ? r.days[0] : 1;
    // The result is a slot in TagHandle. "Order on" at list position 2 gives tag 3, the rounds of
    // day 3, but changes only the sort: the round filter in Walk still uses the key day.
    if (Option3.Value()) {
        r.tag = r.keyDay;
        // "Order on" with no day of the list chosen keeps the key day's rounds.
        if (Check1[5].Value() == forms::vbChecked && Combo4.ListIndex() >= 0)
            r.tag = 1 + Combo4.ListIndex();
    } else {
        r.tag = Option4.Value() ? 8 : 9;
    }
    const std::string start = c.WeekRec.WeekStartDate;
    const int week = Combo1.ListIndex();
    s_.PeriodFrom = week == 1   ? shared::AddDays(start, 7)
                    : week == 2 ? shared::AddDays(start, -7)
                                : start;
    // Next week and previous week both lie one week away, so either one flips the parity: 2
    // becomes 1, and anything else becomes 2.
    r.parity = week <= 0 ? c.WeekParity : (c.WeekParity == 2 ? 1 : 2);
    // With day 4 alone PeriodTo is PeriodFrom plus 3, the delivery date that PriceOrderLine prices
    // at. With several days it equals PeriodFrom; prices are not printed then.
    const int s = r.days.size() == 1 ? r.days[0] : r.days.empty() ? 0 : 1;
    s_.PeriodTo = shared::AddDays(s_.PeriodFrom, s - 1);
    // List position 0 is size 8 and position 2 is size 10. No selection is -1, which max turns
    // into 0 and so into size 8.
    env_.rep.FontCode = 8 + std::max(0, Combo2.ListIndex());
    r.spacing = 1 + std::max(0, Combo3.ListIndex());
    r.round = shared::ToInt(Text1[0].Text());
    // An empty suffix means no filter, so a missing or invalid letter becomes one blank instead.
    // That blank selects the customers without a suffix. Lower case sorts after "Z" and so also
    // ends up as the blank.
    if (suffixMode_ && Check1[4].Value() == forms::vbChecked && r.round > 0) {
        r.suffix = Text1[3].Text().substr(0, 1);
        if (r.suffix.empty() || r.suffix > "Z" || r.suffix < "A") r.suffix = " ";
    }
    // The filter can be on with no group chosen: Include then lets no product through, and Exclude
    // drops only products not found in the product table.
    if (!List1.Selected(0)) {
        r.groupsOn = true;
        r.exclude = Option6[1].Value();
        for (int i = 1; i < List1.ListCount(); ++i)
            if (List1.Selected(i)) r.groups.push_back(List1.List(i).substr(0, 4));
    }
    // A code box never left reads as left: empty is "0000".
    r.toCode = shared::PadCode(Text1[2].Text(), 4);
    return r;
}

std::string OrdList::RoundText(const Run& r) const {
    if (r.round == 0) return "# 5 All Rounds";
    return "# 5  For Round " + Text1[0].Text() + r.suffix;
}

// Checks and opens first, then prepares, prints the heading, walks the customers, closes the file
// and builds its index. The preliminary sales option leaves for FromPrelim before any of this.
void OrdList::Command1_Click() {
    if (Check3[1].Value() == forms::vbChecked) return FromPrelim();
    // DoEvents in Walk can deliver another click during a run. Without this test it would start a
    // second report inside the first.
    if (s_.Busy != 0) return;
    shared::Core& c = s_.core;
    // This comes before Busy and the hourglass are set, so a refused open has nothing to undo.
    if (shared::OpenReportFile(env_, 42) != 0) {
        MsgBox(shared::ReportBusyText(env_, "Report is being produced by another user!"));
        return;
    }
    setMousePointer(forms::vbHourglass);
    s_.Busy = 1;
    Label1[0].setVisible(true);
    Run r = Prepare();
    const bool general = Check3[2].Value() == forms::vbChecked;
    os::FileTable& files = c.Files;
    int count = 0;
    if (general) {
        // The general report has a fixed size 8, matching the " 8" that starts its first line,
        // whatever size was chosen on the screen.
        env_.rep.FontCode = 8;
        files.print(1, " 8 84  2 4  725 33 7 4110 5210 63 4 6814");
        files.print(1, " Orders General Report");
        files.print(1, RoundText(r));
        files.print(1, " Code Customer" + std::string(18, ' ') + " Type   Hol/Temp" +
                           std::string(14, ' ') + "Susp Telephone     ");
    } else {
        files.print(1, shared::IntPadLeft(std::to_string(env_.rep.FontCode), 2) +
                           " 80  825 33 6 39 6 45 6 51 6 57 6 63 6 69 6");
        files.print(1, " Standing Orders ");
        files.print(
            1, RoundText(r) + ".  For week beginning " + shared::YmdToDmy(s_.PeriodFrom) + ".");
        // The product part takes 7 + 7 + 18 = 32 characters. With several days, an unselected day
        // still takes six blanks, as in the lines of ListCustomer, so that names and quantities
        // stay in step.
        std::string head = std::string(7, ' ') + "Product" + std::string(18, ' ');
        if (r.days.size() == 1) {
            head += "   " + s_.DayName[static_cast<std::size_t>(r.days[0])];
        } else {
            for (int d = 1; d <= 7; ++d)
                head += Selected(d) ? "   " + s_.DayName[static_cast<std::size_t>(d)]
                                    : std::string(6, ' ');
        }
        files.print(1, head);
    }
    // Holiday data is read once per customer and used for all of that customer's order lines.
    // Suspended customers are left out of both reports.
    Walk(r, [&](const std::string& cust) {
        if (shared::FieldAt(cust, cu::SUSPENDED) == "1") return;
        const shared::OrderHoliday hol =
            shared::ReadOrderHoliday(c, kDetSlot, shared::FieldAt(cust, cu::CODE));
        if (general)
            GeneralLine(cust, hol, count);
        else
            ListCustomer(r, cust, hol);
    });
    if (general) {
        files.print(1, "# 1" + std::string(120, '_'));
        files.print(1, "# 5Number = " + std::string(" ") + std::to_string(count));
    }
    // The file is closed before the index is built from it. This part also runs after a stopped
    // walk, so a partial report can be displayed.
    files.close(1);
    shared::CreateRepIndex(env_);
    Label1[0].setVisible(false);
    // Walk leaves -1 here after a stop or after the To code. Without the reset the next production
    // would be refused.
    s_.Busy = 0;
    setMousePointer(forms::vbDefault);
    Command2.SetFocus();
}

void OrdList::Walk(const Run& r, const std::function<void(const std::string&)>& list) {
    shared::Core& c = s_.core;
    xb::Table* t = c.DbHandle[kCustSlot];
    xb::d4tagSelect(t, c.TagHandle[r.tag]);
    if (r.toCode == "0000") {
        xb::d4top(t);
    } else {
        const std::string from = shared::PadCode(Text1[1].Text(), 4);
        // A round tag is not sorted by customer code, so the From customer is first looked up by
        // code. The sought key is then the round and drop position in six characters, followed by
        // the code. An unknown code leaves the six characters blank.
        if (r.tag <= 7) {
            xb::d4tagSelect(t, c.TagHandle[8]);
            std::string block(6, ' ');
            if (xb::d4seek(t, from) == 0)
                block = shared::PadRight(
                    shared::FieldAt(shared::ReadRecord(c, kCustSlot), cu::ROUNDNO(r.keyDay)) +
                        shared::FieldAt(shared::ReadRecord(c, kCustSlot), cu::DROPPOS(r.keyDay)),
                    6);
            xb::d4tagSelect(t, c.TagHandle[r.tag]);
            xb::d4seek(t, block + from);
        } else {
            xb::d4seek(t, from);
        }
    }
    for (; !xb::d4eof(t); xb::d4skip(t, 1)) {
        const std::string cust = shared::ReadRecord(c, kCustSlot);
        const std::string code = shared::FieldAt(cust, cu::CODE);
        bool pass = true;
        if (r.round > 0 && shared::ToInt(shared::FieldAt(cust, cu::ROUNDNO(r.keyDay))) != r.round)
            pass = false;
        // The suffix is held in the creditor table under the customer's code. No record, or an
        // empty field, counts as a blank, so it passes when the filter is " " and fails when it is
        // "B".
        if (pass && !r.suffix.empty()) {
            std::string sfx = " ";
            if (shared::SeekRecord(c, code, kCredSlot) == 0)
                sfx = shared::PadRight(shared::FieldAt(c.RecStr, cr::RNDSUFFIX), 1);
            if (sfx != r.suffix) pass = false;
        }
        Label1[0].setCaption(shared::FieldAt(cust, cu::NAME));
        // Lets the caption repaint and an Exit click come through. Busy is tested straight
        // afterwards, so a stop takes effect before this customer is listed.
        DoEvents();
        if (s_.Busy == -1) break;
        // Set before the listing and tested after it, so the To customer is still printed. The end
        // is found by equality: in round or name order the walk ends at that customer's place in
        // the order, not at higher codes.
        if (code == r.toCode) s_.Busy = -1;
        if (pass) list(cust);
        if (s_.Busy == -1) break;
    }
}

void OrdList::ListCustomer(const Run& r, const std::string& cust, const shared::OrderHoliday& hol) {
    shared::Core& c = s_.core;
    os::FileTable& files = c.Files;
    const std::string code = shared::FieldAt(cust, cu::CODE);
    double total = 0;
    bool header = false;
    // A price needs one quantity and one date. With one selected day q1 is that day's quantity and
    // PeriodTo is its date.
    const bool prices = Check1[1].Value() == forms::vbChecked && r.days.size() == 1;
    xb::Table* o = c.DbHandle[kOrderSlot];
    // The seek uses the customer code alone and lands on the first of that customer's lines. The
    // loop runs until the code changes or the table ends, and continue still moves on to the next
    // line.
    for (int rc = xb::d4seek(o, code); rc == 0 && !xb::d4eof(o); xb::d4skip(o, 1)) {
        const std::string order = shared::ReadRecord(c, kOrderSlot);
        if (shared::FieldAt(order, co::CUSTCODE) != code) break;
        if (!shared::OrderTaken(order, r.parity)) continue;
        const std::string prodCode = shared::FieldAt(order, co::PRODCODE);
        // A blank record stands in when the product is missing, so its fields can still be read
        // and the description prints as blanks.
        std::string prod(pr::kWidth, ' ');
        if (shared::SeekRecord(c, prodCode, kProdSlot) == 0) prod = c.RecStr;
        const bool found = shared::FieldAt(prod, pr::CODE) == prodCode;
        if (r.groupsOn) {
            const std::string g = shared::FieldAt(prod, pr::GROUP);
            const bool in = std::find(r.groups.begin(), r.groups.end(), g) != r.groups.end();
            // With group "0010" chosen, Include keeps only products of "0010", while Exclude drops
            // them and also any product that was not found.
            if (r.exclude ? (!found || in) : !in) continue;
        }
        std::string line = std::string(7, ' ') + Text(shared::FieldAt(prod, pr::DESCRIPTN));
        bool any = false;
        long q1 = 0;
        for (int d = 1; d <= 7; ++d) {
            // With one selected day the other days take no space, so the quantity follows the
            // description directly. With several days each skipped day keeps its six characters.
            const std::string none = r.days.size() == 1 ? "" : std::string(6, ' ');
            if (!Selected(d)) {
                line += none;
                continue;
            }
            const std::string t = shared::AddDays(s_.PeriodFrom, d - 1);
            if (hol.Holds(t) || (!hol.Holds(t) && TempAway(order, t))) {
                line += none;
                continue;
            }
            const long q = shared::OrderQty(order, d, t, r.parity, false, hol);
            line += shared::IntPadLeft(std::to_string(q), 6);
            if (q > 0) any = true;
            q1 = q;
        }
        // Tested before the header is printed, so a customer with no line to show gets no header
        // either.
        if (!any && Check1[0].Value() != forms::vbChecked) continue;
        if (!header) {
            PrintCustHead(r, cust);
            header = true;
        }
        if (prices && q1 > 0) {
            const double v = PriceOrderLine(cust, prodCode, q1);
            total += v;
            line += std::string(6, ' ') + shared::FormatMoney(v, 6);
        }
        files.print(1, line);
    }
    // The total stays 0 unless prices are printed. The 38 blanks cover 32 for the product and 6
    // for the quantity, and "Total " fills the six blanks that stand before each line's price, so
    // the amounts line up.
    if (total != 0) files.print(1, std::string(38, ' ') + "Total " + shared::FormatMoney(total, 6));
}

void OrdList::PrintCustHead(const Run& r, const std::string& cust) {
    shared::Core& c = s_.core;
    os::FileTable& files = c.Files;
    for (int i = 0; i < r.spacing; ++i) files.print(1, "# 5 ");
    const std::string code = shared::FieldAt(cust, cu::CODE);
    // Filled only when the creditor record really has this code, then brought to full width, so
    // without a record its fields read as blanks.
    std::string cred;
    if (shared::SeekRecord(c, code, kCredSlot) == 0 && shared::FieldAt(c.RecStr, cr::CODE) == code)
        cred = c.RecStr;
    cred.resize(cr::kWidth, ' ');
    std::string s = "  " + shared::Trim(shared::FieldAt(cred, cr::SUPPCONTNO));
    if (Check3[6].Value() == forms::vbChecked) s = "  Contract # " + s;
    files.print(1, "# 5 " + code + Text(s) + "  " + Text(shared::FieldAt(cust, cu::NAME)) + "  " +
                       Text(shared::FieldAt(cust, cu::PHONE)) + "   " +
                       Text(shared::FieldAt(cust, cu::COMMENT)));
    std::string a = shared::FieldAt(cust, cu::DELIVADDR(1)) + "  " +
                    shared::FieldAt(cust, cu::DELIVADDR(2)) + "  " +
                    shared::FieldAt(cust, cu::DELIVADDR(3));
    if (Check3[4].Value() == forms::vbChecked) a += " Map Ref " + shared::FieldAt(cred, cr::MAPREF);
    if (Check1[2].Value() == forms::vbChecked)
        a += "  ($" + shared::Trim(shared::FieldAt(cust, cu::BALANCE)) + ")";
    files.print(1, "# 5" + Text(a));
    if (Check3[0].Value() == forms::vbChecked)
        for (const std::string& n : cust::RunSheetNotes(c.DataDir, code)) files.print(1, Text(n));
}

// The pricing steps hand their results on through the shared state, so their order must be kept.
// CalcSaleLine returns three amounts of eight characters each, at columns 1, 9 and 17. The first
// less the second plus the third is the line's value: 10.00, 1.00 and 0.90 give 9.90.
double OrdList::PriceOrderLine(const std::string& cust, const std::string& prod, long q) {
    s_.CustRec = cust;
    LoadPricing(s_, cust, kCustomerRec);
    GetDiscount(s_, prod);
    GetPrice(s_, prod, s_.PeriodTo, kPriceSlot);
    const std::string v = CalcSaleLine(s_, q);
    return shared::NumVal(shared::FieldAt(v, 1, 8)) - shared::NumVal(shared::FieldAt(v, 9, 8)) +
           shared::NumVal(shared::FieldAt(v, 17, 8));
}

// Reads only the customer's first order line and takes the week code, period and suspension mark
// from it. A customer without an order line is neither printed nor counted.
void OrdList::GeneralLine(const std::string& cust, const shared::OrderHoliday& hol, int& count) {
    shared::Core& c = s_.core;
    const std::string code = shared::FieldAt(cust, cu::CODE);
    xb::Table* o = c.DbHandle[kOrderSlot];
    if (xb::d4seek(o, code) != 0 || xb::d4eof(o)) return;
    const std::string order = shared::ReadRecord(c, kOrderSlot);
    if (shared::FieldAt(order, co::CUSTCODE) != code) return;
    std::string line = " " + code + " " + Text(shared::FieldAt(cust, cu::NAME));
    // Every choice in this line has a blank version of equal width, so the telephone number stays
    // in its column.
    line += shared::OrderWeekCode(order) != 3 ? " By Week " : std::string(9, ' ');
    const std::string from = shared::FieldAt(order, co::TEMPFROM);
    if (!shared::Trim(from).empty())
        line += shared::YmdToDmy(from) + " " + shared::YmdToDmy(shared::FieldAt(order, co::TEMPTO));
    else
        line += std::string(21, ' ');
    line += std::string(" ") + (shared::FieldAt(order, co::ORDEROFF) == "1" ? "SUS  " : "     ") +
            Text(shared::FieldAt(cust, cu::PHONE));
    c.Files.print(1, line);
    // The 6 + 7 + 27 = 40 characters put the holiday dates under "Hol/Temp", which also starts
    // after 40 characters in the heading. This extra line does not add to the count.
    if (hol.On)
        c.Files.print(1, std::string(6, ' ') + "Holiday" + std::string(27, ' ') +
                             shared::YmdToDmy(hol.From) + " " + shared::YmdToDmy(hol.To));
    ++count;
}

}  // namespace vezo
