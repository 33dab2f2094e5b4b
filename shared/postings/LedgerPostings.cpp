// Ledger and supplier postings: an amount added into one month total of an account, with the
// brought-forward balance following a change to last year, and the financial-year roll.
#include "shared/postings/LedgerPostings.h"

#include <cmath>

#include "platform/forms/Runtime.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/RecordFields.h"
#include "shared/records/Tables.h"
#include "shared/records/WeekFiles.h"
#include "shared/records/WriteChecks.h"
#include "shared/schema/Tables.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/FieldLimits.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {
constexpr int kMonthW = 12;
// The two years lie end to end, 38 + 12 * 12 = 182, so last year's figure of a month is 144
// columns after this year's. LedgerBucket::col() counts from the same two columns and must change
// with them.
constexpr int kMonth1 = 38, kPrevMonth1 = 182;

double Money(std::string_view rec, int col, int width) { return RoundCents(NumVal(FieldAt(rec, col, width))); }
// The sum is rounded again before it is written, so binary fractions of a cent do not build up
// over many postings.
void AddMoney(std::string& rec, int col, int width, double amount) {
    PutField(rec, col, width, FormatMoney(RoundCents(Money(rec, col, width) + amount), width));
}
// The accounts whose July of this year holds their balance brought forward, which a change to
// last year is carried into: the other equity accounts (1011-1999), the assets and the
// liabilities. 1010 takes the counter-entry of each carried change instead.
bool BroughtForward(std::string_view account) {
    return (account > "1010" && account <= "1999") || (account >= "2000" && account <= "3999");
}
}  // namespace

// With today 20240315 the financial year starts at 20230701. A date of 20230620 then gives month 6
// + 6 = 12 and last year, which is column 182 + 132 = 314. Only the start of the year is tested,
// so a date older than last year also lands in last year's totals.
LedgerBucket LedgerBucketOf(std::string_view date, std::string_view today) {
    int todayYear = ToInt(today.substr(0, 4));
    int todayMonth = ToInt(today.substr(4, 2));
    int startYear = todayMonth >= 7 ? todayYear : todayYear - 1;
    std::string start = std::to_string(startYear) + "0701";
    int month = ToInt(date.substr(4, 2));
    LedgerBucket b;
    b.month = month >= 7 ? month - 6 : month + 6;
    b.prevYear = date < std::string_view(start);
    return b;
}

// For 100 posted to 2140 in May of last year, month 11, column 302 and this year's July at column
// 38 both rise by 100, and true tells the caller to adjust 1010. The same posting in this year
// moves one figure and returns false.
bool PostLedgerRec(std::string& rec, std::string_view account, const LedgerBucket& b, double amount) {
    AddMoney(rec, b.col(), kMonthW, amount);
    if (!b.prevYear || !BroughtForward(account)) return false;
    AddMoney(rec, kMonth1, kMonthW, amount);
    return true;
}

double EquityFollowing(std::string_view account, double amount) {
    return account >= "2000" && account <= "2999" ? amount : -amount;
}

// Turning the sign twice gives the amount back, so this also reads a bucket as a debit, as
// TrialBalanceOf does.
double DebitOf(std::string_view account, double amount) {
    const bool credit =
        ("1000" <= account && account <= "1999") || ("3000" <= account && account <= "4999");
    return credit ? -amount : amount;
}

// Only this year's July of 1010 moves; its totals of last year stay as they are.
void FollowInEquity(std::string& rec1010, std::string_view account, double amount) {
    AddMoney(rec1010, kMonth1, kMonthW, EquityFollowing(account, amount));
}

