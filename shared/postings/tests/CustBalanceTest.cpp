// Customer balance and ageing on record strings: booking, netting of credits, ageing passes, the
// credit-limit check and its refusal record.
#include "shared/postings/CustBalance.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "shared/records/RecordFields.h"
#include "shared/text/TextHelpers.h"

namespace {

// Runs the customer balance routines on record strings built in memory, with no table open.
// Customer lays out a balance and up to nine week buckets, bucket 1 being the current week; a
// routine changes the string, and Bucket and Balance read the result back. Booking, reducing and
// the week lookup share the week starts that AgeWeekStarts derives from this date, while ageing
// needs only a number of passes. Expected values are compared as trimmed texts, so a blank bucket
// and "0.00" count as different.
const std::string kWeekStart = "20240105";  // W(1); W(2) 20231229, W(3) 20231222 ...

// A customer record with a balance and buckets given as texts ("" leaves the bucket blank).
std::string Customer(const std::string& balance, std::initializer_list<const char*> buckets) {
    // 444 is the last column of the ninth bucket: 373 + 8 * 8 = 437, and 8 columns from there end
    // at 444.
    std::string rec(444, ' ');
    shared::PutField(rec, 2, 4, "0012");
    // An empty text is stored as blanks, not as zero, so the cases can also start from a record
    // that never had a balance.
    shared::PutField(rec, 363, 10, balance.empty() ? "" : shared::PadLeft(balance, 10));
    int k = 1;
    for (const char* b : buckets) {
        std::string t(b);
        shared::PutField(rec, 373 + 8 * (k - 1), 8, t.empty() ? "" : shared::PadLeft(t, 8));
        ++k;
    }
    return rec;
}
// Columns count from 1, and so does k: bucket 3 starts at 373 + 16 = 389.
std::string Bucket(const std::string& rec, int k) { return shared::FieldAt(rec, 373 + 8 * (k - 1), 8); }
std::string Balance(const std::string& rec) { return shared::FieldAt(rec, 363, 10); }

TEST(CustBalance, WeekStartsGoBackSevenDaysABucket) {
    // The result is used from index 1, so that w[k] is the start of bucket k's week; w[9] lies 8 *
    // 7 = 56 days back.
    auto w = shared::AgeWeekStarts(kWeekStart);
    EXPECT_EQ(w[1], "20240105");
    EXPECT_EQ(w[2], "20231229");
    EXPECT_EQ(w[9], "20231110");
    EXPECT_EQ(shared::BucketOfWeek("20240105", w), 1);
    EXPECT_EQ(shared::BucketOfWeek("20231222", w), 3);
    EXPECT_EQ(shared::BucketOfWeek("20231001", w), 9);  // older than W(9)
    EXPECT_EQ(shared::BucketOfWeek("20240112", w), 0);  // after the current week
}

// A credit booked to an older week pays that week first, then the newer ones, and what is left
// stays as credit in bucket 1. With -50 on week 3, bucket 3 takes 30 and bucket 2 takes 10,
// leaving -10 in bucket 1; the 5.00 in the older bucket 4 is not touched.
TEST(CustBalance, BookingCases) {
    auto w = shared::AgeWeekStarts(kWeekStart);
    struct Case {
        const char* what;
        std::string rec;
        double amount;
        std::string week;
        const char* balance;
        std::initializer_list<const char*> buckets;  // expected texts, trimmed ("" blank)
    } cases[] = {
        {"sale two weeks back", Customer("0.00", {"0.00", "0.00", "0.00"}), 50, "20231222", "50.00",
         {"0.00", "0.00", "50.00"}},
        {"sale into a current-week credit", Customer("-50.00", {"-50.00"}), 30, "20240105", "-20.00",
         {"-20.00", "", ""}},
        {"sale larger than the current-week credit", Customer("-50.00", {"-50.00"}), 80, "20240105",
         "30.00", {"30.00", "", ""}},
        {"credit pays its week, then newer weeks", Customer("40.00", {"0.00", "10.00", "30.00", "5.00"}),
         -50, "20231222", "-10.00", {"-10.00", "0.00", "0.00", "5.00"}},
        {"older than W(9)", Customer("", {}), 12.34, "20230101", "12.34",
         {"", "", "", "", "", "", "", "", "12.34"}},
        {"week after the current one", Customer("", {"5.00"}), 7, "20240112", "7.00", {"12.00"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy, because the untouched c.rec is compared with the result below.
        std::string rec = c.rec;
        shared::BookCustBal(rec, c.amount, c.week, w);
        EXPECT_EQ(shared::Trim(Balance(rec)), c.balance);
        int k = 1;
        // Only the buckets listed in the case are checked. k has already moved on when the message
        // is built, hence k - 1.
        for (const char* b : c.buckets) EXPECT_EQ(shared::Trim(Bucket(rec, k++)), b) << "bucket " << k - 1;
        EXPECT_EQ(rec.substr(0, 362), c.rec.substr(0, 362));  // nothing before the balance moves
    }
}

// Here a credit may reach older weeks too. In the third case bucket 2 goes from 10 to -30, bucket
// 1's 20 brings that to -10, and the oldest debt of 30 pays the rest and keeps 20.
TEST(CustBalance, ReduceNetsCreditsAgainstTheOldestDebts) {
    auto w = shared::AgeWeekStarts(kWeekStart);
    struct Case {
        const char* what;
        std::string rec;
        double amount;
        std::string week;
        const char* balance;
        std::initializer_list<const char*> buckets;
    } cases[] = {
        {"credit of the current week", Customer("30.00", {"0", "10.00", "20.00"}), 100, "20240105",
         "-70.00", {"-70.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"reversal of an old sale", Customer("80.00", {"30.00", "", "50.00"}), 50, "20231222", "30.00",
         {"30.00", "0.00", "0.00"}},
        {"reversal larger than its week: the rest nets down to the current week, then the oldest",
         Customer("60.00", {"20.00", "10.00", "", "", "", "", "", "", "30.00"}), 40, "20231229", "20.00",
         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "20.00"}},
        {"week after the current one comes off the current week", Customer("10.00", {"10.00"}), 4,
         "20240112", "6.00", {"6.00"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string rec = c.rec;
        // The amount is given as a positive number and taken off: 100 off a balance of 30 leaves
        // -70.
        shared::ReduceCustBalRec(rec, c.amount, c.week, w);
        EXPECT_EQ(shared::Trim(Balance(rec)), c.balance);
        int k = 1;
        for (const char* b : c.buckets) EXPECT_EQ(shared::Trim(Bucket(rec, k++)), b) << "bucket " << k - 1;
        double sum = 0;
        for (int j = 1; j <= 9; ++j) {
            sum += shared::NumVal(Bucket(rec, j));
            // Bucket 1 is left out because it alone may end as a credit, as the -70.00 of the
            // first case does.
            if (j > 1) {
                EXPECT_GE(shared::NumVal(Bucket(rec, j)), 0) << "bucket " << j;
            }
        }
        // This holds because each starting record above has buckets that add up to its balance.
        // The tolerance absorbs the rounding of adding doubles.
        EXPECT_NEAR(sum, shared::NumVal(Balance(rec)), 0.001);
    }
}

// A pass moves debts only. In the first case the 10.00 joins the -5.00 in bucket 2 and gives 5.00,
// and in the second the ninth bucket keeps its 4.00 and takes in 3.00, having no older bucket to
// pass it to.
TEST(CustBalance, AgeingMovesDebtsOneWeekAPass) {
    struct Case {
        const char* what;
        std::string rec;
        int passes;
        bool moved;
        std::initializer_list<const char*> buckets;
    } cases[] = {
        {"debt moves, credit stays and nets", Customer("5.00", {"10.00", "-5.00", ""}), 1, true,
         {"0.00", "5.00", ""}},
        {"ninth bucket adds up", Customer("7.00", {"", "", "", "", "", "", "", "3.00", "4.00"}), 1, true,
         {"", "", "", "", "", "", "", "0.00", "7.00"}},
        {"three weeks rolled", Customer("12.00", {"12.00"}), 3, true, {"0.00", "0.00", "0.00", "12.00"}},
        {"nothing to move", Customer("-3.00", {"-3.00"}), 2, false, {"-3.00"}},
        {"no passes", Customer("12.00", {"12.00"}), 0, false, {"12.00"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string rec = c.rec;
        // The result tells whether any bucket changed; it is false for a record holding only a
        // credit, even with two passes.
        EXPECT_EQ(shared::AgeCustRec(rec, c.passes), c.moved);
        int k = 1;
        for (const char* b : c.buckets) EXPECT_EQ(shared::Trim(Bucket(rec, k++)), b) << "bucket " << k - 1;
        // Ageing shifts amounts between weeks, so the balance must stay the same down to its
        // padding.
        EXPECT_EQ(Balance(rec), Balance(c.rec));
    }
}

TEST(CustBalance, CreditLimitCases) {
    // The limit comes from a second record, apart from the customer's, in columns 343 to 348.
    auto credit = [](const char* limit) {
        std::string rec(460, ' ');
        shared::PutField(rec, 343, 6, shared::PadLeft(limit, 6));
        return rec;
    };
    struct Case {
        const char* limit;
        const char* balance;
        double amount;
        bool over;
    } cases[] = {
        {"10", "1000.00", 5000, false},  // 10 dollars or less: no limit
        {"", "1000.00", 5000, false},
        {"500", "450.00", 50, false},  // reaching the limit exactly is allowed
        {"500", "450.00", 50.01, true},
        {"500", "-20.00", 400, false},
        {"500", "900.00", -50, false},  // lowering a balance over the limit takes no credit
        {"500", "900.00", 0, true},     // nothing added to a balance over the limit
    };
    // The test is balance plus amount against the limit: 450.00 + 50.01 = 500.01 is over 500,
    // while -20.00 + 400 = 380 is not.
    for (auto& c : cases)
        EXPECT_EQ(shared::OverCreditLimit(Customer(c.balance, {}), credit(c.limit), c.amount), c.over)
            << c.limit << " " << c.balance << " " << c.amount;
}

TEST(CustBalance, RefusalRecordHoldsOnlyTheCodeAndTheDate) {
    // A blank first column, 4 of code, 8 of date and 11 blanks make a record of 24 characters.
    EXPECT_EQ(shared::RejectRecord("0012", "20240105"), " 001220240105" + std::string(11, ' '));
}

}  // namespace
