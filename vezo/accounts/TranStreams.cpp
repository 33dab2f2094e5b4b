// The customer streams and priced weeks of the transactions report and the reconciliation, read
// from invprod, credit, cpayment and adjust with the program's pricing (product, prdprice).
#include "vezo/accounts/TranStreams.h"

#include "platform/xbase/Calls.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"
#include "vezo/accounts/Ctrans.h"
#include "vezo/accounts/OpenAccounts.h"
#include "vezo/core/State.h"
#include "vezo/products/Pricing.h"

namespace vezo::trans {

namespace ip = shared::schema::invprod;
namespace cr = shared::schema::credit;
namespace cp = shared::schema::cpayment;
namespace ad = shared::schema::adjust;
using shared::FieldAt;

namespace {

// Reads a customer's records as dated streams and prices them for the reports that merge them.
// FirstOf places a table on the first record of a stream and NextOf steps from there, both ending
// with "" at another customer or past the last date; the stream starters and steppers turn that
// into next dates, with kNone for the end. The week builders and CreditsOn add up priced values.
// All of it works on shared table positions and selected orders, so OpenTransTables must run
// first, and code that switches an order must restore it before the next search.
xb::Table* Db(State& s, int slot) {
    return s.core.DbHandle[static_cast<std::size_t>(slot)];
}

// Relies on the stream tables having the four-character customer code at column 2 and the yyyymmdd
// date at column 6. There is no test for a date too early: the search key takes care of that.
std::string Belonging(State& s, int slot, std::string_view cust, std::string_view to) {
    const std::string rec = shared::ReadRecord(s.core, slot);
    if (FieldAt(rec, 2, 4) != cust || FieldAt(rec, 6, 8) > to) return "";
    return rec;
}

}  // namespace

std::string FirstOf(State& s, int slot, std::string_view cust, std::string_view key,
                    std::string_view to) {
    xb::Table* db = Db(s, slot);
    if (!db) return "";
    const int rc = shared::SeekRecord(s.core, key, slot);
    // 0 is an exact match and 2 a stop on the next higher key, which is the usual case when the
    // key has only a customer and a date.
    if ((rc != 0 && rc != 2) || xb::d4eof(db)) return "";
    return Belonging(s, slot, cust, to);
}

// Steps from wherever the table stands, so no other search or skip on the same slot may come
// between this and the previous read.
std::string NextOf(State& s, int slot, std::string_view cust, std::string_view to) {
    xb::Table* db = Db(s, slot);
    if (!db || xb::d4skip(db, 1) != 0 || xb::d4eof(db)) return "";
    return Belonging(s, slot, cust, to);
}

void StartRecordStreams(State& s, std::string_view cust, std::string_view from, std::string_view to,
                        NextDates& next, std::string& payNum, std::string& adjNum) {
    // The same customer and date prefix serves all three tables, each in its customer order.
    const std::string key = std::string(cust) + std::string(from);
    std::string rec = FirstOf(s, transslot::kCredit, cust, key, to);
    if (!rec.empty()) next[kCredits] = FieldAt(rec, cr::DATE);
    rec = FirstOf(s, transslot::kPayment, cust, key, to);
    if (!rec.empty()) {
        next[kPayments] = FieldAt(rec, cp::DATE);
        payNum = FieldAt(rec, cp::PAYNUM);
    }
    rec = FirstOf(s, transslot::kAdjust, cust, key, to);
    if (!rec.empty()) {
        next[kAdjustments] = FieldAt(rec, ad::DATE);
        adjNum = FieldAt(rec, ad::NUM);
    }
}

// Of rec only its emptiness matters; the step is made from the table's current record, which must
// be that payment. num keeps its old value when the stream ends.
void NextPayment(State& s, std::string_view cust, const std::string& rec, NextDates& next,
                 std::string& num) {
    const std::string after = rec.empty() ? "" : NextOf(s, transslot::kPayment, cust, s.PeriodTo);
    next[kPayments] = after.empty() ? kNone : FieldAt(after, cp::DATE);
    if (!after.empty()) num = FieldAt(after, cp::PAYNUM);
}

// Works as NextPayment does: the adjust table must still stand on rec.
void NextAdjustment(State& s, std::string_view cust, const std::string& rec, NextDates& next,
                    std::string& num) {
    const std::string after = rec.empty() ? "" : NextOf(s, transslot::kAdjust, cust, s.PeriodTo);
    next[kAdjustments] = after.empty() ? kNone : FieldAt(after, ad::DATE);
    if (!after.empty()) num = FieldAt(after, ad::NUM);
}

// Searches for the date afresh, so it does not depend on where an earlier call left the credit
// table.
CreditDay CreditsOn(State& s, std::string_view cust, const std::string& date,
                    bool priceOnDelivery) {
    CreditDay c;
    LinePricing pricing(s);
    std::string rec = FirstOf(s, transslot::kCredit, cust, std::string(cust) + date, s.PeriodTo);
    for (; !rec.empty() && FieldAt(rec, cr::DATE) == date;
         rec = NextOf(s, transslot::kCredit, cust, s.PeriodTo)) {
        // The terms come from this credit and must be loaded before PriceDay is called for it.
        pricing.LoadCreditTerms(rec);
        c.Deliv = FieldAt(rec, cr::DELIVDATE);
        c.Amount += pricing
                        .PriceDay(FieldAt(rec, cr::PRODCODE), priceOnDelivery ? c.Deliv : date,
                                  shared::ToInt(FieldAt(rec, cr::QTY)))
                        .Nett();
    }
    // The loop stops on the first credit of a later date, which is therefore the next one of the
    // stream.
    c.Next = rec.empty() ? kNone : FieldAt(rec, cr::DATE);
    return c;
}

double SalesWeek::Total() const {
    double t = 0;
    for (int d = 1; d <= 7; ++d) t += Day[static_cast<std::size_t>(d)];
    return t;
}

// Needs invprod in customer and week order. It adds up the customer's lines dated on the week's
// first day and leaves the days outside PeriodFrom to PeriodTo at zero.
SalesWeek BuildWeek(State& s, std::string_view cust, std::string_view day) {
    SalesWeek w;
    shared::SetWeekOf(s.core, day);
    // TransWeek is shared and the next SetWeekOf replaces it, so the week keeps its own copy.
    w.First = s.core.TransWeek;
    xb::Table* db = Db(s, transslot::kLines);
    if (!db) return w;
    LinePricing pricing(s);
    const std::string key = std::string(cust) + w.First;
    for (int rc = shared::SeekRecord(s.core, key, transslot::kLines);
         (rc == 0 || rc == 2) && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string line = shared::ReadRecord(s.core, transslot::kLines);
        if (FieldAt(line, ip::CUSTCODE) != cust) break;
        if (FieldAt(line, ip::DATE) > w.First) {
            // This start is not checked against PeriodTo; the caller has to do that.
            w.NextStart = FieldAt(line, ip::DATE);
            break;
        }
        SalesWeek::Line l;
        l.Prod = shared::ToInt(FieldAt(line, ip::PRODCODE));
        pricing.LoadLineTerms(line);
        const std::string prod = FieldAt(line, ip::PRODCODE);
        for (int d = 1; d <= 7; ++d) {
            const int q = shared::ToInt(FieldAt(line, ip::QTY(d)));
            if (q == 0) continue;
            // Day 1 is the week's first day: with First 20240304, day 3 is 20240306. For a period
            // starting on that date, days 1 and 2 are skipped.
            const std::string date = shared::AddDays(w.First, d - 1);
            if (date < s.PeriodFrom || date > s.PeriodTo) continue;
            l.Qty[static_cast<std::size_t>(d)] = q;
            w.Day[static_cast<std::size_t>(d)] += pricing.PriceDay(prod, date, q).Nett();
        }
        // The line is kept even when none of its days fell in the period; its quantities are then
        // all zero.
        w.Lines.push_back(l);
    }
    return w;
}

// Takes whole weeks, without the period test of BuildWeek, and leaves Lines and NextStart empty.
SalesWeek BuildContraWeek(State& s, int contra, std::string_view day) {
    SalesWeek w;
    shared::SetWeekOf(s.core, day);
    w.First = s.core.TransWeek;
    xb::Table* db = Db(s, transslot::kLines);
    if (!db) return w;
    UseTag(s, transslot::kLines, transslot::kLinesContractTag);
    const bool chargeBack = s.cfg.Config3.ChargeBackOn() == "1";
    for (int rc = shared::SeekRecord(s.core, "9" + w.First, transslot::kLines);
         (rc == 0 || rc == 2) && !xb::d4eof(db); rc = xb::d4skip(db, 1)) {
        const std::string line = shared::ReadRecord(s.core, transslot::kLines);
        if (FieldAt(line, ip::INVOICE_CO) != "9" || FieldAt(line, ip::DATE) > w.First) break;
        // The order is by week and not by contra account, so lines of other accounts are passed
        // over and do not end the read.
        if (shared::ContraIndexOf(line) != contra) continue;
        GetContractVal(s, line, "");
        // The figures are left in the shared RecStr and must be taken before CalcWeekValue
        // replaces them.
        w.Day[1] += shared::FieldVal(s.core.RecStr, 1) + shared::FieldVal(s.core.RecStr, 9);
        if (chargeBack) {
            CalcWeekValue(s, line);
            w.Day[1] += shared::FieldVal(s.core.RecStr, 1) + shared::FieldVal(s.core.RecStr, 9);
        }
    }
    // BuildWeek and FirstOf search by customer and need this order back.
    UseTag(s, transslot::kLines, transslot::kLinesCodeTag);
    return w;
}

// Plain text comparison is enough for yyyymmdd, and kNone loses to any date: of 20240131 and kNone
// it gives 20240131.
std::string Earlier(const std::string& a, const std::string& b) {
    return b < a ? b : a;
}

std::string Money(double v, int width) {
    return shared::FormatMoney(v, width);
}
std::string Date(std::string_view ymd) {
    return shared::YmdToDmy(ymd);
}
// n must not be negative, as the cast would turn it into a huge length.
std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

}  // namespace vezo::trans

