// The customer list's balance kinds: the trial balance (the stored balance over the nine weekly
// buckets, with an extra-information line) and the aged balances by calendar month, computed by
// GetAgedBal from invprod, credit, adjust, cpayment and payinv (and the balance brought forward
// through weekend) as the customer list opened them; writes no table.
#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/CustListKinds.h"
#include "vezo/core/State.h"
#include "vezo/products/PeriodFigs.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using shared::FieldAt;
using shared::FieldVal;
using shared::FormatMoney;
namespace cu = shared::schema::customer;
namespace cr = shared::schema::creditor;
namespace ip = shared::schema::invprod;
namespace cd = shared::schema::credit;
namespace ad = shared::schema::adjust;
namespace cp = shared::schema::cpayment;
namespace pi = shared::schema::payinv;

// Formats the trial balance and the aged balances of the customer list, and works out the aged
// amounts. For the trial balance the nine stored buckets are printed as they are; for the aged one
// GetAgedBal first fills four monthly amounts, which AgedBalanceLine then prints. Both line
// builders add into a totals array that the caller keeps from customer to customer and must start
// at zero, and the count builders print it at the end. GetAgedBal works on CustRec and changes the
// period dates in the shared state.
KindHeader TrialBalanceHeader(bool showAgeDate, const std::string& weekEndDate) {
    std::string h2 = " Code Name" + std::string(22, ' ') + " Current";
    for (int r = 1; r <= 8; ++r) {
        if (showAgeDate) {
            // Each date is a week further back and takes nine characters, as the week titles do:
            // from 20240331 the first is 20240324, shown as 24-03-24.
            const std::string d = shared::AddDays(weekEndDate, -7 * r);
            h2 += " " + d.substr(6, 2) + "-" + d.substr(4, 2) + "-" + d.substr(2, 2);
        } else {
            h2 += "   Week " + std::to_string(r);
        }
    }
    return {7, " Trial Balance", h2 + "  Balance",
            " 7124  2 4  725 32 9 41 9 50 9 59 9 68 9 77 9 86 9 95 9104 911310"};
}

KindHeader AgedBalanceHeader() {
    return {
        8, " Aged Balances",
        " Code Name" + std::string(22, ' ') + "  Current    30 Day    60 Day   90+ Day   Balance",
        " 8 90  2 4  725 3310 4310 5310 6310 7310"};
}

// Slot 0 of the totals is unused; slots 1 to 9 match the buckets. The last column is the stored
// balance, not a sum of the buckets.
std::string TrialBalanceLine(const std::string& rec, std::array<double, 10>& totals) {
    std::string line =
        " " + FieldAt(rec, cu::CODE) + " " + FieldAt(rec, cu::NAME).substr(0, 20) + "     ";
    for (int k = 1; k <= 9; ++k) {
        const double v = shared::NumVal(FieldAt(rec, cu::AGEDBAL(k)));
        line += FormatMoney(v, 9);
        totals[static_cast<std::size_t>(k)] += v;
    }
    return line + FieldAt(rec, cu::BALANCE);
}

// Fields are cut out of credOrBlanks without a test, so a customer without a credit record needs a
// blank one. The terms code counts weeks: 2 is shown as 14 days.
std::string TrialBalanceExtra(const std::string& rec, const std::string& credOrBlanks) {
    return "# 5Tel " + FieldAt(rec, cu::PHONE) + " / " + FieldAt(rec, cu::CONTACT) + "Cred Lim $" +
           FieldAt(credOrBlanks, cr::CREDLIMIT) + " Terms " + " " +
           std::to_string(shared::ToInt(FieldAt(credOrBlanks, cr::TERMSCODE)) * 7) +
           " days  Address " + shared::RTrim(FieldAt(rec, cu::DELIVADDR(1))) + " " +
           shared::RTrim(FieldAt(rec, cu::DELIVADDR(2)));
}

// The last figure is the sum of the nine bucket totals, not of the stored balances on the rows.
std::string TrialBalanceCount(const std::string& countText, const std::array<double, 10>& totals) {
    std::string line = countText;
    double sum = 0;
    for (int k = 1; k <= 9; ++k) {
        line += FormatMoney(totals[static_cast<std::size_t>(k)], 9);
        sum += totals[static_cast<std::size_t>(k)];
    }
    return line + FormatMoney(sum, 10);
}