void RollLedgerRec(std::string& rec, double& stock) {
    std::string account = FieldAt(rec, 2, 4);
    // The order matters: this year's block is copied before it is blanked, and the sum below reads
    // the copy.
    PutField(rec, kPrevMonth1, 12 * kMonthW, FieldAt(rec, kMonth1, 12 * kMonthW));
    PutField(rec, kMonth1, 12 * kMonthW, "");
    double last = 0;
    // July already holds the balance brought forward, so for a balance-sheet account the twelve
    // figures add up to its closing balance.
    for (int m = 0; m < 12; ++m) last = RoundCents(last + Money(rec, kPrevMonth1 + kMonthW * m, kMonthW));
    if (account >= "0000" && account <= "3999") {
        PutField(rec, kMonth1, kMonthW, FormatMoney(last, kMonthW));
    } else if (account == "4910") {
        // stock belongs to the caller and lasts from record to record, so 4910 must be rolled
        // before 5010, which otherwise opens with whatever stock held before.
        stock = last;
        PutField(rec, kMonth1, kMonthW, FormatMoney(stock, kMonthW));
    } else if (account == "5010") {
        PutField(rec, kMonth1, kMonthW, FormatMoney(stock, kMonthW));
    }
}

}  // namespace shared

// ---- The table procedures -------------------------------------------------------------------

