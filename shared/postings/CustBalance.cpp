// Customer balance and ageing: booking into the weekly buckets, netting credits against the
// oldest debts, the weekly ageing pass, the paid amount of a week and the credit-limit check.
#include "shared/postings/CustBalance.h"

#include <algorithm>

#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/DateEntry.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/FieldLimits.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {

constexpr int kCode = 2, kCodeW = 4;
constexpr int kBalance = 363, kBalanceW = 10;
constexpr int kAged = 373, kAgedW = 8;
constexpr int kCreditLimit = 343, kCreditLimitW = 6;
constexpr int kRejectDate = 6, kRejectDateW = 8;
constexpr int kAutosuspW = 24;

int AgedCol(int k) { return kAged + kAgedW * (k - 1); }

double Money(std::string_view rec, int col, int width) { return RoundCents(NumVal(FieldAt(rec, col, width))); }
double Aged(std::string_view rec, int k) { return Money(rec, AgedCol(k), kAgedW); }
void PutAged(std::string& rec, int k, double v) { PutField(rec, AgedCol(k), kAgedW, FormatMoney(v, kAgedW)); }
double Sum(double a, double b) { return RoundCents(a + b); }

void AddToBalance(std::string& rec, double amount) {
    PutField(rec, kBalance, kBalanceW, FormatMoney(Sum(Money(rec, kBalance, kBalanceW), amount), kBalanceW));
}

}  // namespace

AgeWeeks AgeWeekStarts(std::string_view weekStart) {
    AgeWeeks w;
    for (int k = 1; k <= 9; ++k) w[static_cast<std::size_t>(k)] = AddDays(weekStart, -7 * (k - 1));
    return w;
}

int BucketOfWeek(std::string_view transWeek, const AgeWeeks& w) {
    for (int k = 9; k >= 1; --k)
        if (!(transWeek > std::string_view(w[static_cast<std::size_t>(k)]))) return k;
    return 0;
}

void BookCustBal(std::string& rec, double amount, std::string_view transWeek, const AgeWeeks& w) {
    amount = RoundCents(amount);
    double remainder = amount;
    // A credit standing in the current week takes the amount first.
    double b1 = Aged(rec, 1);
    if (b1 < 0) {
        remainder = Sum(b1, amount);
        if (remainder < 0) {
            PutAged(rec, 1, remainder);
            remainder = 0;
        } else {
            PutField(rec, AgedCol(1), kAgedW, "");
        }
    }
    AddToBalance(rec, amount);
    if (remainder != 0) {
        for (int k = BucketOfWeek(transWeek, w); k >= 1; --k) {
            double v = Sum(Aged(rec, k), remainder);
            if (v < 0) {
                PutAged(rec, k, 0);
                remainder = v;
            } else {
                PutAged(rec, k, v);
                remainder = 0;
                break;
            }
        }
    }
    // A week after the current one, or a credit larger than its week and every newer one.
    if (remainder != 0) PutAged(rec, 1, Sum(Aged(rec, 1), remainder));
}

void ReduceCustBalRec(std::string& rec, double amount, std::string_view transWeek, const AgeWeeks& w) {
    amount = RoundCents(amount);
    AddToBalance(rec, -amount);
    double b[10] = {};
    for (int k = 1; k <= 9; ++k) b[k] = Aged(rec, k);
    // The bucket of the week; a week after the current one comes off the current week, so the
    // buckets still add up to the balance.
    int k0 = BucketOfWeek(transWeek, w);
    if (k0 == 0) k0 = 1;
    b[k0] = Sum(b[k0], -amount);
    // Net the credits against the oldest debts; a credit left over stays in the current week.
    auto net = [&] {
        if (b[1] < 0) {
            b[9] = Sum(b[9], b[1]);
            b[1] = 0;
        }
        for (int k = 9; k >= 2; --k)
            if (b[k] < 0) {
                b[k - 1] = Sum(b[k - 1], b[k]);
                b[k] = 0;
            }
    };
    net();
    if (b[1] < 0) net();
    for (int k = 1; k <= 9; ++k) PutAged(rec, k, b[k]);
}

bool AgeCustRec(std::string& rec, int passes) {
    double b[10] = {};
    for (int k = 1; k <= 9; ++k) b[k] = Aged(rec, k);
    bool moved[10] = {};
    bool any = false;
    for (int p = 0; p < passes; ++p)
        for (int k = 8; k >= 1; --k)
            if (b[k] > 0) {
                b[k + 1] = Sum(b[k + 1], b[k]);
                b[k] = 0;
                moved[k] = moved[k + 1] = any = true;
            }
    // Only the buckets that took part are rewritten; the others keep their text (blanks stay).
    for (int k = 1; k <= 9; ++k)
        if (moved[k]) PutAged(rec, k, b[k]);
    return any;
}

bool OverCreditLimit(std::string_view custRec, std::string_view creditRec, double amount) {
    // What lowers the balance takes no credit, however far over the limit the balance stands.
    if (RoundCents(amount) < 0) return false;
    double limit = NumVal(FieldAt(creditRec, kCreditLimit, kCreditLimitW));
    if (!(limit > 10)) return false;
    return limit < Sum(Money(custRec, kBalance, kBalanceW), amount);
}

