// Customer balance and ageing: booking into the weekly buckets, netting credits against the
// oldest debts, the weekly ageing pass, the paid amount of a week and the credit-limit check.
#include "shared/CustBalance.h"

#include "shared/DateHelpers.h"
#include "shared/RecordFields.h"
#include "shared/TextHelpers.h"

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
    double limit = NumVal(FieldAt(creditRec, kCreditLimit, kCreditLimitW));
    if (!(limit > 10)) return false;
    return limit < Sum(Money(custRec, kBalance, kBalanceW), amount);
}

std::string RejectRecord(std::string_view existing, bool found, std::string_view custCode, std::string_view today) {
    std::string rec = found ? std::string(existing) : std::string(kAutosuspW, ' ');
    if (!found) PutField(rec, kCode, kCodeW, custCode);
    PutField(rec, kRejectDate, kRejectDateW, today);
    return rec;
}

}  // namespace shared
