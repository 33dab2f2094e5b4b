// The payment taken off a customer's balance and buckets, and the payment with its postings.
#include "pellmar/credit/PaymentPostings.h"

#include <algorithm>
#include <set>
#include <vector>

#include "pellmar/core/Postings.h"
#include "pellmar/core/Pricing.h"
#include "pellmar/core/Records.h"
#include "pellmar/core/State.h"
#include "platform/xbase/Calls.h"
#include "shared/postings/StockPostings.h"
#include "shared/pricing/PayAllocation.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/RecordWalk.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace pellmar {

namespace {

constexpr int kSummarySlot = 13;
constexpr int kBalanceCol = 363;
constexpr int kBucketCol = 373;  // bucket k at 373 + 8(k - 1)
constexpr int kLinesCodeTag = 12;
// The tables of the runs as the allocation takes them; CPAID on a tag slot no run uses.
constexpr shared::PayInvSlots kSlots{4, kLinesCodeTag, 25, 8, 9, 10};
constexpr int kPayInvDateTag = 20;

// Each negative bucket from 9 down to 2 carried into the next newer one.
void CarryDown(double (&b)[10]) {
    for (int k = 9; k >= 2; --k)
        if (b[k] < 0) {
            b[k - 1] += b[k];
            b[k] = 0;
        }
}

// A credit in the current week moved to the oldest bucket.
void CreditToOldest(double (&b)[10]) {
    if (b[1] < 0) {
        b[9] += b[1];
        b[1] = 0;
    }
}

// Each payment record of customer code dated after ymd, on paySlot's CUST order.
template <class Each>
void PaymentsAfter(shared::Core& core, int paySlot, const std::string& code, const std::string& ymd,
                   Each each) {
    shared::WalkFrom(
        core, paySlot, code + shared::AddDays(ymd, 1),
        [&code](const std::string& rec) { return rec.compare(1, code.size(), code) == 0; }, each);
}

}  // namespace

TakenOffAfter OffBalanceAfter(State& s, int paySlot, const std::string& ymd, int payInvSlot) {
    shared::Core& c = s.core;
    namespace cu = shared::schema::customer;
    namespace cp = shared::schema::cpayment;
    namespace pi = shared::schema::payinv;
    namespace ad = shared::schema::adjust;
    const std::string code = shared::FieldAt(s.CustRec, cu::CODE);
    const std::string from = code + shared::AddDays(ymd, 1);
    const auto ofCustomer = [&code](const std::string& rec) {
        return rec.compare(1, code.size(), code) == 0;
    };
    TakenOffAfter out;
    std::set<std::string> numbers;
    PaymentsAfter(c, paySlot, code, ymd, [&](const std::string& rec) {
        out.paid += shared::NumVal(shared::FieldAt(rec, cp::PAYAMOUNT));
        numbers.insert(shared::FieldAt(rec, cp::PAYNUM));
    });
    // An account dated after ymd (a week at its last day, a month at its last, a day) may have
    // begun by then: only what was put on one begun after ymd paid later sales.
    const bool cashDaily = shared::ToInt(shared::FieldAt(s.CustRec, cu::CASHDAILY)) != 0;
    const bool byMonths =
        !cashDaily && shared::UnpaidModeOf(s.CustRec, s.cfg.Config3.UnpaidMonthly() == "1") == 3;
    if (!numbers.empty())
        shared::WalkFrom(c, payInvSlot, from, ofCustomer, [&](const std::string& rec) {
            if (rec[0] == '*' || !numbers.contains(shared::FieldAt(rec, pi::PAYNUM))) return;
            const std::string account = shared::FieldAt(rec, pi::DATE);
            const bool month =
                !cashDaily && account == shared::MonthEnd(account) &&
                (byMonths || shared::GetWeekStart(c, account) != shared::AddDays(account, -6));
            const std::string begun = cashDaily ? account
                                      : month   ? account.substr(0, 6) + "01"
                                                : shared::AddDays(account, -6);
            if (begun > ymd) out.paid -= shared::NumVal(shared::FieldAt(rec, pi::PAIDAMOUNT));
        });
    shared::WalkFrom(c, kSlots.adjust, from, ofCustomer, [&](const std::string& rec) {
        const double amount = shared::NumVal(shared::FieldAt(rec, ad::ADJTOTAL));
        if (amount < 0) out.credited -= amount;
    });
    out.paid = shared::RoundCents(out.paid);
    out.credited = shared::RoundCents(out.credited);
    return out;
}

OwedAtDate OwedAt(State& s, int paySlot, const std::string& ymd, double balance) {
    const TakenOffAfter off = OffBalanceAfter(s, paySlot, ymd);
    OwedAtDate owed;
    owed.amount = balance;
    owed.lessPaid = off.paid > 0;
    owed.lessCredited = off.credited > 0;
    if (owed.lessPaid || owed.lessCredited) {
        owed.amount = shared::RoundCents(balance - std::max(off.paid, 0.0) - off.credited);
        owed.leftOut = !(owed.amount > 0.10);
    }
    return owed;
}

void OwedAtDate::Name(const std::string& code, std::vector<std::string>& paid,
                      std::vector<std::string>& credited) const {
    if (lessPaid) paid.push_back(code);
    if (lessCredited) credited.push_back(code);
}

