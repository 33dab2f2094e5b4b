// The unpaid weeks of a customer and the allocation of a payment over them.
#include "shared/pricing/PayAllocation.h"

#include <array>
#include <cstdint>
#include <set>

#include "platform/xbase/Calls.h"
#include "platform/xbase/Engine.h"
#include "shared/postings/CustBalance.h"
#include "shared/pricing/PeriodFigs.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace ip = schema::invprod;
namespace cu = schema::customer;

namespace {

xb::Table* Db(Core& c, int slot) {
    return c.DbHandle[static_cast<std::size_t>(slot)];
}

// Reads the slot's records from the first at or after key in its selected order while each
// returns true. For a save (forWrite), an engine error on the way throws WriteFailed.
void WalkFrom(Core& c, int slot, std::string_view key,
              const std::function<bool(const std::string&)>& each, bool forWrite = false) {
    xb::Table* t = Db(c, slot);
    int rc = 0;
    for (rc = SeekRecord(c, key, slot); (rc == 0 || rc == 2) && !xb::d4eof(t);
         rc = xb::d4skip(t, 1))
        if (!each(ReadRecord(c, slot))) return;
    if (forWrite) Checked(c, slot, rc);
}

// A cash-daily line: the day flag, and Paid "1" once all seven days are paid.
void SetDay(std::string& line, int day, char flag) {
    if (flag == '0') PutField(line, ip::PAID, "0");
    PutField(line, ip::DAYPAID(day), std::string(1, flag));
    bool all = true;
    for (int d = 1; d <= 7; ++d) all = all && FieldAt(line, ip::DAYPAID(d)) == "1";
    if (all) PutField(line, ip::PAID, "1");
}

// The dates (yyyymmdd) of the customer's credits and adjustments.
std::vector<std::string> CreditAndAdjustDates(Core& c, const PayInvSlots& slots,
                                              const std::string& code) {
    namespace cr = schema::credit;
    namespace ad = schema::adjust;
    std::vector<std::string> out;
    WalkFrom(c, slots.credit, code, [&](const std::string& rec) {
        if (FieldAt(rec, cr::CODE) != code) return false;
        out.push_back(FieldAt(rec, cr::DATE));
        return true;
    });
    WalkFrom(c, slots.adjust, code, [&](const std::string& rec) {
        if (FieldAt(rec, ad::CUSTCODE) != code) return false;
        out.push_back(FieldAt(rec, ad::DATE));
        return true;
    });
    return out;
}

// Whether the customer has a sales line whose week starts with prefix (a week start, or a
// yyyymm), on the CCODE order.
bool HasLinesFrom(Core& c, const PayInvSlots& slots, const std::string& code,
                  const std::string& prefix) {
    SelectTagOn(c, slots.lines, slots.linesCodeTag);
    bool any = false;
    WalkFrom(c, slots.lines, code + prefix, [&](const std::string& line) {
        any = FieldAt(line, ip::CUSTCODE) == code &&
              FieldAt(line, ip::DATE).compare(0, prefix.size(), prefix) == 0;
        return false;
    });
    return any;
}

// A month (yyyymm) of a customer listed by months: its sales priced through GetWeekSales over
// its days with every adjustment dated in it (opening balances too: each is in the balance), and
// what payinv holds of it (records dated in the month).
struct MonthOwing {
    double value = 0;
    double paid = 0;
};
MonthOwing MonthOwingOf(Core& core, LinePricing& pricing, const PayInvSlots& slots,
                        const std::string& code, const std::string& ym,
                        std::string_view closedDate) {
    namespace ad = schema::adjust;
    namespace pi = schema::payinv;
    PeriodQuery q;
    q.Cust = code;
    q.ClosedDate = closedDate.empty() ? std::string(8, ' ') : std::string(closedDate);
    q.ReportNo = 1;
    q.From = ym + "01";
    q.To = MonthEnd(q.From);
    MonthOwing m;
    m.value = GetWeekSales(core, pricing, q).Nett();
    WalkFrom(core, slots.adjust, code + q.From, [&](const std::string& rec) {
        if (FieldAt(rec, ad::CUSTCODE) != code || FieldAt(rec, ad::DATE) > q.To) return false;
        m.value += FieldVal(rec, ad::ADJTOTAL.col);
        return true;
    });
    WalkFrom(core, slots.payInv, code + q.From, [&](const std::string& rec) {
        if (FieldAt(rec, pi::CODE) != code || FieldAt(rec, pi::DATE).substr(0, 6) > ym)
            return false;
        m.paid += FieldVal(rec, pi::PAIDAMOUNT.col);
        return true;
    });
    return m;
}

// What payinv (in its DATE order) holds of the customer's account dated date.
double PaidOn(Core& c, const PayInvSlots& slots, const std::string& code, const std::string& date) {
    namespace pi = schema::payinv;
    double sum = 0;
    WalkFrom(c, slots.payInv, code + date, [&](const std::string& rec) {
        if (FieldAt(rec, pi::CODE) != code || FieldAt(rec, pi::DATE) != date) return false;
        sum = RoundCents(sum + FieldVal(rec, pi::PAIDAMOUNT.col));
        return true;
    });
    return sum;
}

// The mark the payments give an account of value of which they hold paid: paid in full ("1")
// when they cover it, part paid ("0") when they hold less, unpaid (blank) when they hold
// nothing. An account marked paid in full with no payment at all was taken off the list by hand
// and stays so.
char MarkFromPayments(double value, double paid, bool markedPaid) {
    if (RoundCents(paid) == 0) return markedPaid ? '1' : ' ';
    return RoundCents(value - paid) <= 0 ? '1' : '0';
}

// The account's lines as they are stored, read before any pricing moves other tables.
std::vector<std::string> AccountLines(Core& core, const PayInvSlots& slots, std::string_view code,
                                      std::string_view week, bool month) {
    std::vector<std::string> lines;
    ForAccountLines(core, slots, code, week, month, [&](std::string& l) { lines.push_back(l); });
    return lines;
}

}  // namespace

