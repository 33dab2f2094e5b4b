// The chronological block of one customer: the balance brought forward, then the sales (by day,
// week or month), credits, payments and adjustments merged in date order with the running
// balance, and the products sold under each sales line. Reads invprod, credit, cpayment, paydet,
// adjust and product on the transactions form's slots (vezo/accounts/Ctrans.h).
#include "vezo/accounts/Ctrans.h"

#include <array>

#include "platform/xbase/Calls.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/reports/ReportText.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/OpenAccounts.h"
#include "vezo/accounts/TranStreams.h"
#include "vezo/core/State.h"
#include "vezo/products/PeriodFigs.h"
#include "vezo/products/Pricing.h"

namespace vezo {

namespace {

namespace ts = transslot;
namespace ct = shared::schema::customer;
namespace cp = shared::schema::cpayment;
namespace pd = shared::schema::paydet;
namespace ad = shared::schema::adjust;
namespace pr = shared::schema::product;
using shared::FieldAt;
using trans::Blanks;
using trans::Date;
using trans::kNone;
using trans::Money;

using enum trans::Stream;

// PeriodFrom and PeriodTo as they were, put back when the block is done.
struct PeriodKeeper {
    // s has to stay the first member, because from and to copy their values through it and members
    // are initialised in declaration order.
    State& s;
    std::string from = s.PeriodFrom, to = s.PeriodTo;
    ~PeriodKeeper() {
        s.PeriodFrom = from;
        s.PeriodTo = to;
    }
};

// One Block serves one customer and one Run: the balance, the line count and the dates of the four
// streams build up in it and are not reset. It holds references to the options and the sink, so
// both must outlive it.
class Block {
  public:
    Block(State& s, const TranOptions& o, const LineSink& out)
        : s_(s), o_(o), out_(out), code_(FieldAt(s.CustRec, ct::CODE)) {}

    void Run();

  private:
    // The count goes to StatementFoot at the end of Run. The head and the brought-forward line go
    // straight to out_ and stay outside it.
    void Write(const std::string& line, bool counted = true) {
        out_(line);
        if (counted) ++lines_;
    }
    void StartStreams();
    void SalesDaily();
    void SalesWeekly();
    void SalesMonthly();
    void Detail(const trans::SalesWeek& w, int day);
    void Credits();
    void Payments();
    void Adjustments();
    double AbsorbedAdjustments(const trans::SalesWeek& w, const std::string& last);
    bool AbsorbedBySales(const std::string& date);
    trans::SalesWeek Build(const std::string& day) {
        return contra_ ? trans::BuildContraWeek(s_, contra_, day)
                       : trans::BuildWeek(s_, code_, day);
    }

