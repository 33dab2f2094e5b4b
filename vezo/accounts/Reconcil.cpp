// The reconciliation of one customer: each invoice of the period (a week, or a day of a daily
// account) with what payments were allocated to it (payinv) and the date the first of them was
// received, then the payments' parts not allocated to invoices of the period, the credits and
// the adjustments on their own dates. Reads invprod, credit, cpayment, payinv, adjust, product
// and prdprice on the transactions form's slots; writes no table.
#include <array>

#include "platform/xbase/Calls.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/Ctrans.h"
#include "vezo/accounts/OpenAccounts.h"
#include "vezo/accounts/TranStreams.h"
#include "vezo/core/State.h"

namespace vezo {

namespace {

namespace ts = transslot;
namespace ct = shared::schema::customer;
namespace cp = shared::schema::cpayment;
namespace pi = shared::schema::payinv;
namespace ad = shared::schema::adjust;
using shared::FieldAt;
using trans::Blanks;
using trans::Date;
using trans::kNone;
using trans::Money;

using enum trans::Stream;

// Merges one customer's sales, credits, payments and adjustments into rows in date order with a
// running balance. Run finds the first date of each stream, then keeps handing the earliest to its
// handler, which prints through the sink, changes the balance and sets that stream's next date;
// the loop ends only because each handler moves its own stream on. The allocated part of a payment
// comes off the balance on the invoice's row, the rest on the payment's own date. The handlers
// share the open tables, so one that changes a table's order has to put it back.
class Reconciliation {
  public:
    // The state, the options and the sink are held by reference and must outlive the object; the
    // customer code is copied from CustRec once.
    Reconciliation(State& s, const TranOptions& o, double balance, const LineSink& out)
        : s_(s), o_(o), out_(out), code_(FieldAt(s.CustRec, ct::CODE)), balance_(balance) {}
    void Run();

  private:
    // The allocations to one invoice date: their sum and the date the first payment was
    // received; the payment part of the line (44 characters).
    struct Attached {
        double Amount = 0;
        std::string Part = Blanks(44);
    };
    Attached AttachedTo(const std::string& invoiceDate);
    void Weekly();
    void Daily();
    void Credits();
    void Payments();
    void Adjustments();

