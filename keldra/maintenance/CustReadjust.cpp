// The customer balance readjustment over the transaction tables.
#include "keldra/maintenance/CustReadjust.h"

#include <cmath>

#include "keldra/config/BalanceAt.h"
#include "keldra/config/Pricing.h"
#include "keldra/config/Records.h"
#include "keldra/config/State.h"
#include "keldra/config/SupervisorPostings.h"
#include "platform/xbase/Calls.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/RecordWalk.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace keldra {

namespace {

namespace cu = shared::schema::customer;
namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;
namespace ad = shared::schema::adjust;
namespace cp = shared::schema::cpayment;
namespace pi = shared::schema::payinv;
namespace we = shared::schema::weekend;

using shared::FieldAt;
using shared::FieldVal;

// Recomputes a customer's balance and its nine aged amounts from the transaction tables and writes
// them into the customer record. Bucket 1 is the current week and bucket 9 takes in what is older
// than the eighth. Adjust, or AdjustBalC for a contra account, fills the shared buckets b_ with
// sales, credits and adjustments by date window, then takes payments off through their
// allocations. Store sets negative buckets off against the others and writes the record, and
// Adjust ends by renewing the paid marks. OpenCustFiles must have opened the tables first, and
// each method that switches a tag puts it back for the next customer.
constexpr int kPayInvSlot = 10, kWeekendSlot = 12;
constexpr int kPaynumTagSlot = 20, kWeekendTagSlot = 22, kPayDateTagSlot = 25;
// Blanks sort before digits, so a key of code and blanks starts at the customer's oldest record.
const std::string kBlankDate(8, ' ');

// A customer's records of slot dated from from (the key) up to, not including, to.
template <class Each>
void WalkWindow(shared::Core& core, int slot, int codeCol, const std::string& code, int dateCol,
                const std::string& from, const std::string& to, Each each) {
    // Dates are compared as year-first text, so the order of the characters is the order of the
    // days. The walk stops at the first record outside the window, which needs the table in code
    // and date order.
    shared::WalkFrom(
        core, slot, code + from,
        [&](const std::string& r) { return FieldAt(r, codeCol, 4) == code && FieldAt(r, dateCol, 8) < to; },
        each);
}

// A negative x carried into bucket j: it takes x; what is still negative goes on.
void Carry(Buckets& b, int j, double& x) {
    // With 30 in the bucket and x at -50, the bucket ends at 0 and x at -20 for the next one. With
    // 60 in it, the bucket keeps 10 and x becomes 0, which ends the carrying.
    b[static_cast<std::size_t>(j)] += x;
    if (b[static_cast<std::size_t>(j)] < 0) {
        x = b[static_cast<std::size_t>(j)];
        b[static_cast<std::size_t>(j)] = 0;
    } else {
        x = 0;
    }
}

// Bucket i loses amount; a bucket gone negative pays the following weeks of its month (a fifth
// week only when it starts in the same month), the rest the week before.
void Spill(Buckets& b, double& remaining, const AgeingWeeks& w, int i, double amount) {
    // Lower numbers are newer weeks. Taking 50 from bucket 3 holding 10, with 30 in bucket 2 and 5
    // in bucket 1, leaves -40 to carry: bucket 2 brings it to -10, bucket 1 to -5, and bucket 4
    // takes that -5.
    auto at = [&](int k) -> double& { return b[static_cast<std::size_t>(k)]; };
    at(i) -= amount;
    // The whole amount counts as allocated, whichever buckets end up bearing it.
    remaining -= amount;
    if (at(i) >= 0) return;
    double x = at(i);
    at(i) = 0;
    for (int j = i - 1; j >= i - 3 && j >= 1 && x < 0; --j) Carry(b, j, x);
    if (x < 0 && i >= 5 &&
        w.S[static_cast<std::size_t>(i - 4)].substr(4, 2) == w.S[static_cast<std::size_t>(i - 3)].substr(4, 2))
        Carry(b, i - 4, x);
    // This last bucket may go negative; SetOffBuckets clears that up later. Callers pass i up to
    // 8, so i + 1 stays within the nine.
    if (x < 0) at(i + 1) += x;
}

// The supervisor's pricing as the unpaid lists take it: a line's or a credit's own terms.
class ListPricing : public shared::LinePricing {
  public:
    explicit ListPricing(Pricing& p) : p_(p) {}
    void LoadLineTerms(std::string_view line) override { p_.LoadLineTerms(line); }
    void ClearLineTerms() override { p_.ClearLineTerms(); }
    void LoadCreditTerms(std::string_view credit) override { LoadPricing(p_, credit, kCreditLine); }
    shared::SaleAmounts PriceDay(std::string_view prodCode, std::string_view ymd, long qty) override {
        return p_.PriceDay(prodCode, ymd, qty);
    }

