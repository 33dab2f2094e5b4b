// The payment screen's open accounts: the lists built when a customer is chosen, and the paid
// flags of the sales lines written by the allocation, the removal from the list and a deletion.
#include "vezo/accounts/OpenAccounts.h"

#include <algorithm>
#include <functional>

#include "platform/xbase/Calls.h"
#include "platform/xbase/Engine.h"
#include "shared/postings/CustBalance.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/CustSearch.h"
#include "vezo/core/EntrySteps.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo {

using shared::FieldAt;
using shared::FieldVal;
using shared::FormatMoney;
using shared::RoundCents;
namespace ip = shared::schema::invprod;
namespace pi = shared::schema::payinv;
namespace cp = shared::schema::cpayment;
namespace cu = shared::schema::customer;
namespace ps = payslot;

namespace {

xb::Table* Db(State& s, int slot) {
    return s.core.DbHandle[static_cast<std::size_t>(slot)];
}

// Stores the handle of a further tag of a table already open on the slot, so that UseTag can
// switch to it later; the table must be opened first.
void AddTag(State& s, int slot, const char* name, int tagSlot) {
    s.core.TagHandle[static_cast<std::size_t>(tagSlot)] = xb::d4tag(Db(s, slot), name);
}

// Reads the slot's records from the first at or after key in its selected order while each
// returns true. For a save (forWrite), an engine error on the way throws shared::WriteFailed.
void WalkFrom(State& s, int slot, std::string_view key,
              const std::function<bool(const std::string&)>& each, bool forWrite = false) {
    xb::Table* t = Db(s, slot);
    // Declared outside the loop so that the result that ended the walk can still be checked after
    // it. When each returns false the function leaves at once, without that check.
    int rc = 0;
    for (rc = shared::SeekRecord(s.core, key, slot); (rc == 0 || rc == 2) && !xb::d4eof(t);
         rc = xb::d4skip(t, 1))
        if (!each(shared::ReadRecord(s.core, slot))) return;
    if (forWrite) shared::Checked(s.core, slot, rc);
}

// The tables of the screen as the shared allocation takes them.
constexpr shared::PayInvSlots kSlots{ps::kLines,  ps::kLinesCodeTag, ps::kLinesPaidTag,
                                     ps::kCredit, ps::kAdjust,       ps::kPayInv};

void ForAccountLines(State& s, std::string_view code, std::string_view week, bool month,
                     const std::function<void(std::string&)>& mark) {
    shared::ForAccountLines(s.core, kSlots, code, week, month, mark);
}

}  // namespace

void UseTag(State& s, int slot, int tagSlot) {
    shared::SelectTagOn(s.core, slot, tagSlot);
}

void OpenPaymentTables(State& s, bool orderLink) {
    shared::Core& c = s.core;
    const shared::Config1Rec& c1 = s.cfg.Config1;
    shared::OpenTable(c, "customer", ps::kCustomer, "CODE", ps::kCustCodeTag);
    AddTag(s, ps::kCustomer, "NAME", ps::kCustNameTag);
    // NAME was added after the table was opened; this makes sure the customer table is left in
    // CODE order, by which customers are looked up.
    shared::SelectTag(c, ps::kCustCodeTag);
    shared::OpenTable(c, "product", ps::kProduct, "CODE", 10);
    shared::OpenTable(c, "prdprice", ps::kPrice, "CODE", 11);
    // Sales lines start in their CPAID order, with CCODE at hand as a second one; both tags are
    // handed to the allocation code through kSlots.
    shared::OpenTable(c, "invprod", ps::kLines, "CPAID", ps::kLinesPaidTag);
    AddTag(s, ps::kLines, "CCODE", ps::kLinesCodeTag);
    shared::OpenTable(c, "cpayment", ps::kPayment, "CUST", ps::kPaymentCustTag);
    AddTag(s, ps::kPayment, "PAYNUM", ps::kPaymentNumTag);
    // While its option is off a table is not opened and its slot is not filled here, so code using
    // genled, summary, autosusp or ordernum must test the same option first.
    if (c1.LedgerOn() == "1") shared::OpenTable(c, "genled", ps::kLedger, "CODE", 17);
    shared::OpenTable(c, "credit", ps::kCredit, "CUST", ps::kCreditTag);
    shared::OpenTable(c, "adjust", ps::kAdjust, "CUST", ps::kAdjustTag);
    // DATE is payinv's resting order: code that switches to PAYNUM for a lookup puts DATE back
    // before it returns.
    shared::OpenTable(c, "payinv", ps::kPayInv, "DATE", ps::kPayInvDateTag);
    AddTag(s, ps::kPayInv, "PAYNUM", ps::kPayInvNumTag);
    shared::OpenTable(c, "paydet", ps::kPayDet, "PAYNUM", ps::kPayDetTag);
    if (c1.SummaryOn() == "1") shared::OpenTable(c, "summary", ps::kSummary, "DATE", 24);
    if (s.cfg.Config3.StopOverLimit() == "1")
        shared::OpenTable(c, "autosusp", ps::kAutoSusp, "CODE", ps::kAutoSuspTag);
    shared::OpenTable(c, "creditor", ps::kCreditor, "CODE", ps::kCreditorTag);
    if (orderLink) shared::OpenTable(c, "ordernum", ps::kOrderNum, "ORDERNO", 26);
}

