// Ledger postings on record strings: the month buckets across the financial year, the
// brought-forward balance following last year's changes, and the year roll.
#include "shared/postings/LedgerPostings.h"

#include <gtest/gtest.h>

#include "shared/records/RecordFields.h"
#include "shared/text/TextHelpers.h"

namespace {

// Tests ledger postings on account records held as strings, with Account making a blank one and
// Month and PrevMonth reading the twelve months of this year and of last year. Months count from
// July, so month 1 is July and month 12 June. The tests go from choosing the column for a date,
// through posting an amount there and carrying it into the new year, to the roll that turns this
// year into last year.
std::string Account(const char* code) {
    // 325 is the last column of last year's June: 170 + 12 * 12 = 314, plus 12 columns.
    std::string rec(325, ' ');
    shared::PutField(rec, 2, 4, code);
    return rec;
}
std::string Month(const std::string& rec, int m) { return shared::FieldAt(rec, 26 + 12 * m, 12); }
std::string PrevMonth(const std::string& rec, int m) { return shared::FieldAt(rec, 170 + 12 * m, 12); }

// The column follows from the financial year of today's date, not from the calendar year. With
// today in February 2015, January 2015 is month 7 of this year: 26 + 12 * 7 = 110.
TEST(LedgerPostings, BucketsAcrossTheFinancialYear) {
    struct Case {
        const char* today;
        const char* date;
        int col;
    } cases[] = {
        {"20140915", "20140802", 50},
        {"20140915", "20140620", 314},
        {"20140915", "20130810", 194},
        {"20150210", "20140810", 50},
        {"20150210", "20130810", 194},
        {"20150210", "20150105", 110},
        {"20140701", "20140701", 38},   // the first day of the year
        {"20140701", "20140630", 314},  // the last day of the year before
    };
    for (auto& c : cases)
        EXPECT_EQ(shared::LedgerBucketOf(c.date, c.today).col(), c.col) << c.today << " " << c.date;
}

TEST(LedgerPostings, LastYearChangesOfBalanceSheetAccountsCarryForward) {
    // June 2014 seen from September 2014 is last year's month 12, so each posting below lands in
    // PrevMonth 12.
    shared::LedgerBucket last = shared::LedgerBucketOf("20140620", "20140915");
    struct Case {
        const char* account;
        bool carried;
        const char* equity;  // 1010's July afterwards
    } cases[] = {
        {"2140", true, "100.00"},
        {"3110", true, "-100.00"},
        {"4010", false, ""},
        // Another equity account brings its balance forward as the roll does; 1010 takes the
        // counter-entry, so its own change stays in last year.
        {"1040", true, "-100.00"},
        {"1010", false, ""},
    };
    for (auto& c : cases) {
        std::string rec = Account(c.account);
        // The result tells the caller whether this year's July moved too, in which case 1010 has
        // to follow.
        bool carried = shared::PostLedgerRec(rec, c.account, last, 100);
        EXPECT_EQ(carried, c.carried) << c.account;
        EXPECT_EQ(shared::Trim(PrevMonth(rec, 12)), "100.00") << c.account;
        EXPECT_EQ(shared::Trim(Month(rec, 1)), c.carried ? "100.00" : "") << c.account;
        std::string equity = Account("1010");
        // 1010 moves the same way for 2140 but the opposite way for 3110 and 1040.
        if (carried) shared::FollowInEquity(equity, c.account, 100);
        EXPECT_EQ(shared::Trim(Month(equity, 1)), c.equity) << c.account;
    }
    // This year's postings change only their month.
    std::string rec = Account("2140");
    EXPECT_FALSE(shared::PostLedgerRec(rec, "2140", shared::LedgerBucketOf("20140802", "20140915"), 25.5));
    EXPECT_EQ(Month(rec, 2), "       25.50");
    EXPECT_EQ(shared::Trim(Month(rec, 1)), "");
}

TEST(LedgerPostings, YearRoll) {
    double stock = 0;
    std::string a2140 = Account("2140");
    shared::PutField(a2140, 38, 12, shared::FormatMoney(200, 12));
    shared::PutField(a2140, 50, 12, shared::FormatMoney(100, 12));
    shared::PutField(a2140, 170 + 12, 12, "");  // nothing else
    shared::PutField(a2140, 38 + 12 * 11, 12, shared::FormatMoney(50, 12));
    // Offset 37 is column 38, so this takes this year's twelve months, 144 characters, before the
    // roll overwrites them.
    std::string thisYear = a2140.substr(37, 144);
    shared::RollLedgerRec(a2140, stock);
    EXPECT_EQ(a2140.substr(181, 144), thisYear);
    // The new July is the sum of the old year: 200 + 100 + 50 = 350. August to June must then be
    // blank.
    EXPECT_EQ(Month(a2140, 1), "      350.00");
    EXPECT_EQ(a2140.substr(49, 132), std::string(132, ' '));

    // 4010 brings nothing forward: its September amount moves to last year and this year starts
    // blank.
    std::string a4010 = Account("4010");
    shared::PutField(a4010, 62, 12, shared::FormatMoney(-900, 12));
    shared::RollLedgerRec(a4010, stock);
    EXPECT_EQ(a4010.substr(37, 144), std::string(144, ' '));
    EXPECT_EQ(shared::Trim(PrevMonth(a4010, 3)), "-900.00");

    std::string a4910 = Account("4910"), a5010 = Account("5010");
    shared::PutField(a4910, 38, 12, shared::FormatMoney(1000, 12));
    shared::PutField(a4910, 38 + 12 * 5, 12, shared::FormatMoney(-250.25, 12));
    shared::PutField(a5010, 38, 12, shared::FormatMoney(800, 12));
    shared::RollLedgerRec(a4910, stock);
    // Has to come after 4910, whose total 1000 - 250.25 = 749.75 is handed on through stock. 5010
    // opens with that figure, and its own 800 goes to last year only.
    shared::RollLedgerRec(a5010, stock);
    EXPECT_EQ(shared::Trim(Month(a4910, 1)), "749.75");
    EXPECT_EQ(shared::Trim(Month(a5010, 1)), "749.75");
    EXPECT_EQ(shared::Trim(PrevMonth(a5010, 1)), "800.00");
}

}  // namespace