std::string RejectRecord(std::string_view custCode, std::string_view today) {
    std::string rec(kAutosuspW, ' ');
    PutField(rec, kCode, kCodeW, custCode);
    PutField(rec, kRejectDate, kRejectDateW, today);
    return rec;
}

}  // namespace shared

// ---- The table procedures -------------------------------------------------------------------

namespace shared {

namespace {
constexpr int kPayCode = 2, kPayWeek = 6, kPaid = 21;
}

void AddToCustBal(Core& core, std::string_view custKey, double amount, int slot, std::string_view date) {
    AgeWeeks w = AgeWeekStarts(core.WeekRec.WeekStartDate);
    if (SeekForWrite(core, custKey, slot) != 0) return;
    long recNo = xb::d4recNoLow(core.DbHandle[static_cast<std::size_t>(slot)]);
    SetWeekOf(core, date);
    BookCustBal(core.RecStr, amount, core.TransWeek, w);
    StoreRecord(core, slot, static_cast<std::int32_t>(recNo));
}

std::string CustRecOverLimit(std::string_view rec) {
    namespace cu = schema::customer;
    const auto held = [&](const char* what, schema::Col col) {
        return OverFieldLimit(what, NumVal(FieldAt(rec, col)), {col.len, 2});
    };
    std::string refused = held("The customer's balance", cu::BALANCE);
    for (int k = 1; k <= 9 && refused.empty(); ++k)
        refused = held("An ageing amount of the customer", cu::AGEDBAL(k));
    return refused;
}

std::string CustBalOverLimit(Core& core, std::string_view custKey, double amount, int slot,
                             std::string_view date) {
    if (SeekForWrite(core, custKey, slot) != 0) return "";
    std::string rec = core.RecStr;
    const std::string week = core.TransWeek;
    SetWeekOf(core, date);
    BookCustBal(rec, amount, core.TransWeek, AgeWeekStarts(core.WeekRec.WeekStartDate));
    core.TransWeek = week;
    return CustRecOverLimit(rec);
}

void ReduceCustBal(Core& core, std::string_view custKey, double amount, int slot) {
    // The customer is sought and written back on the one slot the caller names (slot 1 in every
    // caller), so the record number always belongs to the table it is written to.
    if (SeekForWrite(core, custKey, slot) != 0) return;
    long recNo = xb::d4recNoLow(core.DbHandle[static_cast<std::size_t>(slot)]);
    ReduceCustBalRec(core.RecStr, amount, core.TransWeek, AgeWeekStarts(core.WeekRec.WeekStartDate));
    StoreRecord(core, slot, static_cast<std::int32_t>(recNo));
}

bool AgeAll(Core& core, int count, const std::function<void(const std::string&)>& status) {
    if (status) status("Ageing Customers ..");
    OpenTable(core, "customer", 1, "CODE", 1, OpenChecks::None);
    xb::Table* t = core.DbHandle[1];
    auto close = [&] {
        if (t) xb::d4close(t);
        core.DbHandle[1] = nullptr;
        core.IndexHandle[1] = nullptr;
    };
    if (!t || !core.TagHandle[1]) {
        close();
        return false;
    }
    // One pass per week rolled: the start-up passes the weeks rolled plus one, and any count of
    // 1 or more ages by one week at least.
    if (count >= 1) {
        const int passes = std::max(1, count - 1);
        try {
            int rc = 0;
            for (rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
                core.RecStr = ReadRecord(core, 1);
                if (AgeCustRec(core.RecStr, passes)) {
                    long recNo = xb::d4recNoLow(t);
                    StoreRecord(core, 1, static_cast<std::int32_t>(recNo));
                }
            }
            Checked(core, 1, rc);
        } catch (const WriteFailed&) {
            close();
            throw;
        }
    }
    close();
    return true;
}

double SumPayInv(Core& core, std::string_view custRec, std::string_view date) {
    std::string code = FieldAt(custRec, kCode, kCodeW);
    xb::Table* t = core.DbHandle[10];
    double sum = 0;
    core.RetCode = static_cast<std::int16_t>(xb::d4seek(t, code + std::string(date)));
    while (core.RetCode == 0) {
        std::string rec = ReadRecord(core, 10);
        if (FieldAt(rec, kPayCode, 4) != code || FieldAt(rec, kPayWeek, 8) != date) break;
        sum = RoundCents(sum + FieldVal(rec, kPaid));
        core.RetCode = static_cast<std::int16_t>(xb::d4skip(t, 1));
    }
    return sum;
}

int ChkCreditLimit(Core& core, std::string_view custRec, std::string_view creditRec, double amount, int slot) {
    if (!OverCreditLimit(custRec, creditRec, amount)) return 0;
    std::string code = FieldAt(custRec, kCode, kCodeW);
    bool found = SeekForWrite(core, code, slot) == 0;
    long recNo = found ? xb::d4recNoLow(core.DbHandle[static_cast<std::size_t>(slot)]) : 0;
    core.RecStr = RejectRecord(code, core.Today);
    StoreRecord(core, slot, static_cast<std::int32_t>(recNo));
    return 1;
}

}  // namespace shared