bool IsCashDaily(std::string_view custRec) {
    // Any nonzero number counts, while PaymentInfoLine below adds its cash-daily note for exactly
    // "1".
    return shared::ToInt(FieldAt(custRec, cu::CASHDAILY)) != 0;
}

int UnpaidModeOf(const State& s, std::string_view custRec) {
    return shared::UnpaidModeOf(custRec, s.cfg.Config3.UnpaidMonthly() == "1");
}

std::string PaymentInfoLine(State& s) {
    const std::string& r = s.CustRec;
    const std::string code = FieldAt(r, cu::CODE);
    std::string terms;
    // The terms are on the creditor record filed under the customer's code. Without such a record
    // the terms text starts empty, and only the invoice period and cash-daily notes can fill it.
    if (shared::SeekRecord(s.core, code, ps::kCreditor) == 0) {
        const int n = shared::ToInt(FieldAt(s.core.RecStr, shared::schema::creditor::TERMSCODE));
        // The code counts weeks: 2 gives "14 Days", and 0 gives "Cash Daily".
        terms = n != 0 ? std::to_string(n * 7) + " Days" : "Cash Daily";
    }
    static const char* const kPeriods[] = {
        "   (Inv Period: Weekly)", "   (Inv Period: Fortnightly)", "   (Inv Period: Monthly -Week)",
        "   (Inv Period: Monthly)"};
    const std::string period = FieldAt(r, cu::INVPERIOD);
    // The range test also guards the array index: "3" picks entry 2, while a blank or a higher
    // code adds nothing.
    if (period >= "1" && period <= "4") terms += kPeriods[period[0] - '1'];
    if (FieldAt(r, cu::CASHDAILY) == "1") terms += " /Cash Daily";
    return CustInfoLine(s) + " Ph " + FieldAt(r, cu::PHONE) + "  Terms :" + terms;
}

std::vector<std::string> PreviousPayments(State& s, std::string_view code,
                                          shared::LoadStamp* listed) {
    std::vector<std::string> out;
    if (listed) listed->Clear();
    shared::Core& c = s.core;
    // Each payment's allocations are looked up by number, so payinv is switched once for the whole
    // walk and put back at the end.
    UseTag(s, ps::kPayInv, ps::kPayInvNumTag);
    xb::Table* t = Db(s, ps::kPayment);
    // The letter x sorts after the digits of a date, so the seek lands just past the customer's
    // last payment, without needing to know its date.
    int rc = xb::d4seek(t, std::string(code) + "x");
    // One step back gives the newest payment. If the seek ran off the end of the file, the last
    // record is the candidate instead. For a customer without payments this is someone else's
    // record, and the code check in the loop ends the walk at once.
    rc = rc == xb::kEof ? xb::d4bottom(t) : xb::d4skip(t, -1);
    while (rc == 0) {
        const std::string pay = shared::ReadRecord(c, ps::kPayment);
        // Going backwards, the first payment dated on or before ClosedDate ends the list, since
        // all earlier ones are closed too.
        if (FieldAt(pay, cp::CUSTCODE) != code || FieldAt(pay, cp::DATE) <= s.ClosedDate) break;
        const std::string num = FieldAt(pay, cp::PAYNUM);
        std::string first;
        int parts = 0;
        WalkFrom(s, ps::kPayInv, num, [&](const std::string& rec) {
            if (FieldAt(rec, pi::PAYNUM) != num) return false;
            // Only the first account's date is kept; the count of parts decides whether the line
            // shows that there are more.
            if (parts++ == 0) first = FieldAt(rec, pi::DATE);
            return true;
        });
        // A payment allocated to nothing shows its reference in place of an account date.
        const std::string account =
            parts > 0 ? shared::YmdToDmy(first) : " Ref = " + FieldAt(pay, cp::PAYREF) + "  ";
        // Dots mark a payment spread over several accounts, and three spaces take their place
        // otherwise, so the payment number that ends the line starts in the same column either
        // way.
        out.push_back(shared::YmdToDmy(FieldAt(pay, cp::DATE)) + " " + FieldAt(pay, cp::PAYAMOUNT) +
                      "   " + account + (parts > 1 ? "..." : "   ") + num);
        // Added in step with out, so that position n in one is position n in the other.
        if (listed) listed->Add(ps::kPayment, static_cast<std::int32_t>(xb::d4recNoLow(t)), pay);
        rc = xb::d4skip(t, -1);
    }
    UseTag(s, ps::kPayInv, ps::kPayInvDateTag);
    return out;
}