namespace vezo {

// Leaves each table in the order the readers expect: invprod by customer code, cpayment and credit
// by customer, payinv by date. Code needing another order switches to it for a moment.
void OpenTransTables(State& s, bool hasCustdet) {
    namespace ts = transslot;
    shared::Core& c = s.core;
    // Records a further order of a table already open, so it must follow that table's OpenTable
    // and come before a UseTag of it.
    const auto tag = [&](int slot, const char* name, int tagSlot) {
        c.TagHandle[static_cast<std::size_t>(tagSlot)] =
            xb::d4tag(c.DbHandle[static_cast<std::size_t>(slot)], name);
    };
    shared::OpenTable(c, "customer", ts::kCustomer, "CODE", ts::kCustCodeTag);
    tag(ts::kCustomer, "NAME", ts::kCustNameTag);
    for (int d = 1; d <= 7; ++d)
        tag(ts::kCustomer, ("ROUND" + std::to_string(d)).c_str(), ts::kCustRoundTag + d - 1);
    shared::SelectTag(c, ts::kCustCodeTag);
    shared::OpenTable(c, "product", ts::kProduct, "CODE", ts::kProductTag);
    shared::OpenTable(c, "prdprice", ts::kPrice, "CODE", ts::kPriceTag);
    shared::OpenTable(c, "invprod", ts::kLines, "INVCON", ts::kLinesContractTag);
    tag(ts::kLines, "CCODE", ts::kLinesCodeTag);
    UseTag(s, ts::kLines, ts::kLinesCodeTag);
    // Without custdet its slot stays unopened here, and StatementEmail tests the handle for that.
    if (hasCustdet) shared::OpenTable(c, "custdet", ts::kCustDet, "CODE", ts::kCustDetTag);
    shared::OpenTable(c, "cpayment", ts::kPayment, "PAYNUM", ts::kPaymentNumTag);
    tag(ts::kPayment, "CUST", ts::kPaymentCustTag);
    UseTag(s, ts::kPayment, ts::kPaymentCustTag);
    shared::OpenTable(c, "prodgrp", ts::kGroup, "CODE", ts::kGroupTag);
    shared::OpenTable(c, "credit", ts::kCredit, "INVCON", ts::kCreditInvconTag);
    tag(ts::kCredit, "CUST", ts::kCreditTag);
    UseTag(s, ts::kCredit, ts::kCreditTag);
    shared::OpenTable(c, "adjust", ts::kAdjust, "CUST", ts::kAdjustTag);
    shared::OpenTable(c, "payinv", ts::kPayInv, "PAYNUM", ts::kPayInvNumTag);
    tag(ts::kPayInv, "DATE", ts::kPayInvDateTag);
    UseTag(s, ts::kPayInv, ts::kPayInvDateTag);
    shared::OpenTable(c, "weekend", ts::kWeekend, "CUST", ts::kWeekendTag);
    if (s.ContractLevel != 0) {
        shared::OpenTable(c, "creditor", ts::kCreditor, "CODE", ts::kCreditorTag);
        shared::OpenTable(c, "contract", ts::kContract, "GROUP", ts::kContractTag);
    }
    shared::OpenTable(c, "paydet", ts::kPayDet, "PAYNUM", ts::kPayDetTag);
}

}  // namespace vezo
