// Ledger and supplier postings: an amount added into one month total of an account, with the
// brought-forward balance following a change to last year, and the financial-year roll.
#include "shared/LedgerPostings.h"

#include "shared/RecordFields.h"
#include "shared/TextHelpers.h"

namespace shared {

namespace {
// Adds amounts into the twelve-character month columns of a fixed-width account record and rolls
// that record into a new year. A date first becomes a bucket, which picks the month PostLedgerRec
// changes; a true result means month 1 moved as well, and FollowInEquity makes the matching change
// in the equity record. Years run from July to June.
constexpr int kMonthW = 12;
// The two year blocks adjoin: 38 + 12 x 12 = 182.
constexpr int kMonth1 = 38, kPrevMonth1 = 182;

double Money(std::string_view rec, int col, int width) { return RoundCents(NumVal(FieldAt(rec, col, width))); }
void AddMoney(std::string& rec, int col, int width, double amount) {
    PutField(rec, col, width, FormatMoney(RoundCents(Money(rec, col, width) + amount), width));
}
bool BalanceSheet(std::string_view account) { return account >= "2000" && account <= "3999"; }
}  // namespace

LedgerBucket LedgerBucketOf(std::string_view date, std::string_view today) {
    int todayYear = ToInt(today.substr(0, 4));
    int todayMonth = ToInt(today.substr(4, 2));
    // With today 20240315 the year began on 20230701, so 20230630 counts as the previous year;
    // comparing as text works because the dates are yyyymmdd.
    int startYear = todayMonth >= 7 ? todayYear : todayYear - 1;
    std::string start = std::to_string(startYear) + "0701";
    int month = ToInt(date.substr(4, 2));
    LedgerBucket b;
    // July gives 1, December 6, January 7 and June 12.
    b.month = month >= 7 ? month - 6 : month + 6;
    b.prevYear = date < std::string_view(start);
    return b;
}

bool PostLedgerRec(std::string& rec, std::string_view account, const LedgerBucket& b, double amount) {
    AddMoney(rec, b.col(), kMonthW, amount);
    if (!b.prevYear || !BalanceSheet(account)) return false;
    AddMoney(rec, kMonth1, kMonthW, amount);
    return true;
}

void FollowInEquity(std::string& rec1010, std::string_view account, double amount) {
    // An amount of 50 on account 2100 takes 50 off month 1; on 3100 it adds 50.
    AddMoney(rec1010, kMonth1, kMonthW, account >= "3000" ? amount : -amount);
}

void RollLedgerRec(std::string& rec, double& stock) {
    std::string account = FieldAt(rec, 2, 4);
    // The copy must precede the clearing, and the sum below is read from the copy.
    PutField(rec, kPrevMonth1, 12 * kMonthW, FieldAt(rec, kMonth1, 12 * kMonthW));
    PutField(rec, kMonth1, 12 * kMonthW, "");
    double last = 0;
    for (int m = 0; m < 12; ++m) last = RoundCents(last + Money(rec, kPrevMonth1 + kMonthW * m, kMonthW));
    if (account >= "0000" && account <= "3999") {
        PutField(rec, kMonth1, kMonthW, FormatMoney(last, kMonthW));
    } else if (account == "4910") {
        // The caller's stock carries this total to 5010, so 4910 has to be rolled first.
        stock = last;
        PutField(rec, kMonth1, kMonthW, FormatMoney(stock, kMonthW));
    } else if (account == "5010") {
        PutField(rec, kMonth1, kMonthW, FormatMoney(stock, kMonthW));
    }
}

}  // namespace shared