double IvCreditAdj(State& s, std::string_view date, int daily) {
    LinePricing pricing(s);
    return shared::IvCreditAdj(s.core, pricing, kSlots, s.CustRec, date, daily);
}

std::vector<std::string> GetUnpaid(State& s) {
    // An empty list can therefore mean that the check is switched off, not only that nothing is
    // owed.
    if (s.cfg.Config1.SkipUnpaidCheck() == "1") return {};
    LinePricing pricing(s);
    return shared::UnpaidWeeks(s.core, pricing, kSlots, s.CustRec);
}

std::vector<std::string> GetUnPaidM(State& s) {
    if (s.cfg.Config1.SkipUnpaidCheck() == "1") return {};
    LinePricing pricing(s);
    std::vector<std::string> out =
        shared::UnpaidMonths(s.core, pricing, kSlots, s.CustRec, s.ClosedDate);
    s.core.ReportNo = 0;
    return out;
}

bool StillOpen(State& s, int mode, const std::vector<std::string>& ticked) {
    // Nothing ticked means nothing can have changed, and the costly rebuilding of the list is
    // spared.
    if (ticked.empty()) return true;
    // Mode 3 lists months; weeks and cash-daily days both come from GetUnpaid. CustRec must still
    // be the customer the entries were listed for.
    const std::vector<std::string> now = mode == 3 ? GetUnPaidM(s) : GetUnpaid(s);
    // Entries are compared as whole text, so a change in the amount alone is enough: one listed
    // with 120.00 owing that now owes 100.00 finds no match, and the answer is false.
    return std::all_of(ticked.begin(), ticked.end(), [&](const std::string& e) {
        return std::find(now.begin(), now.end(), e) != now.end();
    });
}

std::string AllocatePayment(State& s, const std::vector<std::string>& ticked, const Allocation& a) {
    return shared::AllocatePayment(s.core, kSlots, s.ZeroKey, ticked, a);
}

std::vector<std::string> RemoveFromUnpaid(State& s, const std::vector<std::string>& ticked,
                                          const Allocation& a) {
    shared::Core& c = s.core;
    std::vector<std::string> left;
    for (const std::string& entry : ticked) {
        // Leaves the entry's week in TransWeek and its day number in DayNo. Both are copied at
        // once, because the marking below works on the same core.
        shared::WeekOfEntry(c, shared::EntryYmd(entry), a);
        const std::string week = c.TransWeek;
        const int day = c.DayNo;
        // Set from inside the callbacks, so it stays false exactly when no sales line was handed
        // over for the entry.
        bool marked = false;
        if (a.cashDaily)
            ForAccountLines(s, a.code, week, false, [&](std::string& l) {
                marked = true;
                // A cash-daily entry stands for one day, so only that day's flag is set.
                shared::PutField(l, ip::DAYPAID(day), "1");
                bool all = true;
                // The line as a whole counts as paid only when all seven flags are "1": with days
                // 1 to 6 already set, marking day 7 turns PAID to "1", while any other gap leaves
                // it "0".
                for (int d = 1; d <= 7; ++d) all = all && FieldAt(l, ip::DAYPAID(d)) == "1";
                shared::PutField(l, ip::PAID, all ? "1" : "0");
            });
        else
            ForAccountLines(s, a.code, week, a.mode == 3, [&](std::string& l) {
                marked = true;
                // A week or month is settled as a whole, so every day's flag is set along with the
                // line.
                shared::SetAllDays(l, '1');
            });
        // No line records the account paid; only what pays or adjusts it takes it off the list.
        if (!marked) left.push_back(entry);
    }
    return left;
}

std::string NotRemovedText(const std::vector<std::string>& entries) {
    std::string m = "Not removed, having no sales lines to mark paid:";
    // The first ten characters of an entry are its date. An empty list would still give the
    // sentence, so callers should ask for it only when something was left.
    for (const std::string& e : entries) m += " " + e.substr(0, 10);
    return m + ".  Such an account leaves the list once payments or adjustments settle it.";
}

double TakeBackPayment(State& s, std::string_view code, std::string_view payNum, int mode,
                       const std::function<void(double, const std::string&)>& givenBack) {
    // Both payinv tags are passed because the parts are found by payment number while DATE is the
    // screen's usual order. Whether days or whole weeks are freed depends on CustRec, which must
    // be the record of the customer in code.
    return shared::TakeBackAllocation(s.core, kSlots, ps::kPayInvNumTag, ps::kPayInvDateTag,
                                      s.ZeroKey, code, payNum, mode, IsCashDaily(s.CustRec),
                                      givenBack);
}

}  // namespace vezo