std::string EntryYmd(std::string_view entry) {
    return std::string(entry.substr(0, 4)) + std::string(entry.substr(5, 2)) +
           std::string(entry.substr(8, 2));
}

double EntryAmount(std::string_view entry) {
    return NumVal(FieldAt(entry, 15, 10));
}

double EntryPaid(std::string_view entry) {
    return NumVal(FieldAt(entry, 25, 10));
}

std::string UnpaidEntry(std::string_view ymd, double amount, double paid) {
    return std::string(ymd.substr(0, 4)) + "-" + std::string(ymd.substr(4, 2)) + "-" +
           std::string(ymd.substr(6, 2)) + "    " + FormatMoney(amount, 10) + FormatMoney(paid, 10);
}

double IvCreditAdj(Core& core, LinePricing& pricing, const PayInvSlots& slots,
                   std::string_view custRec, std::string_view date, int daily) {
    namespace cr = schema::credit;
    namespace ad = schema::adjust;
    const std::string code = FieldAt(custRec, cu::CODE);
    const std::string end = daily ? std::string(date) : AddDays(date, 6);
    const std::string key = code + std::string(date);
    double sum = 0;
    WalkFrom(core, slots.credit, key, [&](const std::string& rec) {
        if (FieldAt(rec, cr::CODE) != code || FieldAt(rec, cr::DATE) > end) return false;
        pricing.LoadCreditTerms(rec);
        sum -= pricing
                   .PriceDay(FieldAt(rec, cr::PRODCODE), FieldAt(rec, cr::DELIVDATE),
                             ToInt(FieldAt(rec, cr::QTY)))
                   .Nett();
        return true;
    });
    WalkFrom(core, slots.adjust, key, [&](const std::string& rec) {
        if (FieldAt(rec, ad::CUSTCODE) != code || FieldAt(rec, ad::DATE) > end) return false;
        sum += FieldVal(rec, ad::ADJTOTAL.col);
        return true;
    });
    return sum;
}