// Uses slots 1 to 4 of the amounts, from the current month to the oldest, and keeps the running
// sum of the rows in totals[5].
std::string AgedBalanceLine(const std::string& rec, const std::array<double, 6>& amounts,
                            std::array<double, 10>& totals) {
    std::string line = " " + FieldAt(rec, cu::CODE) + " " + FieldAt(rec, cu::NAME) + " ";
    double sum = 0;
    for (std::size_t k = 1; k <= 4; ++k) {
        line += FormatMoney(amounts[k], 10);
        totals[k] += amounts[k];
        sum += amounts[k];
    }
    totals[5] += sum;
    return line + FormatMoney(sum, 10);
}

// The fifth figure is the sum that AgedBalanceLine gathered, so it agrees with the rows above it.
std::string AgedBalanceCount(const std::string& countText, const std::array<double, 10>& totals) {
    std::string line = countText + " ";
    for (std::size_t k = 1; k <= 5; ++k) line += FormatMoney(totals[k], 10);
    return line;
}

namespace {

// The movements of the customer's account from..to (yyyymmdd; a blank from starts with the
// first transaction): sales priced day by day, less credits priced on their delivery dates, plus
// adjustments.
double Movements(State& s, const std::string& code, const std::string& from,
                 const std::string& to) {
    shared::Core& c = s.core;
    const bool blank = shared::Trim(from).empty();
    double sum = 0;
    const auto priced = [](const std::string& r) {
        return FieldVal(r, 1) - FieldVal(r, 9) + FieldVal(r, 17);
    };
    std::string week = from;
    // Sales records are dated on their week's first day, so the first days of a month may sit in a
    // record dated in the month before. A blank start stays blank and sorts ahead of every date.
    if (!blank) {
        shared::SetWeekOf(c, from);
        week = c.TransWeek;
    }
    xb::Table* lines = c.DbHandle[4];
    for (int rc = shared::SeekRecord(c, code + week, 4); (rc == 0 || rc == 2) && !xb::d4eof(lines);
         rc = xb::d4skip(lines, 1)) {
        const std::string line = shared::ReadRecord(c, 4);
        const std::string start = FieldAt(line, ip::DATE);
        if (FieldAt(line, ip::CUSTCODE) != code || start > to) break;
        // The terms are loaded once for the record and the price for each day, both before
        // CalcSaleLine, which is given only the quantity.
        LoadPricing(s, line, kSalesLine);
        for (int d = 1; d <= 7; ++d) {
            const long q = shared::ToInt(FieldAt(line, ip::QTY(d)));
            if (q == 0) continue;
            const std::string day = shared::AddDays(start, d - 1);
            if (day < from || day > to) continue;
            GetPrice(s, FieldAt(line, ip::PRODCODE), day, 3);
            sum += priced(CalcSaleLine(s, q));
        }
    }
    xb::Table* credits = c.DbHandle[8];
    for (int rc = shared::SeekRecord(c, code + from, 8);
         (rc == 0 || rc == 2) && !xb::d4eof(credits); rc = xb::d4skip(credits, 1)) {
        const std::string cred = shared::ReadRecord(c, 8);
        // The credit's own date decides which month it falls in, even though its price follows the
        // delivery date.
        if (FieldAt(cred, cd::CODE) != code || FieldAt(cred, cd::DATE) > to) break;
        LoadPricing(s, cred, kCreditLine);
        GetPrice(s, FieldAt(cred, cd::PRODCODE), FieldAt(cred, cd::DELIVDATE), 3);
        sum -= priced(CalcSaleLine(s, shared::ToInt(FieldAt(cred, cd::QTY))));
    }
    xb::Table* adjs = c.DbHandle[9];
    for (int rc = shared::SeekRecord(c, code + from, 9); (rc == 0 || rc == 2) && !xb::d4eof(adjs);
         rc = xb::d4skip(adjs, 1)) {
        const std::string adj = shared::ReadRecord(c, 9);
        if (FieldAt(adj, ad::CUSTCODE) != code || FieldAt(adj, ad::DATE) > to) break;
        sum += shared::NumVal(FieldAt(adj, ad::ADJTOTAL));
    }
    return sum;
}

// Negative amounts carried toward the current month: 90+ into 60, 60 into 30, 30 into current.
void CarryNegatives(std::array<double, 6>& a) {
    // Runs from the oldest down so that one negative can pass through several months: 100, 50, 20,
    // -90 becomes 80, 0, 0, 0. The current month may end up negative.
    for (std::size_t k = 4; k >= 2; --k) {
        if (a[k] < 0) {
            a[k - 1] += a[k];
            a[k] = 0;
        }
    }
}

}  // namespace