bool RunPaidAfter(shared::Core& core, int paySlot, const std::string& code, const std::string& ymd,
                  char type, char ref) {
    bool paid = false;
    PaymentsAfter(core, paySlot, code, ymd, [&](const std::string& rec) {
        paid = paid || (shared::FieldAt(rec, 22, 1) == std::string(1, type) &&
                        shared::FieldAt(rec, 30, 1) == std::string(1, ref));
    });
    return paid;
}

void UpdateCustB(std::string& rec, double amount) {
    if (rec.size() < static_cast<std::size_t>(kBucketCol + 8 * 9 - 1))
        rec.resize(kBucketCol + 8 * 9 - 1, ' ');
    double b[10] = {};
    for (int k = 1; k <= 9; ++k) b[k] = shared::FieldVal(rec, kBucketCol + 8 * (k - 1));
    const double balance = shared::NumVal(shared::FieldAt(rec, kBalanceCol, 10)) - amount;
    shared::PutField(rec, kBalanceCol, 10, shared::FormatMoney(balance, 10));
    if (amount != 0) b[9] -= amount;
    CreditToOldest(b);
    CarryDown(b);
    if (b[1] < 0) {
        CreditToOldest(b);
        CarryDown(b);
    }
    for (int k = 1; k <= 9; ++k)
        shared::PutField(rec, kBucketCol + 8 * (k - 1), 8, shared::FormatMoney(b[k], 8));
}

bool UpdateCustB(State& s, double amount) {
    shared::Core& c = s.core;
    if (shared::SeekForWrite(c, shared::FieldAt(s.CustRec, 2, 4), 1) != 0) return false;
    const long recNo = xb::d4recNoLow(c.DbHandle[1]);
    UpdateCustB(c.RecStr, amount);
    shared::StoreRecord(c, 1, static_cast<std::int32_t>(recNo));
    s.CustRec = c.RecStr;
    return true;
}

void OpenAllocationTables(State& s) {
    shared::Core& c = s.core;
    shared::OpenTable(c, "payinv", kSlots.payInv, "DATE", kPayInvDateTag, shared::OpenChecks::None);
    xb::Table* lines = c.DbHandle[static_cast<std::size_t>(kSlots.lines)];
    c.TagHandle[static_cast<std::size_t>(kSlots.linesPaidTag)] =
        lines ? xb::d4tag(lines, "CPAID") : nullptr;
}

void TakePayment(State& s, int paySlot, int ledgerSlot, double amount, const std::string& date,
                 const std::string& balanceDate, char type, char method) {
    shared::Core& c = s.core;
    xb::Table* pay = c.DbHandle[static_cast<std::size_t>(paySlot)];
    std::int32_t recNo = 0;
    if (shared::SeekForWrite(c, s.ZeroKey, paySlot) == 0)
        recNo = static_cast<std::int32_t>(xb::d4recNoLow(pay));
    const std::string number = NextNumber(s, 2, 1);
    c.RecStr = " " + shared::FieldAt(s.CustRec, 2, 4) + date + shared::FormatMoney(amount, 8) +
               type + shared::PadLeft(number, 7) + method + std::string(6, ' ');
    shared::StoreRecord(c, paySlot, recNo);
    const bool onFile = UpdateCustB(s, amount);
    PostLedger(s, "2140", date, ledgerSlot, -amount);
    PostLedger(s, "2110", date, ledgerSlot, amount);
    if (s.cfg.Config1.SummaryOn() == "1" && c.DbHandle[kSummarySlot])
        shared::UpdateSummary(c, kSummarySlot, date + shared::FieldAt(s.CustRec, 31, 2),
                              std::string(48, ' ') + shared::FormatMoney(amount, 8));
    if (onFile && amount != 0 && c.DbHandle[static_cast<std::size_t>(kSlots.payInv)] &&
        c.TagHandle[static_cast<std::size_t>(kSlots.linesPaidTag)]) {
        namespace cu = shared::schema::customer;
        LinePricing pricing(s);
        shared::Allocation a;
        a.code = shared::FieldAt(s.CustRec, cu::CODE);
        a.payNum = shared::PadLeft(number, 7);
        a.payDate = date;
        a.amount = amount;
        a.cashDaily = shared::ToInt(shared::FieldAt(s.CustRec, cu::CASHDAILY)) != 0;
        a.mode =
            a.cashDaily ? 1 : shared::UnpaidModeOf(s.CustRec, s.cfg.Config3.UnpaidMonthly() == "1");
        // The amount is the balance at balanceDate: it pays the accounts that balance holds, as a
        // typed payment of it with those ticked would: the weeks (days) begun by then, or for a
        // customer listed by months the months begun by then; a newer one stays open. The week
        // list puts part-paid weeks after the unpaid ones; the buckets pay by age.
        std::vector<std::string> weeks =
            a.mode == 3 ? shared::UnpaidMonths(c, pricing, kSlots, s.CustRec, s.ClosedDate)
                        : shared::UnpaidWeeks(c, pricing, kSlots, s.CustRec);
        std::erase_if(weeks, [&](const std::string& entry) {
            const std::string day = shared::EntryYmd(entry);
            const std::string begun = a.mode == 3   ? day.substr(0, 6) + "01"
                                      : a.cashDaily ? day
                                                    : shared::AddDays(day, -6);
            return begun > balanceDate;
        });
        std::sort(weeks.begin(), weeks.end());
        shared::AllocatePayment(c, kSlots, s.ZeroKey, weeks, a);
        // The runs' period figures read invprod in its CCODE order.
        shared::SelectTagOn(c, kSlots.lines, kLinesCodeTag);
    }
}

}  // namespace pellmar