std::vector<std::string> UnpaidWeeks(Core& core, LinePricing& pricing, const PayInvSlots& slots,
                                     std::string_view custRec) {
    std::vector<std::string> out;
    const std::string code = FieldAt(custRec, cu::CODE);
    const bool cash = ToInt(FieldAt(custRec, cu::CASHDAILY)) != 0;

    // The week being summed: its value, or per day the value, part-paid and already-paid marks.
    std::string week;
    double value = 0;
    bool partPaid = false;
    std::array<double, 8> dayValue{};
    std::array<bool, 8> dayPart{}, dayDone{};
    auto list = [&] {
        if (week.empty()) return;
        if (cash) {
            for (int d = 1; d <= 7; ++d) {
                const std::string date = AddDays(week, d - 1);
                const double v =
                    RoundCents(dayValue[d] + IvCreditAdj(core, pricing, slots, custRec, date, 1));
                if (!dayDone[d] && v > 0)
                    out.push_back(
                        UnpaidEntry(date, v, dayPart[d] ? SumPayInv(core, custRec, date) : 0));
            }
        } else {
            const std::string date = AddDays(week, 6);
            out.push_back(UnpaidEntry(date,
                                      value + IvCreditAdj(core, pricing, slots, custRec, week, 0),
                                      partPaid ? SumPayInv(core, custRec, date) : 0));
        }
        week.clear();
        value = 0;
        partPaid = false;
        dayValue.fill(0);
        dayPart.fill(false);
        dayDone.fill(false);
    };

    SelectTagOn(core, slots.lines, slots.linesPaidTag);
    std::vector<std::string> lines;
    WalkFrom(core, slots.lines, code + " ", [&](const std::string& line) {
        if (FieldAt(line, ip::CUSTCODE) != code || FieldAt(line, ip::PAID) == "1") return false;
        lines.push_back(line);
        return true;
    });
    // Pricing and the credit scans move other tables only; the lines are read first all the same.
    for (const std::string& line : lines) {
        const std::string ws = FieldAt(line, ip::DATE);
        if (ws != week) {
            list();
            week = ws;
        }
        pricing.LoadLineTerms(line);
        const std::string prod = FieldAt(line, ip::PRODCODE);
        for (int d = 1; d <= 7; ++d) {
            const long q = ToInt(FieldAt(line, ip::QTY(d)));
            const std::string dayPaid = FieldAt(line, ip::DAYPAID(d));
            if (q == 0) {
                if (cash) dayDone[d] = dayPaid == "1";
                continue;
            }
            const double v = pricing.PriceDay(prod, AddDays(ws, d - 1), q).Nett();
            if (cash) {
                if (dayPaid == "1") {
                    dayDone[d] = true;
                } else {
                    dayValue[d] += v;
                    if (dayPaid == "0") dayPart[d] = true;
                }
            } else {
                value += v;
            }
        }
        if (!cash && FieldAt(line, ip::PAID) == "0") partPaid = true;
    }
    list();

    // A week (day) with credits or adjustments but no sales line at all, as an opening balance
    // or a fee: what it holds is in the balance too, and what payinv holds of it is paid.
    std::set<std::string> weeks;
    for (const std::string& date : CreditAndAdjustDates(core, slots, code)) {
        if (date.size() < 8 || date.compare(0, 4, "0000") == 0) continue;
        SetWeekOf(core, date);
        weeks.insert(core.TransWeek);
    }
    for (const std::string& ws : weeks) {
        if (HasLinesFrom(core, slots, code, ws)) continue;
        for (int d = cash ? 1 : 7; d <= 7; ++d) {
            const std::string date = AddDays(ws, d - 1);
            const double v = RoundCents(
                IvCreditAdj(core, pricing, slots, custRec, cash ? date : ws, cash ? 1 : 0));
            const double paid = RoundCents(SumPayInv(core, custRec, date));
            // A cash-daily day is listed only while it owes something.
            if (cash ? RoundCents(v - paid) > 0 : RoundCents(v - paid) != 0)
                out.push_back(UnpaidEntry(date, v, paid));
        }
    }
    SelectTagOn(core, slots.lines, slots.linesPaidTag);
    return out;
}

int UnpaidModeOf(std::string_view custRec, bool unpaidMonthly) {
    if (FieldAt(custRec, cu::CASHDAILY) == "1") return 1;
    if (FieldAt(custRec, cu::INVPERIOD) == "4" && unpaidMonthly) return 3;
    return 2;
}