  private:
    Pricing& p_;
};

}  // namespace

// Week 1 is the week given and each higher number lies seven days further back, so week 3 starts
// 14 days before weekStart and week 9 starts 56 days before it. Element 0 is not used.
AgeingWeeks AgeingWeeksOf(const std::string& weekStart, const std::string& weekEnd) {
    AgeingWeeks w;
    for (int k = 1; k <= 9; ++k) {
        w.S[static_cast<std::size_t>(k)] = shared::AddDays(weekStart, -7 * (k - 1));
        w.E[static_cast<std::size_t>(k)] = shared::AddDays(weekEnd, -7 * (k - 1));
    }
    return w;
}

void MatchByWeek(Buckets& b, double& remaining, const std::string& weekPaid, const AgeingWeeks& w,
                 double amount) {
    // The search runs from the oldest week, so the first end not before weekPaid marks the week
    // that holds it. A date older than week 9 also lands in bucket 9. A date after the end of week
    // 1 matches nothing, and the amount stays in remaining for the caller to deal with.
    for (int k = 9; k >= 1; --k) {
        if (w.E[static_cast<std::size_t>(k)] < weekPaid) continue;
        b[static_cast<std::size_t>(k)] -= amount;
        remaining -= amount;
        return;
    }
}

void MatchByMonth(Buckets& b, double& remaining, const std::string& transWeek, const AgeingWeeks& w,
                  double amount) {
    // The match is on the exact start of a week, so transWeek must itself be a week start from the
    // same calendar as w.
    for (int i = 1; i <= 8; ++i) {
        if (w.S[static_cast<std::size_t>(i)] == transWeek) {
            Spill(b, remaining, w, i, amount);
            return;
        }
    }
    // Week 9 and whatever is older share the last bucket, with no spilling. A week newer than week
    // 1 leaves remaining as it was.
    if (!(transWeek > w.S[9])) {
        b[9] -= amount;
        remaining -= amount;
    }
}

// Moves negative amounts onto other buckets without changing the sum of the nine. Weekly example:
// -50 in bucket 1, 40 in bucket 8 and 20 in bucket 9 first give -30 in bucket 9, which then brings
// bucket 8 down to 10 and leaves the other two at 0.
void SetOffBuckets(Buckets& b, bool monthly) {
    auto onto = [&](int from, int to) {
        if (b[static_cast<std::size_t>(from)] < 0) {
            b[static_cast<std::size_t>(to)] += b[static_cast<std::size_t>(from)];
            b[static_cast<std::size_t>(from)] = 0;
        }
    };
    auto toNewer = [&] {
        // The order from old to new matters: a shortfall passed to the next bucket is met again on
        // the following step and can travel as far as bucket 1.
        for (int k = 9; k >= 2; --k) onto(k, k - 1);
    };
    onto(1, 9);
    // For a monthly customer a negative bucket is first offered to older weeks, and only what is
    // left at bucket 9 comes back towards the newer ones.
    if (monthly)
        for (int k = 1; k <= 8; ++k) onto(k, k + 1);
    toNewer();
    // Credit that reached bucket 1 may have passed older buckets by: -30 in bucket 5 with 10 in
    // bucket 1 and 20 in bucket 9 arrives as -20. The second round sets it against bucket 9. When
    // the whole account is in credit, the negative sum ends in bucket 1.
    if (b[1] < 0) {
        onto(1, 9);
        toNewer();
    }
}

std::string CheckListHeading() { return "  Customer" + std::string(23, ' ') + "Original    Current"; }