void GetAgedBal(State& s, int count, const AgedBalOptions& o, AgedBal& a) {
    shared::Core& c = s.core;
    // The months are worked out for the first customer only and stay in a, so the caller must pass
    // the same object for the whole list and begin with count 1.
    if (count == 1) {
        const std::string date = shared::Trim(o.ReportDate).empty() ? s.Today : o.ReportDate;
        int year = shared::ToInt(date.substr(0, 4));
        int month = shared::ToInt(date.substr(4, 2));
        // Five months back from the report date, passing the turn of the year: 20240215 gives
        // 202402, 202401, 202312, 202311 and 202310.
        for (std::size_t k = 1; k <= 5; ++k) {
            a.AgeMonth[k] = std::to_string(year) + shared::IntZeroPad(std::to_string(month), 2);
            if (--month == 0) {
                month = 12;
                --year;
            }
        }
    }
    const std::string code = FieldAt(s.CustRec, cu::CODE);
    auto& amt = a.AgeAmount;
    amt.fill(0);
    // Day 31 works for short months too, since dates are compared as text: 20240231 lies after the
    // last day of February and before 20240301.
    for (std::size_t k = 1; k <= 3; ++k)
        amt[k] = Movements(s, code, a.AgeMonth[k] + "01", a.AgeMonth[k] + "31");
    // With a blank start the oldest amount takes in the whole history. With a balance brought
    // forward, that balance stands for what came before the fifth month, and only movements from
    // then on are added.
    std::string from = std::string(8, ' ');
    if (o.BroughtFwd) {
        from = a.AgeMonth[5] + "01";
        // GetPeriodFigs takes the period start from the shared state, so it has to be set first.
        s.PeriodFrom = from;
        GetPeriodFigs(s);
        amt[4] = s.Figs.BalFwd;
    }
    amt[4] += Movements(s, code, from, a.AgeMonth[4] + "31");

    s.PeriodTo = a.AgeMonth[1] + "31";
    // Day 32 makes the "less than" test below include the 31st.
    const std::string end4 = a.AgeMonth[4] + "32";
    double unallocated = 0;
    xb::Table* pays = c.DbHandle[6];
    for (int rc = shared::SeekRecord(c, code + from, 6); (rc == 0 || rc == 2) && !xb::d4eof(pays);
         rc = xb::d4skip(pays, 1)) {
        const std::string pay = shared::ReadRecord(c, 6);
        if (FieldAt(pay, cp::CUSTCODE) != code || FieldAt(pay, cp::DATE) > s.PeriodTo) break;
        const double amount = shared::NumVal(FieldAt(pay, cp::PAYAMOUNT));
        // Allocations are ignored here: the whole payment goes against the oldest amount first.
        if (o.OldestFirst) {
            unallocated += amount;
            continue;
        }
        double rest = amount;
        const std::string num = FieldAt(pay, cp::PAYNUM);
        xb::Table* allocs = c.DbHandle[5];
        // Needs payinv in payment number order; a payment without allocations gives no exact match
        // and stays wholly unallocated.
        for (int ra = shared::SeekRecord(c, num, 5); ra == 0 && !xb::d4eof(allocs);
             ra = xb::d4skip(allocs, 1)) {
            const std::string alloc = shared::ReadRecord(c, 5);
            if (FieldAt(alloc, pi::PAYNUM) != num) break;
            const double paid = shared::NumVal(FieldAt(alloc, pi::PAIDAMOUNT));
            const std::string month = FieldAt(alloc, pi::DATE).substr(0, 6);
            if (FieldAt(alloc, pi::DATE) < end4)
                amt[4] -= paid;
            else if (month == a.AgeMonth[3])
                amt[3] -= paid;
            else if (month == a.AgeMonth[2])
                amt[2] -= paid;
            else if (month == a.AgeMonth[1])
                amt[1] -= paid;
            // Of a payment of 500 with 300 allocated, 300 comes off the invoice's month and 200
            // joins the unallocated sum.
            rest -= paid;
        }
        unallocated += rest;
    }
    // Money without an invoice pays the oldest debt first; what exceeds it makes this amount
    // negative and is carried to newer months below.
    amt[4] -= unallocated;
    // Cents only: a difference of floating-point noise must not move between months.
    for (std::size_t k = 1; k <= 4; ++k) amt[k] = shared::RoundCents(amt[k]);
    CarryNegatives(amt);
    // A credit left in the current month is set against older debt: 70 in the oldest and -30 in
    // the current month become 40 and 0. The second carry brings any excess back, so the current
    // month stays negative only when the account as a whole is in credit.
    if (amt[1] < 0) {
        amt[4] += amt[1];
        amt[1] = 0;
        CarryNegatives(amt);
    }
}

}  // namespace vezo