std::vector<std::string> UnpaidMonths(Core& core, LinePricing& pricing, const PayInvSlots& slots,
                                      std::string_view custRec, std::string_view closedDate) {
    std::vector<std::string> out;
    const std::string code = FieldAt(custRec, cu::CODE);
    // The months (yyyymm) opened by a line not paid, each once; and the month a week begun in
    // the month before delivers into (its first days), when no line of its own opens it: the
    // week's line is marked with the month it begins in, so a paid mark there says nothing of
    // the days after the month's end.
    std::set<std::string> months, lineMonths, spilled;
    SelectTagOn(core, slots.lines, slots.linesCodeTag);
    WalkFrom(core, slots.lines, code, [&](const std::string& line) {
        if (FieldAt(line, ip::CUSTCODE) != code) return false;
        const std::string ws = FieldAt(line, ip::DATE);
        const std::string ym = ws.substr(0, 6);
        lineMonths.insert(ym);
        if (FieldAt(line, ip::PAID) != "1") months.insert(ym);
        for (int d = 2; d <= 7; ++d) {
            const std::string day = AddDays(ws, d - 1);
            if (day.compare(0, 6, ym) != 0 && ToInt(FieldAt(line, ip::QTY(d))) != 0) {
                spilled.insert(day.substr(0, 6));
                break;
            }
        }
        return true;
    });
    for (const std::string& ym : spilled)
        if (!lineMonths.count(ym)) months.insert(ym);
    // And a month with credits or adjustments but no sales line at all (a fee, an opening
    // balance): what it holds is in the balance too.
    for (const std::string& date : CreditAndAdjustDates(core, slots, code)) {
        if (date.size() < 8 || date.compare(0, 4, "0000") == 0) continue;
        const std::string ym = date.substr(0, 6);
        if (!months.count(ym) && !HasLinesFrom(core, slots, code, ym)) months.insert(ym);
    }
    for (const std::string& ym : months) {
        const MonthOwing m = MonthOwingOf(core, pricing, slots, code, ym, closedDate);
        // A month that owes nothing is no open item: ticked, it would take a payment of 0.00.
        if (RoundCents(m.value - m.paid) != 0)
            out.push_back(UnpaidEntry(MonthEnd(ym + "01"), m.value, m.paid));
    }
    SelectTagOn(core, slots.lines, slots.linesCodeTag);
    return out;
}

void WeekOfEntry(Core& core, std::string_view ymd, const Allocation& a) {
    if (a.mode == 3 && !a.cashDaily)
        SetWeekOf(core, std::string(ymd.substr(0, 6)) + "07");
    else
        SetWeekOf(core, ymd);
}

void ForAccountLines(Core& core, const PayInvSlots& slots, std::string_view code,
                     std::string_view week, bool month,
                     const std::function<void(std::string&)>& mark) {
    SelectTagOn(core, slots.lines, slots.linesCodeTag);
    const std::string key = std::string(code) + std::string(week);
    const std::string ym(week.substr(0, 6));
    WalkFrom(
        core, slots.lines, key,
        [&](const std::string& line) {
            if (FieldAt(line, ip::CUSTCODE) != code) return false;
            if (month ? FieldAt(line, ip::DATE).substr(0, 6) > ym : FieldAt(line, ip::DATE) != week)
                return false;
            std::string rec = line;
            mark(rec);
            if (rec != line) {
                core.RecStr = rec;
                StoreRecord(core, slots.lines,
                            static_cast<std::int32_t>(xb::d4recNoLow(Db(core, slots.lines))));
            }
            return true;
        },
        true);
}

void SetAllDays(std::string& line, char flag) {
    PutField(line, ip::PAID, std::string(1, flag));
    for (int d = 1; d <= 7; ++d) PutField(line, ip::DAYPAID(d), std::string(1, flag));
}