// The first figure is the balance stored in custRec, so the record must be passed as it was before
// the new total is put in.
std::string CheckListLine(const std::string& custRec, double total) {
    return FieldAt(custRec, 1, 5) + " " + FieldAt(custRec, cu::NAME) + " " +
           FieldAt(custRec, cu::BALANCE) + FormatMoney(total, 11);
}

CustReadjust::CustReadjust(State& st, Pricing& p, std::function<void(const std::string&)> listLine,
                           std::function<void(const std::string&)> tooLarge)
    : st_(st), p_(p), core_(st.core()), listLine_(std::move(listLine)), tooLarge_(std::move(tooLarge)) {}

void CustReadjust::Adjustments(const std::string& code, int k, const std::string& from,
                               const std::string& to) {
    WalkWindow(core_, kAdjustSlot, ad::CUSTCODE.col, code, ad::DATE.col, from, to,
               [&](const std::string& r) { b_[static_cast<std::size_t>(k)] += FieldVal(r, ad::ADJTOTAL.col); });
}

void CustReadjust::SalesCreditsAdjustments(const std::string& code, int k, const std::string& from,
                                           const std::string& to) {
    double& bucket = b_[static_cast<std::size_t>(k)];
    // The result of CalcSaleLine is text with amounts at columns 1, 9 and 17; the middle one is
    // taken off and the other two are added.
    auto value = [](const std::string& v) { return FieldVal(v, 1) - FieldVal(v, 9) + FieldVal(v, 17); };
    // Each day of a line counts in the window its own date falls in.
    WalkWindow(core_, kSalesSlot, ip::CUSTCODE.col, code, ip::DATE.col, from, to, [&](const std::string& line) {
        LoadPricing(p_, line, kSalesLine);
        // A line holds one week: its date is the first day and quantity d belongs to the day d - 1
        // later, so the fourth quantity is priced three days after the line's date.
        const std::string weekStart = FieldAt(line, ip::DATE);
        const std::string prod = FieldAt(line, ip::PRODCODE);
        for (int d = 1; d <= 7; ++d) {
            const long qty = shared::ToInt(FieldAt(line, ip::QTY(d)));
            if (qty == 0) continue;
            const std::string day = shared::AddDays(weekStart, d - 1);
            if (!(day < to)) continue;
            GetPrice(p_, prod, day, kPriceSlot);
            bucket += value(CalcSaleLine(p_, qty));
        }
    });
    // A credit is valued at the prices of the delivery it refers to.
    WalkWindow(core_, kCreditSlot, cr::CODE.col, code, cr::DATE.col, from, to, [&](const std::string& line) {
        LoadPricing(p_, line, kCreditLine);
        GetPrice(p_, FieldAt(line, cr::PRODCODE), FieldAt(line, cr::DELIVDATE), kPriceSlot);
        bucket -= value(CalcSaleLine(p_, shared::ToInt(FieldAt(line, cr::QTY))));
    });
    Adjustments(code, k, from, to);
}

// Takes the payment's allocations off the buckets and returns what they did not cover. A payment
// of 100 with allocations of 60 and 30 that find their buckets returns 10. The payinv table must
// have its PAYNUM tag selected, since the walk stops at the first other payment number.
double CustReadjust::Allocate(const std::string& payment, bool monthly) {
    double remaining = FieldVal(payment, cp::PAYAMOUNT.col);
    const std::string paynum = FieldAt(payment, cp::PAYNUM);
    shared::WalkFrom(
        core_, kPayInvSlot, paynum, [&](const std::string& r) { return FieldAt(r, pi::PAYNUM) == paynum; },
        [&](const std::string& r) {
            const std::string weekPaid = FieldAt(r, pi::DATE);
            const double amount = FieldVal(r, pi::PAIDAMOUNT.col);
            if (!monthly) {
                MatchByWeek(b_, remaining, weekPaid, w_, amount);
                return;
            }
            // The week that holds the 7th starts between the 1st and the 7th, so it is the first
            // week to start in that month. The allocation is charged there and Spill carries any
            // excess into the month's later weeks.
            shared::SetWeekOf(core_, weekPaid.substr(0, 6) + "07");
            MatchByMonth(b_, remaining, core_.TransWeek, w_, amount);
        });
    return remaining;
}

