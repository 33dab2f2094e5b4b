// The ledger posting as the ledger forms use it: the month of this financial year, the month of
// the last one, and the July carry of a balance-sheet account with 1010 following.
#include "shared/postings/LedgerPostings.h"
#include "vezo/ledger/tests/LedgerFixture.h"

namespace {

using namespace ledger_test;

class PostLedgerTest : public LedgerFolder {};

// The fixture's today is 13-09-2024 and the financial year starts in July, so 20240630 lands in
// last year's June and 20240701 in this July. For 2000, 2110 and 3999 a last-year amount is also
// added to this July. Account 1010 then takes it with the same sign for a debit account and the
// opposite sign for a credit one: 12.50 on 3999 gives 1010 -12.50.
TEST_F(PostLedgerTest, BucketsAndTheCarryOfLastYear) {
    struct Case {
        const char* account;
        const char* date;
        std::map<std::string, std::string> sep, july, lastJune;  // the accounts changed
    } cases[] = {
        {"6100", "20240905", {{"6100", "12.50"}}, {}, {}},
        {"6100", "20240701", {}, {{"6100", "12.50"}}, {}},
        {"6100", "20240630", {}, {}, {{"6100", "12.50"}}},  // last year: no carry
        {"4010", "20240615", {}, {}, {{"4010", "12.50"}}},
        {"2110", "20240615", {}, {{"2110", "12.50"}, {"1010", "12.50"}}, {{"2110", "12.50"}}},
        {"3999", "20240615", {}, {{"3999", "12.50"}, {"1010", "-12.50"}}, {{"3999", "12.50"}}},
        {"2000", "20230810", {}, {{"2000", "12.50"}, {"1010", "12.50"}}, {}},
    };
    for (const Case& c : cases) {
        // Blank accounts for each case, so that amounts do not add up from one case to the next.
        Table("genled", {Account("1010"), Account("2000"), Account("2110"), Account("3999"),
                         Account("4010"), Account("6100")});
        shared::OpenTable(core(), "genled", 1, "CODE", 1);
        shared::PostLedger(core(), s().cfg, c.account, c.date, 1, 12.5);
        vezo::CloseTables(s());
        const std::pair<int, const std::map<std::string, std::string>*> months[] = {
            {kSep, &c.sep}, {kJuly, &c.july}, {kLastJune, &c.lastJune}};
        for (auto [col, expected] : months)
            for (const auto& [code, amount] : Buckets(col)) {
                // An account the case does not name must still be blank, which also catches a
                // posting to the wrong account.
                auto it = expected->find(code);
                EXPECT_EQ(amount, it == expected->end() ? "" : it->second)
                    << c.account << " " << c.date << " " << code << " at " << col;
            }
        if (std::string_view(c.date) == "20230810") {
            // Last year's buckets start with July at 182, 12 columns each, so August is at 194 and
            // June at 314.
            EXPECT_EQ(Buckets(182 + 12)["2000"], "12.50");  // last year's August
        }
    }
}

TEST_F(PostLedgerTest, CarryWithout1010AndLedgerOff) {
    Table("genled", {Account("2110")});
    shared::OpenTable(core(), "genled", 1, "CODE", 1);
    shared::PostLedger(core(), s().cfg, "2110", "20240615", 1, 5);
    // With the option off the September posting must leave its bucket blank, while the two June
    // amounts stand.
    s().cfg.Config1.SetLedgerOn("0");
    shared::PostLedger(core(), s().cfg, "2110", "20240905", 1, 5);
    vezo::CloseTables(s());
    EXPECT_EQ(Buckets(kLastJune)["2110"], "5.00");
    EXPECT_EQ(Buckets(kJuly)["2110"], "5.00");
    EXPECT_EQ(Buckets(kSep)["2110"], "");
}

}  // namespace