std::string AllocatePayment(Core& core, const PayInvSlots& slots, std::string_view zeroKey,
                            const std::vector<std::string>& entries, const Allocation& a) {
    std::string last = a.payDate;
    double remaining = a.amount;
    for (const std::string& entry : entries) {
        if (RoundCents(remaining) == 0) break;
        const std::string date = EntryYmd(entry);
        last = date;
        WeekOfEntry(core, date, a);
        const std::string week = core.TransWeek;
        const int day = core.DayNo;
        const double open = RoundCents(EntryAmount(entry) - EntryPaid(entry));
        char flag = '1';
        double part = open;
        if (remaining - open > -0.01) {
            remaining -= open;
        } else {
            part = remaining;
            flag = a.autoAdjust && open - remaining < 5.00 ? '1' : '0';
            remaining = 0;
        }
        if (a.cashDaily)
            ForAccountLines(core, slots, a.code, week, false,
                            [&](std::string& l) { SetDay(l, day, flag); });
        else
            ForAccountLines(core, slots, a.code, week, a.mode == 3,
                            [&](std::string& l) { SetAllDays(l, flag); });
        std::int32_t recNo = 0;
        if (SeekForWrite(core, zeroKey, slots.payInv) == 0)
            recNo = static_cast<std::int32_t>(xb::d4recNoLow(Db(core, slots.payInv)));
        core.RecStr = " " + a.code + date + a.payNum + FormatMoney(part, 8);
        StoreRecord(core, slots.payInv, recNo);
    }
    return last;
}

bool PaidAMonth(Core& core, std::string_view date, int mode) {
    if (date.size() < 8 || date != MonthEnd(date)) return false;
    // A week's record is dated its last day, six days after the week's first.
    SetWeekOf(core, date);
    return mode == 3 || core.TransWeek != AddDays(date, -6);
}

double TakeBackAllocation(
    Core& core, const PayInvSlots& slots, int numTag, int dateTag, std::string_view zeroKey,
    std::string_view code, std::string_view payNum, int mode, bool cashDaily,
    const std::function<void(double part, const std::string& ageDate)>& givenBack) {
    namespace pi = schema::payinv;
    double freed = 0;
    // The next record of the payment: its number and its customer's code. A number given twice
    // never takes back another customer's parts.
    const auto next = [&] {
        xb::Table* t = Db(core, slots.payInv);
        for (int rc = SeekForWrite(core, payNum, slots.payInv); rc == 0; rc = xb::d4skip(t, 1)) {
            core.RecStr = ReadRecord(core, slots.payInv);
            if (FieldAt(core.RecStr, pi::PAYNUM) != payNum) return false;
            if (FieldAt(core.RecStr, pi::CODE) == code) return true;
        }
        return false;
    };
    SelectTagOn(core, slots.payInv, numTag);
    while (next()) {
        const std::string rec = core.RecStr;
        const double part = FieldVal(rec, pi::PAIDAMOUNT.col);
        freed += part;
        const std::string account = FieldAt(rec, pi::DATE);
        const auto recNo = static_cast<std::int32_t>(xb::d4recNoLow(Db(core, slots.payInv)));
        // By the account the record was written for: a run paid a monthly customer by weeks
        // before, and each week's record is dated its last day, which may fall in the next month.
        const bool month = !cashDaily && PaidAMonth(core, account, mode);
        SetWeekOf(core, month ? account.substr(0, 6) + "07" : account);
        const std::string week = core.TransWeek;
        const int day = core.DayNo;
        if (givenBack) givenBack(part, month ? week : account);
        core.RecStr = " " + std::string(zeroKey) + std::string(15, ' ');
        StoreRecord(core, slots.payInv, recNo);
        SelectTagOn(core, slots.payInv, dateTag);
        const char flag =
            SeekForWrite(core, std::string(code) + account, slots.payInv) == 0 ? '0' : ' ';
        SelectTagOn(core, slots.payInv, numTag);
        ForAccountLines(core, slots, code, week, month, [&](std::string& l) {
            if (cashDaily) {
                PutField(l, ip::PAID, std::string(1, flag));
                PutField(l, ip::DAYPAID(day), std::string(1, flag));
            } else {
                SetAllDays(l, flag);
            }
        });
    }
    SelectTagOn(core, slots.payInv, dateTag);
    return RoundCents(freed);
}

void FreeChequeDetails(Core& core, int payDetSlot, std::string_view payNum, bool cheque,
                       bool numberHeld) {
    for (int left = numberHeld ? (cheque ? 1 : 0) : -1;
         left != 0 && SeekForWrite(core, payNum, payDetSlot) == 0; --left) {
        std::string rec = core.RecStr;
        PutField(rec, schema::paydet::PAYNUM, "0000000");
        core.RecStr = rec;
        StoreRecord(core, payDetSlot,
                    static_cast<std::int32_t>(xb::d4recNoLow(Db(core, payDetSlot))));
    }
}