void CustReadjust::Adjust(const std::string& custRec, long recNo, bool fromClosing) {
    w_ = AgeingWeeksOf(core_.WeekRec.WeekStartDate, core_.WeekRec.WeekEndDate);
    b_ = {};
    const std::string code = FieldAt(custRec, cu::CODE);
    // Three things together make a customer monthly: the setting is on, the customer is not marked
    // as daily cash, and the invoice period is 4.
    const bool monthly = st_.Config.Config3.UnpaidMonthly() == "1" &&
                         FieldAt(custRec, cu::CASHDAILY) != "1" && FieldAt(custRec, cu::INVPERIOD) == "4";
    std::string from9 = kBlankDate;
    for (int k = 1; k <= 9; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        std::string from = k == 9 ? kBlankDate : w_.S[i];
        // The windows join without overlap: bucket 2 runs from S[2] up to S[1], bucket 1 has no
        // real upper limit because 9999 sorts after the dates, and bucket 9 takes everything
        // before S[8].
        const std::string to = k == 1 ? "9999" : k == 9 ? w_.S[8] : w_.S[i - 1];
        if (k == 9 && fromClosing) {
            // The closing at the end of the week before the eighth newest, when there is one.
            const std::string closed = shared::AddDays(w_.S[8], -1);
            shared::SelectTagOn(core_, kWeekendSlot, kWeekendTagSlot);
            // The key must match in full. A closing found on that day makes from equal to S[8], so
            // bucket 9 has no transactions of its own left to count and the stored balance stands
            // for them.
            if (SeekRecord(st_, code + closed, kWeekendSlot) == 0 &&
                FieldAt(core_.RecStr, we::CUSTCODE) == code) {
                b_[9] += FieldVal(core_.RecStr, we::BALANCEFWD.col);
                from = shared::AddDays(FieldAt(core_.RecStr, we::WEDATE), 1);
            }
            // The payment walk below starts from the same date, because older payments are already
            // contained in the closing balance.
            from9 = from;
        }
        SalesCreditsAdjustments(code, k, from, to);
    }
    // Every payment from the first counted date on, by its allocations.
    shared::WalkFrom(
        core_, kPaymentSlot, code + from9,
        [&](const std::string& r) { return FieldAt(r, cp::CUSTCODE) == code; },
        [&](const std::string& r) {
            const double remaining = Allocate(r, monthly);
            // Money not matched to a week counts against the oldest debt.
            if (remaining != 0) b_[9] -= remaining;
        });
    Store(custRec, recNo, monthly);
    PaidMarks(custRec);
}

void CustReadjust::PaidMarks(const std::string& custRec) {
    const std::string code = FieldAt(custRec, cu::CODE);
    const int mode = shared::UnpaidModeOf(custRec, st_.Config.Config3.UnpaidMonthly() == "1");
    // Each week of the customer's lines once; a month once for a customer listed by months.
    std::vector<std::string> weeks;
    shared::SelectTagOn(core_, kSalesSlot, kCcodeTagSlot);
    shared::WalkFrom(
        core_, kSalesSlot, code, [&](const std::string& l) { return FieldAt(l, ip::CUSTCODE) == code; },
        [&](const std::string& l) {
            const std::string ws = FieldAt(l, ip::DATE);
            // The walk gives the lines in date order, so comparing with the last week kept is
            // enough to drop repeats. Mode 3 compares only year and month, which keeps the first
            // week found in each month.
            const std::size_t n = mode == 3 ? 6 : 8;
            if (weeks.empty() || weeks.back().compare(0, n, ws, 0, n) != 0) weeks.push_back(ws);
        });
    if (weeks.empty()) return;
    const shared::PayInvSlots slots{.lines = kSalesSlot,
                                    .linesCodeTag = kCcodeTagSlot,
                                    .credit = kCreditSlot,
                                    .adjust = kAdjustSlot,
                                    .payInv = kPayInvSlot};
    ListPricing pricing(p_);
    // The marks are set with payinv in date order. The weeks were gathered beforehand because the
    // marking is handed the same sales table that the walk was using.
    shared::SelectTagOn(core_, kPayInvSlot, kPayDateTagSlot);
    for (const std::string& week : weeks)
        shared::SetPaidMarks(core_, pricing, slots, custRec, week, mode, st_.ClosedDate);
    // Allocate seeks by payment number, so the next customer's run depends on this tag being back.
    shared::SelectTagOn(core_, kPayInvSlot, kPaynumTagSlot);
    shared::SelectTagOn(core_, kSalesSlot, kCcodeTagSlot);
}