namespace shared {

namespace {
constexpr int kLedgerSlot = 7;
constexpr int kSuppBalance = 139, kSuppBalanceW = 10;
long RecNoOf(Core& core, int slot) { return xb::d4recNoLow(core.DbHandle[static_cast<std::size_t>(slot)]); }
bool LedgerOn(const ConfigRecords& cfg) { return cfg.Config1.LedgerOn() == "1"; }
void CloseSlot(Core& core, xb::Table* t) {
    xb::d4close(t);
    core.DbHandle[1] = nullptr;
    core.IndexHandle[1] = nullptr;
}
}  // namespace

// The seek, the change and the store all work on core.RecStr. The record number is taken straight
// after the seek, and the account is stored before 1010 is sought, because that seek brings 1010
// into the same buffer.
void PostLedger(Core& core, const ConfigRecords& cfg, std::string_view account, std::string_view date,
                int slot, double amount) {
    if (!LedgerOn(cfg)) return;
    if (SeekForWrite(core, account, slot) != 0) return;
    long recNo = RecNoOf(core, slot);
    LedgerBucket b = LedgerBucketOf(date, core.Today);
    bool carried = PostLedgerRec(core.RecStr, account, b, amount);
    StoreRecord(core, slot, static_cast<std::int32_t>(recNo));
    if (!carried) return;
    if (SeekForWrite(core, "1010", slot) != 0) return;
    recNo = RecNoOf(core, slot);
    FollowInEquity(core.RecStr, account, amount);
    StoreRecord(core, slot, static_cast<std::int32_t>(recNo));
}

void UpDateGl(Core& core, const ConfigRecords& cfg, double amount, double tax, double cost, std::string_view date) {
    if (!LedgerOn(cfg)) return;
    std::string ymd = DmyToYmd(date);
    // Both accounts of a pair take the same sign because income and liability buckets hold credits
    // as positive amounts. A sale of 100 adds 100 to 4010, a credit, and 100 to 2140, a debit. A
    // zero amount writes neither record.
    auto pair = [&](const char* a, const char* b, double v) {
        if (v == 0) return;
        PostLedger(core, cfg, a, ymd, kLedgerSlot, v);
        PostLedger(core, cfg, b, ymd, kLedgerSlot, v);
    };
    pair("4010", "2140", amount);
    pair("6510", "3120", tax);
    pair("2160", "4910", cost);
}

std::string SaleLedgerDate(std::string_view weekStart, std::string_view day, bool contract) {
    if (!contract) return std::string(day);
    // Names a financial year by the calendar year of its July: 20240628 gives 2023 and 20240702
    // gives 2024. A contract charge for that second day, in a week begun on the first, is
    // therefore dated 20240701.
    const auto fyOf = [](std::string_view ymd) {
        const int year = ToInt(ymd.substr(0, 4));
        return ymd.substr(4, 2) >= "07" ? year : year - 1;
    };
    const int fy = fyOf(day);
    if (fyOf(weekStart) == fy) return std::string(weekStart);
    return std::to_string(fy) + "0701";
}

void SaleMonths::Add(std::string_view day, double nett, double tax, double cost) {
    const std::string date = SaleLedgerDate(week_, day, contract_);
    Figures& f = months_[date.substr(0, 6)];
    // Any date of the month would do, since the ledger bucket depends on the month and a financial
    // year starts on the first of one.
    if (f.date.empty()) f.date = date;
    f.nett += nett;
    f.tax += tax;
    f.cost += cost;
}

// Each month but the last posts its rounded share, which is taken off the totals; the last posts
// what remains. With 30.004 in June, 70.004 in July and a total of 100.01, June posts 30.00 and
// July 70.01. The sign is applied only on posting, so the subtraction works on unsigned shares.
void SaleMonths::Post(Core& core, const ConfigRecords& cfg, double sign, double nett, double tax,
                      double cost) const {
    const auto post = [&](double n, double t, double c, const std::string& date) {
        UpDateGl(core, cfg, sign * RoundCents(n), sign * RoundCents(t), sign * RoundCents(c), YmdToDmy(date));
    };
    if (months_.empty()) {
        post(nett, tax, cost, SaleLedgerDate(week_, week_, contract_));
        return;
    }
    std::size_t left = months_.size();
    // The map runs in yyyymm order, so the remainder falls to the latest month.
    for (const auto& [month, f] : months_) {
        if (--left == 0) {
            post(nett, tax, cost, f.date);
            return;
        }
        const double n = RoundCents(f.nett), t = RoundCents(f.tax), c = RoundCents(f.cost);
        post(n, t, c, f.date);
        nett -= n;
        tax -= t;
        cost -= c;
    }
}

// For 100 plus 10 tax, 5020 takes a debit of 100, 3110 a credit of 110, and the -10 on 3120 is a
// debit of 10, so both sides come to 110. The stock pair 2160 and 4910 takes 100 each. Unlike
// UpDateGl, the date must already be yyyymmdd, as it goes to PostLedger unchanged.
void PostPurchLedger(Core& core, const ConfigRecords& cfg, double amount, double tax, std::string_view date) {
    if (!LedgerOn(cfg)) return;
    if (amount != 0) {
        PostLedger(core, cfg, "5020", date, kLedgerSlot, amount);
        PostLedger(core, cfg, "3110", date, kLedgerSlot, amount + tax);
    }
    if (tax != 0) PostLedger(core, cfg, "3120", date, kLedgerSlot, -tax);
    if (amount != 0) {
        PostLedger(core, cfg, "2160", date, kLedgerSlot, amount);
        PostLedger(core, cfg, "4910", date, kLedgerSlot, amount);
    }
}

void AddToSuppBal(Core& core, std::string_view custRec, double amount) {
    const std::int16_t rc = SeekRecord(core, FieldAt(custRec, 2, 4), 1);
    if (rc != 0) {
        // A number of 0 or more gets a blank where a minus sign would stand: 7 shows as "( 7 )"
        // and -1 as "(-1 )".
        std::string no = core.ReportNo >= 0 ? " " + std::to_string(core.ReportNo) : std::to_string(core.ReportNo);
        const std::string text = "Problem in Updating Supplier!! (" + no + " )";
        // An engine error stops the save with the same words; a supplier not on file does not.
        if (rc < 0) throw FailureOf(core, 1, rc, text);
        forms::MsgBox(core.Rt, text, forms::vbExclamation);
        return;
    }
    long recNo = RecNoOf(core, 1);
    AddMoney(core.RecStr, kSuppBalance, kSuppBalanceW, amount);
    StoreRecord(core, 1, static_cast<std::int32_t>(recNo));
}

std::string SuppBalOverLimit(Core& core, std::string_view suppCode, double amount) {
    if (SeekForWrite(core, suppCode, 1) != 0) return "";
    const double after = NumVal(FieldAt(core.RecStr, kSuppBalance, kSuppBalanceW)) + amount;
    return OverFieldLimit("The supplier's balance", after, {kSuppBalanceW, 2});
}

std::string LedgerOverLimit(Core& core, const ConfigRecords& cfg, std::string_view account,
                            std::string_view date, int slot, double amount) {
    if (!LedgerOn(cfg) || SeekForWrite(core, account, slot) != 0) return "";
    // The posting is tried on a copy, so core.RecStr keeps the record as stored. All 24 figures
    // are then read back, because a change to last year can move July as well as its own month.
    std::string rec = core.RecStr;
    PostLedgerRec(rec, account, LedgerBucketOf(date, core.Today), amount);
    for (int m = 1; m <= 12; ++m)
        for (const schema::ColArray& a : {schema::genled::MONTHAMT, schema::genled::PREVAMT})
            if (std::string r =
                    OverFieldLimit("The month's amount of ledger account " + std::string(account),
                                   NumVal(FieldAt(rec, a(m))), {a.len, 2});
                !r.empty())
                return r;
    return "";
}

// Walks genled in code order, which brings 4910 before 5010 as RollLedgerRec needs. outBy adds up
// the records after their roll, so it is the difference the new year opens with.
void RollLedgerYear(Core& core) {
    OpenTable(core, "genled", 1, "CODE", 1);
    xb::Table* t = core.DbHandle[1];
    double stock = 0, outBy = 0;
    int rc = 0;
    try {
        for (rc = xb::d4top(t); rc == 0; rc = xb::d4skip(t, 1)) {
            core.RecStr = ReadRecord(core, 1);
            RollLedgerRec(core.RecStr, stock);
            outBy += TrialBalanceOf(core.RecStr, false);
            StoreRecord(core, 1, static_cast<std::int32_t>(xb::d4recNoLow(t)));
        }
        // The loop ends on any nonzero result, the end of the table or an engine error. The check
        // stands inside the try so that a WriteFailed from it closes the table too.
        Checked(core, 1, rc);
    } catch (const WriteFailed&) {
        CloseSlot(core, t);
        throw;
    }
    CloseSlot(core, t);
    const int month = ToInt(core.Today.substr(4, 2));
    // The year is that of the July just begun or last past: Today 20240702 gives 2024, and so does
    // 20250215.
    KeepYearOutBy(core, ToInt(core.Today.substr(0, 4)) - (month < 7 ? 1 : 0), outBy);
}

// Debits come out positive and credits negative, so balanced books add up to 0: 100 on 2140 gives
// 100 and 100 on 4010 gives -100.
double TrialBalanceOf(std::string_view rec, bool prev) {
    const std::string account = FieldAt(rec, 2, 4);
    if (account < "1010") return 0;
    double sum = 0;
    for (int m = 0; m < 12; ++m)
        sum += NumVal(FieldAt(rec, (prev ? kPrevMonth1 : kMonth1) + kMonthW * m, kMonthW));
    return DebitOf(account, sum);
}

void KeepYearOutBy(Core& core, int year, double outBy) {
    // Rounded, not cut, since a product such as 12.34 * 100 may lie just below the whole cent. The
    // cents must fit 32 bits, about 21.4 million dollars either way; beyond that year 0 is stored,
    // which KeptYearOutBy matches with no real year.
    const double cents = std::round(outBy * 100);
    const bool fits = std::fabs(cents) < 2147483647.0;
    WriteMonthend(core, kYearOutByCents, fits ? static_cast<std::int32_t>(cents) : 0);
    WriteMonthend(core, kYearOutByYear, fits ? year : 0);
}

bool KeptYearOutBy(Core& core, int year, double& outBy) {
    if (ReadMonthend(core, kYearOutByYear) != year) return false;
    outBy = ReadMonthend(core, kYearOutByCents) / 100.0;
    return true;
}

}  // namespace shared