void MarkAddedToPaid(Core& core, const PayInvSlots& slots, std::string_view code,
                     std::string_view week, int day, int mode) {
    if (mode == 1) {
        bool paid = false;
        for (const std::string& l : AccountLines(core, slots, code, week, false))
            paid = paid || FieldAt(l, ip::DAYPAID(day)) == "1";
        if (paid)
            ForAccountLines(core, slots, code, week, false,
                            [&](std::string& l) { SetDay(l, day, '0'); });
        return;
    }
    const bool month = mode == 3;
    const std::string from = month ? std::string(week.substr(0, 6)) + "01" : std::string(week);
    bool paid = false;
    for (const std::string& l : AccountLines(core, slots, code, from, month))
        paid = paid || FieldAt(l, ip::PAID) == "1";
    if (paid)
        ForAccountLines(core, slots, code, from, month, [](std::string& l) { SetAllDays(l, '0'); });
}

void SetPaidMarks(Core& core, LinePricing& pricing, const PayInvSlots& slots,
                  std::string_view custRec, std::string_view week, int mode,
                  std::string_view closedDate) {
    const std::string code = FieldAt(custRec, cu::CODE);
    const bool month = mode == 3;
    const std::string from = month ? std::string(week.substr(0, 6)) + "01" : std::string(week);
    const std::vector<std::string> lines = AccountLines(core, slots, code, from, month);
    if (lines.empty()) return;
    if (month) {
        const MonthOwing m =
            MonthOwingOf(core, pricing, slots, code, from.substr(0, 6), closedDate);
        bool marked = true;
        for (const std::string& l : lines) marked = marked && FieldAt(l, ip::PAID) == "1";
        const char flag = MarkFromPayments(m.value, m.paid, marked);
        ForAccountLines(core, slots, code, from, true,
                        [&](std::string& l) { SetAllDays(l, flag); });
        return;
    }
    // Each day's value (a cash-daily customer's accounts) and the week's.
    std::array<double, 8> dayValue{};
    std::array<bool, 8> dayMarked{};
    dayMarked.fill(true);
    bool marked = true;
    for (const std::string& l : lines) {
        pricing.LoadLineTerms(l);
        const std::string prod = FieldAt(l, ip::PRODCODE);
        for (int d = 1; d <= 7; ++d) {
            dayMarked[d] = dayMarked[d] && FieldAt(l, ip::DAYPAID(d)) == "1";
            const long q = ToInt(FieldAt(l, ip::QTY(d)));
            if (q != 0) dayValue[d] += pricing.PriceDay(prod, AddDays(from, d - 1), q).Nett();
        }
        marked = marked && FieldAt(l, ip::PAID) == "1";
    }
    if (mode != 1) {
        double value = IvCreditAdj(core, pricing, slots, custRec, from, 0);
        for (int d = 1; d <= 7; ++d) value += dayValue[d];
        const char flag =
            MarkFromPayments(value, PaidOn(core, slots, code, AddDays(from, 6)), marked);
        ForAccountLines(core, slots, code, from, false,
                        [&](std::string& l) { SetAllDays(l, flag); });
        return;
    }
    std::array<char, 8> flags{};
    for (int d = 1; d <= 7; ++d) {
        const std::string date = AddDays(from, d - 1);
        flags[d] =
            MarkFromPayments(dayValue[d] + IvCreditAdj(core, pricing, slots, custRec, date, 1),
                             PaidOn(core, slots, code, date), dayMarked[d]);
    }
    ForAccountLines(core, slots, code, from, false, [&](std::string& l) {
        bool all = true, any = false;
        for (int d = 1; d <= 7; ++d) {
            PutField(l, ip::DAYPAID(d), std::string(1, flags[d]));
            all = all && flags[d] == '1';
            any = any || flags[d] != ' ';
        }
        PutField(l, ip::PAID, all ? "1" : any ? "0" : " ");
    });
}

}  // namespace shared