// Works out the balance of a contra account: the sales lines come from the INVCON order and are
// picked by contra number, not by customer code, while adjustments and payments are the account's
// own. The weeks and windows are those of Adjust, but bucket 9 starts from the first record and
// not from a closing.
void CustReadjust::AdjustBalC(const std::string& custRec, long recNo, int contraNo) {
    w_ = AgeingWeeksOf(core_.WeekRec.WeekStartDate, core_.WeekRec.WeekEndDate);
    b_ = {};
    const std::string code = FieldAt(custRec, cu::CODE);
    const bool chargeBack = st_.Config.Config3.ChargeBackOn() == "1";
    shared::SelectTagOn(core_, kSalesSlot, kInvconTagSlot);
    for (int k = 1; k <= 9; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        double& bucket = b_[i];
        const std::string from = k == 9 ? kBlankDate : w_.S[i];
        const std::string to = k == 1 ? "9999" : k == 9 ? w_.S[8] : w_.S[i - 1];
        p_.PeriodFrom = from;
        // PeriodTo is the last day counted, while to is the first day left out, hence one day
        // less.
        p_.PeriodTo = k == 1 ? "9999" : shared::AddDays(to, -1);
        // For bucket 9 the blanks put the seek at the start of the keys that begin with 9. The
        // other windows start at the week holding from.
        std::string week = kBlankDate;
        if (k != 9) {
            shared::SetWeekOf(core_, from);
            week = core_.TransWeek;
        }
        shared::WalkFrom(
            core_, kSalesSlot, "9" + week, [&](const std::string& line) { return FieldAt(line, ip::DATE) < to; },
            [&](const std::string& line) {
                int index = shared::ToInt(FieldAt(line, 66, 1));
                // A line with no number, or 0, belongs to contra account 1.
                if (index == 0) index = 1;
                if (index != contraNo) return;
                GetContractVal(p_, line);
                // GetContractVal leaves its amounts in core_.RecStr, so they must be read before
                // CalcWeekValue puts its own there.
                bucket += FieldVal(core_.RecStr, 1) + FieldVal(core_.RecStr, 9);
                if (chargeBack) {
                    CalcWeekValue(p_, line);
                    bucket += FieldVal(core_.RecStr, 1) + FieldVal(core_.RecStr, 9);
                }
            });
        Adjustments(code, k, from, to);
        // The account's payments dated in the window, by week.
        WalkWindow(core_, kPaymentSlot, cp::CUSTCODE.col, code, cp::DATE.col, from, to, [&](const std::string& r) {
            double remaining = FieldVal(r, cp::PAYAMOUNT.col);
            const std::string paynum = FieldAt(r, cp::PAYNUM);
            shared::WalkFrom(
                core_, kPayInvSlot, paynum, [&](const std::string& a) { return FieldAt(a, pi::PAYNUM) == paynum; },
                [&](const std::string& a) {
                    // An allocation can belong to a week other than the one being counted, so no
                    // bucket is final until the loop over the nine has ended.
                    MatchByWeek(b_, remaining, FieldAt(a, pi::DATE), w_, FieldVal(a, pi::PAIDAMOUNT.col));
                });
            if (remaining != 0) b_[9] -= remaining;
        });
    }
    // Adjust and PaidMarks walk the sales lines by customer code and would read the wrong order
    // with INVCON still selected.
    shared::SelectTagOn(core_, kSalesSlot, kCcodeTagSlot);
    Store(custRec, recNo, false);
}