    State& s_;
    const TranOptions& o_;
    const LineSink& out_;
    const std::string code_;
    int format_ = kWeekly;
    bool statement_ = false, detail_ = false, incAdjust_ = false;
    int contra_ = 0;
    double balance_ = 0;
    int lines_ = 0;
    // The date each stream writes next, as yyyymmdd text, so that comparing strings compares
    // dates; kNone has to sort after every date. Entry 0 is a filler, as the streams are numbered
    // from 1.
    trans::NextDates next_{"", kNone, kNone, kNone, kNone};
    // The two numbers complete the search key after code and date, so that several payments or
    // adjustments of one day are found one after the other.
    std::string curDate_, nextPayNum_, nextAdjNum_;
    trans::SalesWeek week_;
    // 0 while no week is loaded in week_, otherwise the day (1 to 7) that SalesDaily handles next.
    int dayIndex_ = 0;
};

void Block::Run() {
    const TranParams& p = o_.Params;
    format_ = p.Format;
    // A reconciliation gets the plain customer line even when a statement is ticked.
    statement_ = p.Statement && p.Type == 0;
    incAdjust_ = o_.AdjustInSales && format_ == kWeekly;
    contra_ = IsContra(s_);
    detail_ = p.Detail && contra_ == 0;

    // Both branches leave their result in s.Figs, so BalFwd can be read only after them. An empty
    // closing date is passed on as eight blanks, the width of a date.
    if (contra_) {
        LinePricing pricing(s_);
        shared::PeriodQuery q;
        q.Cust = code_;
        q.From = s_.PeriodFrom;
        q.To = s_.PeriodTo;
        q.ClosedDate = s_.ClosedDate.empty() ? std::string(8, ' ') : s_.ClosedDate;
        q.ReportNo = s_.core.ReportNo;
        shared::GetContraFigs(s_.core, pricing, s_.cfg, s_.ContractLevel, q, contra_, s_.Figs);
    } else {
        GetPeriodFigs(s_);
    }
    balance_ = s_.Figs.BalFwd;

    if (statement_) {
        for (const auto& l : StatementHead(s_, o_)) out_(l);
    } else {
        out_("# 5 " + code_ + ": " +
             shared::PadRight(shared::ReportText(FieldAt(s_.CustRec, ct::NAME)), 25));
    }
    if (p.Type == 1) {
        out_(Blanks(12) + " Brought Forward " + Blanks(37) + Money(balance_, 11));
        Reconcil(s_, o_, balance_, out_);
        return;
    }
    out_(Blanks(20) + " Brought Forward " + Blanks(31) + Money(balance_, 11));

    // SalesMonthly moves PeriodFrom and PeriodTo while the loop runs; keep restores them on the
    // way out, also when an exception ends the block.
    PeriodKeeper keep{s_};
    StartStreams();
    // Each turn writes from the stream with the earliest date. With sales at 20240107 and a
    // payment at 20240103 the payment goes first; on equal dates the lower stream number wins,
    // since only a smaller date replaces k. Each handler must move its own entry of next_ on, or
    // the same line would come again without end.
    for (;;) {
        int k = 0;
        for (int i = 1; i <= 4; ++i) {
            // Monthly blocks write no credit lines. Passing the stream over here also keeps
            // whatever date it holds from holding the loop open.
            if (i == kCredits && format_ == kMonthly) continue;
            if (k == 0 || next_[static_cast<std::size_t>(i)] < next_[static_cast<std::size_t>(k)])
                k = i;
        }
        // The earliest date being kNone means that every stream considered has run out.
        if (next_[static_cast<std::size_t>(k)] == kNone) break;
        curDate_ = next_[static_cast<std::size_t>(k)];
        switch (k) {
            case kSales:
                if (format_ == kDaily)
                    SalesDaily();
                else if (format_ == kWeekly)
                    SalesWeekly();
                else
                    SalesMonthly();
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
    if (statement_)
        for (const auto& l : StatementFoot(s_, o_, balance_, lines_)) out_(l);
}

// Sales lines carry the last day they cover: month end, week end or the single day, cut off at the
// period's end. From 20240110 to 20240331 the first monthly line is dated 20240131.
void Block::StartStreams() {
    const std::string& from = s_.PeriodFrom;
    const std::string& to = s_.PeriodTo;
    if (format_ == kMonthly) {
        next_[kSales] = trans::Earlier(shared::MonthEnd(from), to);
    } else {
        shared::SetWeekOf(s_.core, from);
        const std::string week = s_.core.TransWeek;
        if (contra_) {
            next_[kSales] = trans::Earlier(shared::AddDays(week, 6), to);
        } else {
            // The lines are keyed by the start of their week, so the search begins at the week
            // holding PeriodFrom; searching from PeriodFrom itself would pass over a week already
            // under way. When nothing is found the stream stays at kNone.
            const std::string rec = trans::FirstOf(s_, ts::kLines, code_, code_ + week, to);
            if (!rec.empty()) {
                const std::string start = FieldAt(rec, 6, 8);
                next_[kSales] =
                    format_ == kWeekly ? trans::Earlier(shared::AddDays(start, 6), to) : start;
            }
        }
    }
    trans::StartRecordStreams(s_, code_, from, to, next_, nextPayNum_, nextAdjNum_);
}

// The invoice number is the customer code followed by the date without its century: code 0123 on
// 20240107 gives 0123240107.
std::string SalesLine(const std::string& date, const std::string& code, double amount,
                      double balance) {
    return " " + Date(date) + " Sales   Invoice # " + code + date.substr(2, 6) + Blanks(6) +
           Money(amount, 11) + Blanks(11) + Money(balance, 11);
}

// Writes at most one day per call and then returns to the merge loop, so that payments and credits
// can fall between two days of the same week. The week is built once and kept in week_ until its
// seventh day or the period's end.
void Block::SalesDaily() {
    if (dayIndex_ == 0) {
        week_ = Build(curDate_);
        dayIndex_ = 1;
        curDate_ = week_.First;
    }
    const double total = week_.Day[static_cast<std::size_t>(dayIndex_)];
    if (total != 0) {
        balance_ += total;
        Write(SalesLine(curDate_, code_, total, balance_));
        if (detail_) Detail(week_, dayIndex_);
    }
    // A day without sales writes nothing but still moves on. After day 7 of a week starting
    // 20240101 the index is 8 and the date 20240108, from which the next week is searched.
    ++dayIndex_;
    curDate_ = shared::AddDays(week_.First, dayIndex_ - 1);
    next_[kSales] = kNone;
    if (dayIndex_ == 8) {
        dayIndex_ = 0;
        const std::string rec =
            trans::FirstOf(s_, ts::kLines, code_, code_ + curDate_, s_.PeriodTo);
        if (!rec.empty()) next_[kSales] = FieldAt(rec, 6, 8);
    } else if (curDate_ > s_.PeriodTo) {
        dayIndex_ = 0;
    } else {
        next_[kSales] = curDate_;
    }
}

// A week can start before the period does; adjustments dated before PeriodFrom are left out of the
// sum. The walk moves the adjust slot, which Adjustments can bear because it searches its record
// afresh each time.
double Block::AbsorbedAdjustments(const trans::SalesWeek& w, const std::string& last) {
    double sum = 0;
    std::string rec = trans::FirstOf(s_, ts::kAdjust, code_, code_ + w.First, last);
    for (; !rec.empty(); rec = trans::NextOf(s_, ts::kAdjust, code_, last))
        if (FieldAt(rec, ad::DATE) >= s_.PeriodFrom) sum += shared::FieldVal(rec, ad::ADJTOTAL.col);
    return sum;
}

// With the adjustments in the sales totals, an adjustment of a week whose sales line is written
// goes into that line; any other is written as an adjustment of its own, so that the balance
// keeps it.
bool Block::AbsorbedBySales(const std::string& date) {
    if (date < s_.PeriodFrom || date > s_.PeriodTo) return false;
    // Must stay the same test as in SalesWeekly: if the two differed, an adjustment would be
    // counted twice or not at all.
    return Build(date).Total() != 0;
}

void Block::SalesWeekly() {
    const std::string last = curDate_;
    const trans::SalesWeek w = Build(last);
    double total = w.Total();
    balance_ += total;
    ++lines_;
    // Adjustments join only a line that is written. Sales of 100 with an adjustment of -10 print
    // as 90 and raise the balance by 90.
    if (total != 0) {
        if (incAdjust_) {
            const double adj = AbsorbedAdjustments(w, last);
            total += adj;
            balance_ += adj;
        }
        out_(SalesLine(last, code_, total, balance_));
    }
    if (detail_) Detail(w, 0);
    next_[kSales] = kNone;
    // Contra weeks are stepped by the calendar, without looking for lines. From 20240128 with the
    // period ending 20240131 the next date is cut to 20240131, and after that the stream ends.
    if (contra_) {
        if (last < s_.PeriodTo)
            next_[kSales] = trans::Earlier(shared::AddDays(last, 7), s_.PeriodTo);
    } else if (!w.NextStart.empty() && w.NextStart <= s_.PeriodTo) {
        next_[kSales] = trans::Earlier(shared::AddDays(w.NextStart, 6), s_.PeriodTo);
    }
}

void Block::SalesMonthly() {
    const std::string last = curDate_;
    const std::string to = s_.PeriodTo;
    // GetWeekSales takes its period from the state, so the month is set there for the call.
    // PeriodTo goes back at once because the other streams read it; PeriodFrom moves on to the
    // next month below.
    s_.PeriodFrom = last.substr(0, 6) + "01";
    s_.PeriodTo = last;
    const shared::WeekSales w = GetWeekSales(s_);
    s_.PeriodTo = to;
    const double amount = w.Nett();
    balance_ += amount;
    Write(" " + Date(last) + " Sales  " + Blanks(27) + Money(amount, 11) + Blanks(11) +
          Money(balance_, 11));
    next_[kSales] = kNone;
    // 31 days after the first of a month always fall in the following month: 20240201 gives
    // 20240303, and so 20240301.
    const std::string first = shared::AddDays(last.substr(0, 6) + "01", 31).substr(0, 6) + "01";
    s_.PeriodFrom = first;
    if (first <= to) next_[kSales] = trans::Earlier(shared::MonthEnd(first), to);
}

// day picks one day's quantity; 0 adds up all seven. Products whose quantity is not above zero get
// no line.
void Block::Detail(const trans::SalesWeek& w, int day) {
    for (const auto& l : w.Lines) {
        int qty = 0;
        if (day > 0) {
            qty = l.Qty[static_cast<std::size_t>(day)];
        } else {
            for (int d = 1; d <= 7; ++d) qty += l.Qty[static_cast<std::size_t>(d)];
        }
        if (qty <= 0) continue;
        shared::SeekRecord(s_.core, shared::IntZeroPad(std::to_string(l.Prod), 4), ts::kProduct);
        const std::string prod = s_.core.RecStr;
        if (statement_) {
            const std::string group = FieldAt(prod, pr::GROUP);
            bool excluded = false;
            for (const auto& g : o_.ExcludedGroups) excluded = excluded || g == group;
            if (excluded) continue;
        }
        // A statement's weekly detail leaves the code column blank but keeps its width of four.
        const std::string code = statement_ && day == 0 ? Blanks(4) : FieldAt(prod, pr::CODE);
        Write("#10" + shared::IntPadLeft(std::to_string(qty), 5) + "  " + code + " " +
              shared::PadRight(shared::ReportText(FieldAt(prod, pr::DESCRIPTN)), 25));
    }
}

void Block::Credits() {
    // The transactions report prices each credit on its delivery date.
    const trans::CreditDay c = trans::CreditsOn(s_, code_, curDate_, true);
    balance_ -= c.Amount;
    Write(" " + Date(curDate_) + " Credit: Delivery Date " + Date(c.Deliv) + Blanks(13) +
          Money(c.Amount, 11) + Money(balance_, 11));
    next_[kCredits] = c.Next;
}

void Block::Payments() {
    const std::string rec =
        trans::FirstOf(s_, ts::kPayment, code_, code_ + curDate_ + nextPayNum_, s_.PeriodTo);
    const double amount = shared::FieldVal(rec, cp::PAYAMOUNT.col);
    balance_ -= amount;
    const int type = shared::ToInt(FieldAt(rec, cp::PAYTYPE));
    std::string text =
        shared::PadRight(
            s_.PayTypeName[static_cast<std::size_t>(type >= 0 && type <= 6 ? type + 1 : 7)], 10) +
        " " + FieldAt(rec, cp::PAYREF);
    if (FieldAt(rec, cp::PAYTYPE) == "1") {
        shared::SeekRecord(s_.core, FieldAt(rec, cp::PAYNUM), ts::kPayDet);
        const std::string det = s_.core.RecStr;
        const std::string seventh = FieldAt(det, pd::CHEQUENO7);
        // The extra character is printed only when it is a digit; otherwise a blank holds its
        // place.
        text += " #" + FieldAt(det, pd::CHEQUENO) +
                (seventh[0] >= '0' && seventh[0] <= '9' ? seventh : " ");
    } else if (!shared::Trim(FieldAt(rec, cp::RECEIPTNO)).empty()) {
        text += " # " + FieldAt(rec, cp::RECEIPTNO);
    } else {
        text += Blanks(9);
    }
    Write(" " + Date(curDate_) + " Payment: " + text + Blanks(15) + Money(amount, 11) +
          Money(balance_, 11));
    trans::NextPayment(s_, code_, rec, next_, nextPayNum_);
}

void Block::Adjustments() {
    const std::string rec =
        trans::FirstOf(s_, ts::kAdjust, code_, code_ + curDate_ + nextAdjNum_, s_.PeriodTo);
    // An adjustment already inside a sales line is not written, but the stream still moves on
    // below.
    if (!incAdjust_ || !AbsorbedBySales(curDate_)) {
        const double total = shared::FieldVal(rec, ad::ADJTOTAL.col);
        balance_ += total;
        // The sign chooses the column: -25 prints as 25 in the second one, while the balance takes
        // the signed amount.
        const std::string columns =
            total >= 0 ? Money(total, 11) + Blanks(11) : Blanks(11) + Money(-total, 11);
        Write(" " + Date(curDate_) + " " +
              shared::PadRight(shared::ReportText(FieldAt(rec, ad::ADJREASON)), 18).substr(0, 18) +
              Blanks(16) + columns + Money(balance_, 11));
    }
    trans::NextAdjustment(s_, code_, rec, next_, nextAdjNum_);
}

}  // namespace

void Ctrans(State& s, const TranOptions& o, const LineSink& out) {
    Block b(s, o, out);
    b.Run();
    // Calls made during the block may leave the lines on another tag, while the searches by code
    // and week need this one for the next customer.
    UseTag(s, transslot::kLines, transslot::kLinesCodeTag);
}

}  // namespace vezo