    State& s_;
    const TranOptions& o_;
    const LineSink& out_;
    const std::string code_;
    double balance_;
    bool daily_ = false;
    // Indexed by Stream. It must start as kNone, because StartRecordStreams leaves the entry of a
    // stream without records untouched.
    trans::NextDates next_{"", kNone, kNone, kNone, kNone};
    std::string curDate_, nextPayNum_, nextAdjNum_;
    // The week that Daily is part way through; it holds good only while dayIndex_ is not 0.
    trans::SalesWeek week_;
    int dayIndex_ = 0;
};

void Reconciliation::Run() {
    daily_ = o_.Params.Format == kDaily || FieldAt(s_.CustRec, ct::CASHDAILY) == "1";
    const std::string& from = s_.PeriodFrom;
    const std::string& to = s_.PeriodTo;
    // Sales records carry the first day of their week, so the search starts from the week holding
    // the period's first day, which may begin before the period.
    shared::SetWeekOf(s_.core, from);
    std::string rec = trans::FirstOf(s_, ts::kLines, code_, code_ + s_.core.TransWeek, to);
    if (!rec.empty()) {
        const std::string start = FieldAt(rec, 6, 8);
        // A weekly invoice is dated on the last day of its week: a week starting 20240304 joins
        // the merge at 20240310.
        next_[kSales] = daily_ ? start : shared::AddDays(start, 6);
    }
    trans::StartRecordStreams(s_, code_, from, to, next_, nextPayNum_, nextAdjNum_);
    for (;;) {
        int k = 1;
        // The strict comparison lets the lower index win a tie, so on one date the order is sales,
        // credits, payments, adjustments.
        for (int i = 2; i <= 4; ++i)
            if (next_[static_cast<std::size_t>(i)] < next_[static_cast<std::size_t>(k)]) k = i;
        if (next_[static_cast<std::size_t>(k)] == kNone) break;
        curDate_ = next_[static_cast<std::size_t>(k)];
        switch (k) {
            case kSales:
                daily_ ? Daily() : Weekly();
                break;
            case kCredits:
                Credits();
                break;
            case kPayments:
                Payments();
                break;
            default:
                Adjustments();
                break;
        }
    }
}

// Walks the customer's payinv records of that date in date order, adding up the amounts and
// keeping the first payment number for the date shown. Without any allocation the default stands:
// amount 0 and a blank part.
Reconciliation::Attached Reconciliation::AttachedTo(const std::string& invoiceDate) {
    Attached a;
    std::string payNum;
    std::string rec = trans::FirstOf(s_, ts::kPayInv, code_, code_ + invoiceDate, invoiceDate);
    for (; !rec.empty() && FieldAt(rec, pi::DATE) == invoiceDate;
         rec = trans::NextOf(s_, ts::kPayInv, code_, invoiceDate)) {
        if (payNum.empty()) payNum = FieldAt(rec, pi::PAYNUM);
        a.Amount += shared::FieldVal(rec, pi::PAIDAMOUNT.col);
    }
    if (payNum.empty()) return a;
    UseTag(s_, ts::kPayment, ts::kPaymentNumTag);
    shared::SeekRecord(s_.core, payNum, ts::kPayment);
    // The record is copied before the order is switched back, and the customer order must return
    // because Payments and NextPayment search and step by it.
    const std::string pay = s_.core.RecStr;
    UseTag(s_, ts::kPayment, ts::kPaymentCustTag);
    const std::string paid = FieldAt(pay, cp::PAYNUM) == payNum ? FieldAt(pay, cp::DATE) : "";
    a.Part = Blanks(21) + Date(paid.empty() ? Blanks(8) : paid) + Money(a.Amount, 13);
    return a;
}

void Reconciliation::Weekly() {
    const trans::SalesWeek w = trans::BuildWeek(s_, code_, curDate_);
    const double total = w.Total();
    const std::string invoice = shared::AddDays(w.First, 6);
    const Attached a = AttachedTo(invoice);
    balance_ += total - a.Amount;
    out_(" " + Date(invoice) + Money(total, 11) + a.Part + Money(balance_, 11));
    // The following invoice is dated one week on whenever a later sales week starts within the
    // period, so a week without sales in between still gets a row with a zero total.
    next_[kSales] = kNone;
    if (!w.NextStart.empty() && w.NextStart <= s_.PeriodTo)
        next_[kSales] = shared::AddDays(invoice, 7);
}

// Handles one day per call, so that records of the other streams dated between two days of a week
// can be printed in their place.
void Reconciliation::Daily() {
    if (dayIndex_ == 0) {
        // The week is priced once and kept for the following calls. Days before the period have a
        // zero total in it and so print nothing.
        week_ = trans::BuildWeek(s_, code_, curDate_);
        dayIndex_ = 1;
        curDate_ = week_.First;
    }
    const double total = week_.Day[static_cast<std::size_t>(dayIndex_)];
    if (total != 0) {
        // Every allocation to the day counts, as in the weekly form and the payments' own lines.
        const Attached a = AttachedTo(curDate_);
        balance_ += total - a.Amount;
        out_(" " + Date(curDate_) + " " + Money(total, 10) + a.Part + Money(balance_, 10));
    }
    // dayIndex_ still names the day just handled, so this is the day after it: with First 20240304
    // and index 1 it gives 20240305.
    curDate_ = shared::AddDays(week_.First, dayIndex_);
    next_[kSales] = kNone;
    if (dayIndex_ < 7) {
        if (curDate_ > s_.PeriodTo) {
            dayIndex_ = 0;
        } else {
            next_[kSales] = curDate_;
            ++dayIndex_;
        }
    } else {
        dayIndex_ = 0;
        // After the seventh day curDate_ is the start of the following week; the search from there
        // jumps over weeks without sales.
        const std::string rec =
            trans::FirstOf(s_, ts::kLines, code_, code_ + curDate_, s_.PeriodTo);
        if (!rec.empty()) next_[kSales] = FieldAt(rec, 6, 8);
    }
}

// One row covers all the credits of the date, with the delivery date of the last one read.
void Reconciliation::Credits() {
    // The reconciliation prices the credits on the date they were entered.
    const trans::CreditDay c = trans::CreditsOn(s_, code_, curDate_, false);
    balance_ -= c.Amount;
    out_(" " + Date(curDate_) + " Credit: Delivery Date           " + Date(c.Deliv) +
         Money(c.Amount, 12) + Money(balance_, 11));
    next_[kCredits] = c.Next;
}

void Reconciliation::Payments() {
    // The payment number in the key tells apart several payments received on one date.
    const std::string key = code_ + curDate_ + nextPayNum_;
    const std::string rec = trans::FirstOf(s_, ts::kPayment, code_, key, s_.PeriodTo);
    double attached = 0;
    // For these customers the allocations are not looked up and the payment is shown whole.
    const bool monthly = s_.cfg.Config3.UnpaidMonthly() == "1" &&
                         FieldAt(s_.CustRec, ct::CASHDAILY) != "1" &&
                         FieldAt(s_.CustRec, ct::INVPERIOD) == "4";
    if (!monthly && !rec.empty()) {
        const std::string payNum = FieldAt(rec, cp::PAYNUM);
        UseTag(s_, ts::kPayInv, ts::kPayInvNumTag);
        xb::Table* db = s_.core.DbHandle[ts::kPayInv];
        for (int rc = shared::SeekRecord(s_.core, payNum, ts::kPayInv);
             (rc == 0 || rc == 2) && db && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
            const std::string inv = shared::ReadRecord(s_.core, ts::kPayInv);
            if (FieldAt(inv, pi::PAYNUM) != payNum) break;
            // Allocations to invoices before the period are not counted, so they stay in the open
            // part. Of a payment of 500 with 300 on an invoice of the period and 200 on an older
            // one, 200 is shown here.
            if (FieldAt(inv, pi::CODE) == code_ && FieldAt(inv, pi::DATE) >= s_.PeriodFrom)
                attached += shared::FieldVal(inv, pi::PAIDAMOUNT.col);
        }
        // AttachedTo needs payinv in date order again.
        UseTag(s_, ts::kPayInv, ts::kPayInvDateTag);
    }
    // Rounding to cents keeps a floating-point remainder from printing a row for a fully allocated
    // payment.
    const double open = shared::RoundCents(shared::FieldVal(rec, cp::PAYAMOUNT.col) - attached);
    if (open != 0) {
        balance_ -= open;
        // The 43 blanks bring the date under the payment dates of the weekly rows: 1 + 10 + 11 +
        // 21.
        out_(Blanks(43) + Date(curDate_) + Money(open, 13) + Money(balance_, 11));
    }
    // NextPayment skips from the current record, so the table has to stand on this payment.
    trans::FirstOf(s_, ts::kPayment, code_, key, s_.PeriodTo);
    trans::NextPayment(s_, code_, rec, next_, nextPayNum_);
}

// The total is added with its sign, so a negative adjustment lowers the balance.
void Reconciliation::Adjustments() {
    const std::string rec =
        trans::FirstOf(s_, ts::kAdjust, code_, code_ + curDate_ + nextAdjNum_, s_.PeriodTo);
    const double total = shared::FieldVal(rec, ad::ADJTOTAL.col);
    balance_ += total;
    out_(" " + Date(curDate_) + " " +
         shared::PadRight(shared::ReportText(FieldAt(rec, ad::ADJREASON)), 18).substr(0, 18) +
         Blanks(25) + Money(total, 11) + Money(balance_, 11));
    trans::NextAdjustment(s_, code_, rec, next_, nextAdjNum_);
}

}  // namespace

void Reconcil(State& s, const TranOptions& o, double balFwd, const LineSink& out) {
    Reconciliation r(s, o, balFwd, out);
    r.Run();
}

}  // namespace vezo