// Checks every figure before changing anything, so the record is written with a full set of new
// amounts or not at all. The balance is the sum before the set-off, which moves amounts between
// buckets and leaves that sum alone.
void CustReadjust::Store(const std::string& custRec, long recNo, bool monthly) {
    double total = 0;
    for (int k = 1; k <= 9; ++k) total += b_[static_cast<std::size_t>(k)];
    Buckets set = b_;
    SetOffBuckets(set, monthly);
    const std::string code = FieldAt(custRec, cu::CODE);
    // A figure too wide for its field is not cut: the record stays as it was.
    if (!MoneyFits(total, cu::BALANCE.len)) {
        tooLarge_(TooLarge(code, total));
        return;
    }
    for (int k = 1; k <= 9; ++k) {
        if (!MoneyFits(set[static_cast<std::size_t>(k)], cu::AGEDBAL.len)) {
            tooLarge_(TooLarge(code, set[static_cast<std::size_t>(k)]));
            return;
        }
    }
    std::string rec = custRec;
    const std::string balance = FormatMoney(total, cu::BALANCE.len);
    // The comparison is between the formatted texts, so a difference too small to show in the
    // field does not put the customer on the list.
    if (balance != FieldAt(custRec, cu::BALANCE)) listLine_(CheckListLine(custRec, total));
    shared::PutField(rec, cu::BALANCE, balance);
    for (int k = 1; k <= 9; ++k)
        shared::PutField(rec, cu::AGEDBAL(k), FormatMoney(set[static_cast<std::size_t>(k)], cu::AGEDBAL.len));
    // WriteRecord takes its data from core_.RecStr, which earlier walks and seeks have filled with
    // other records.
    core_.RecStr = rec;
    if (WriteRecord(st_, 1, static_cast<std::int32_t>(recNo)) != 0)
        throw shared::WriteFailed("customer", "the record could not be written");
}

// Closes a table and clears its handles, so that no later call uses a tag of a closed table. A
// slot that was not open passes through without harm.
void CloseSlot(shared::Core& core, int slot, std::initializer_list<int> tagSlots) {
    xb::Table*& t = core.DbHandle[static_cast<std::size_t>(slot)];
    if (t) xb::d4close(t);
    t = nullptr;
    core.IndexHandle[static_cast<std::size_t>(slot)] = nullptr;
    for (int n : tagSlots) {
        // The current tag has to be compared before its handle is cleared, or the match would be
        // lost.
        if (core.CurTag == core.TagHandle[static_cast<std::size_t>(n)]) core.CurTag = nullptr;
        core.TagHandle[static_cast<std::size_t>(n)] = nullptr;
    }
}

// Flag 0 closes the tables and any other value opens them. The tag slots named in the two halves
// must stay in step, or a handle outlives its table.
void OpenCustFiles(State& st, int flag) {
    shared::Core& core = st.core();
    if (flag == 0) {
        CloseSlot(core, kSalesSlot, {kCcodeTagSlot, kInvconTagSlot});
        CloseSlot(core, kPaymentSlot, {16});
        CloseSlot(core, kPayInvSlot, {kPaynumTagSlot, kPayDateTagSlot});
        CloseSlot(core, kCreditSlot, {18});
        CloseSlot(core, kAdjustSlot, {19});
        CloseSlot(core, kWeekendSlot, {kWeekendTagSlot});
        CloseSlot(core, kCreditorSlot, {23});
        CloseSlot(core, kContractSlot, {24});
        return;
    }
    OpenTable(st, "invprod", kSalesSlot, "CCODE", kCcodeTagSlot);
    // OpenTable is given one tag, so the second order of the same table is looked up here for
    // later switching. A table that did not open is left out.
    if (xb::Table* t = core.DbHandle[kSalesSlot]) core.TagHandle[kInvconTagSlot] = xb::d4tag(t, "INVCON");
    OpenTable(st, "cpayment", kPaymentSlot, "CUST", 16);
    OpenTable(st, "payinv", kPayInvSlot, "PAYNUM", kPaynumTagSlot);
    if (xb::Table* t = core.DbHandle[kPayInvSlot]) core.TagHandle[kPayDateTagSlot] = xb::d4tag(t, "DATE");
    OpenTable(st, "credit", kCreditSlot, "CUST", 18);
    OpenTable(st, "ADJUST", kAdjustSlot, "CUST", 19);
    OpenTable(st, "Weekend", kWeekendSlot, "CUST", kWeekendTagSlot);
    // Without contracts these two slots stay empty, which the closing half allows for.
    if (st.ContractLevel != 0) {
        OpenTable(st, "creditor", kCreditorSlot, "CODE", 23);
        OpenTable(st, "contract", kContractSlot, "GROUP", 24);
    }
}

}  // namespace keldra
