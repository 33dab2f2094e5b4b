// Close Financial Year over a fixture ledger: last year's net profit (income 4000-4999 less
// costs and expenses from 5000 up) into this year's July bucket of 1020, the open periods from
// 1 July of the current financial year; a year already closed, and a ledger without 1020,
// refused with nothing changed.
#include <gtest/gtest.h>

#include "MaintenanceFixture.h"
#include "keldra/maintenance/YearEnd.h"
#include "platform/forms/Constants.h"
#include "shared/postings/LedgerPostings.h"
#include "shared/postings/UpdateLock.h"

namespace {

namespace gl = shared::schema::genled;

class YearEndTest : public MaintenanceFixture {
  protected:
    // An account with last year's amounts in its first months.
    static std::string account(const char* code, std::initializer_list<const char*> lastYear,
                               const char* july = "") {
        std::string r = row(gl::kWidth, {{gl::CODE, code}, {gl::MONTHAMT(1), july}});
        int m = 1;
        for (const char* v : lastYear) shared::PutField(r, gl::PREVAMT(m++), v);
        return r;
    }
    // Monthend.dat with the open periods from 1 July of year.
    void monthend(int year) {
        putData("Monthend.dat", std::string(16, '\0'));
        shared::Core& c = st.core();
        shared::WriteMonthend(c, shared::kLastRunPeriod, 2024 * 12 + 9);
        shared::WriteMonthend(c, shared::kOpenPeriod, year * 12 + 7);
        shared::WriteMonthend(c, shared::kOpenPeriodDate,
                              shared::DayNumber(std::to_string(year) + "0701"));
        shared::WriteMonthend(c, shared::kWeekParity, 2);
    }
    std::string doIt(int answer = forms::vbYes,
                     const std::function<void(keldra::YearEnd&)>& during = {}) {
        d.onModal<keldra::YearEnd>("YearEnd", [&](keldra::YearEnd& f) {
            d.answer(answer, "Are you sure?\rNo Users should be on the system!!");
            if (answer == forms::vbYes) d.answer(forms::vbOK);
            if (during) during(f);
            d.click(f.Command1);
            if (f.Visible()) d.click(f.Command2);
        });
        keldra::YearEnd f(st);
        f.Show(forms::vbModal);
        return d.messages().back().prompt;
    }
    std::string july1020() { return shared::FieldAt(find("genled", "1020"), gl::MONTHAMT(1)); }
    // Each year's trial balance (debit kinds added, equity, liabilities and income taken off).
    void expectBalanced() {
        for (int prev = 0; prev <= 1; ++prev) {
            double sum = 0;
            for (const std::string& r : records("genled")) {
                const std::string code = shared::FieldAt(r, gl::CODE);
                if (code < "1010") continue;
                const bool credit = code <= "1999" || ("3000" <= code && code <= "4999");
                for (int m = 1; m <= 12; ++m)
                    sum += (credit ? -1 : 1) * shared::NumVal(shared::FieldAt(
                                                   r, prev ? gl::PREVAMT(m) : gl::MONTHAMT(m)));
            }
            EXPECT_NEAR(sum, 0, 0.001) << (prev ? "last year" : "this year");
        }
    }
    // The transactions that post this July to equity and to another account: a customer's
    // opening balance of 42.50 (against debtors) and a drawing of 350.00 from the bank.
    void equityTransactions() {
        namespace ad = shared::schema::adjust;
        namespace po = shared::schema::posting;
        table("adjust", {row(ad::kWidth, {{ad::CUSTCODE, "0001"},
                                          {ad::DATE, "20240705"},
                                          {ad::ADJTOTAL, "   42.50"},
                                          {ad::ADJREASON, "OPENING BALANCE"},
                                          {ad::ADJTYPE, "O"}})});
        table("posting", {row(po::kWidth, {{po::DATE, "20240710"},
                                           {po::POSTSIDE, "F"},
                                           {po::CODE1, "1010"},
                                           {po::CODE2, "2110"},
                                           {po::POSTAMOUNT, "  350.00"},
                                           {po::POSTDETAIL, "DRAWINGS"}})});
    }
};

TEST_F(YearEndTest, TheYearOfTodayGivesTheOpenPeriods) {
    for (const auto& [today, start] : {std::pair{"20050615", 2004}, std::pair{"20050715", 2005}}) {
        SCOPED_TRACE(today);
        st.core().Today = today;
        monthend(start - 1);
        table("genled", {account("1020", {})});
        EXPECT_EQ(doIt(), "Previous Financial Year has been closed!");
        EXPECT_EQ(d.messages().front().title, "Close Financial Year");
        EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kOpenPeriod), start * 12 + 7);
        EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kOpenPeriodDate),
                  shared::DayNumber(std::to_string(start) + "0701"));
        // The other records are left alone.
        EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kLastRunPeriod), 2024 * 12 + 9);
        EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kWeekParity), 2);
        EXPECT_EQ(getData("Monthend.dat").size(), 16u);
    }
    EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kOpenPeriod), 24067);
}

TEST_F(YearEndTest, NetProfitOfLastYearIntoRetainedProfit) {
    st.core().Today = "20240913";
    const struct {
        const char* expense;
        const char* bank;
        const char* july;
    } cases[] = {{"  500.00", "      400.00", "      400.00"},
                 {" 1100.00", "     -200.00", "     -200.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expense);
        monthend(2023);
        // Income 1000.00 (4999 counts as income), costs and expenses 700.00 or 1300.00 (5000
        // counts as a cost); the bank below 4000 takes no part. Both years balance: the bank
        // holds last year's 100.00 of retained profit and its own, carried into July.
        table("genled",
              {account("1020", {"  100.00"}, "      100.00"), account("2110", {c.bank}, c.bank),
               account("4010", {"  300.00", "  500.00"}), account("4999", {"  200.00"}),
               account("5000", {"  100.00", "  100.00"}), account("6010", {c.expense})});
        EXPECT_EQ(doIt(), "Previous Financial Year has been closed!");
        EXPECT_EQ(july1020(), c.july);
    }
}

TEST_F(YearEndTest, ClosedYearsAndALedgerWithout1020AreRefused) {
    st.core().Today = "20240913";
    const struct {
        const char* what;
        int openFrom;
        std::vector<std::string> ledger;
        int answer;
        const char* message;
    } cases[] = {
        {"closed by this form",
         2024,
         {account("1020", {"  100.00"}, "      100.00"),
          account("2110", {"  400.00"}, "      400.00"), account("4010", {"  300.00"})},
         forms::vbYes,
         "Previous Financial Year has already been closed!"},
        {"no 1020",
         2023,
         {account("1010", {}), account("4010", {"  300.00"})},
         forms::vbYes,
         "Account 1020 (Retained Profit) not present!"},
        {"cancelled",
         2023,
         {account("1020", {"  100.00"}, "      100.00"),
          account("2110", {"  400.00"}, "      400.00"), account("4010", {"  300.00"})},
         forms::vbCancel,
         "Are you sure?\rNo Users should be on the system!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        monthend(c.openFrom);
        table("genled", c.ledger);
        const std::string ledger = getData("genled.dbf"), periods = getData("Monthend.dat");
        EXPECT_EQ(doIt(c.answer), c.message);
        EXPECT_EQ(records("genled"), c.ledger);
        EXPECT_EQ(getData("Monthend.dat"), periods);
    }
    // A second run after a close is refused.
    monthend(2023);
    table("genled", {account("1020", {"  100.00"}, "      100.00"),
                     account("2110", {"  400.00"}, "      400.00"), account("4010", {"  300.00"})});
    EXPECT_EQ(doIt(), "Previous Financial Year has been closed!");
    EXPECT_EQ(doIt(), "Previous Financial Year has already been closed!");
    EXPECT_EQ(july1020(), "      400.00");
}

TEST_F(YearEndTest, WaitsForAnotherProgramsSaveAndStaysOpenMeanwhile) {
    st.core().Today = "20240913";
    monthend(2023);
    table("genled", {account("1020", {"  100.00"}, "      100.00"),
                     account("2110", {"  400.00"}, "      400.00"), account("4010", {"  300.00"})});
    shared::UpdateLock other(dataDir());
    ASSERT_TRUE(other.Held());
    const std::string msg = doIt(forms::vbYes, [&](keldra::YearEnd& f) {
        d.atDoEvents(1, [&] {
            EXPECT_EQ(f.Caption(), shared::kLockWaitText);
            EXPECT_EQ(july1020(), "      100.00");
            d.click(f.Command2);
            EXPECT_TRUE(f.Visible());
            other.Release();
        });
    });
    EXPECT_EQ(msg, "Previous Financial Year has been closed!");
    EXPECT_EQ(july1020(), "      400.00");
}

// Last year's profit (300.00 income less 100.00 expenses) comes once into this year: as the year
// roll leaves the books (this year off by the profit) equity keeps its July; as a ledger rebuild
// leaves them (balanced through 1010) equity gives up what it held of the profit; after a sale of
// 50.00 dated last year and saved after the roll (its debtors carried into July, equity following
// them) equity gives up those 50.00. Both years balance after the close.
TEST_F(YearEndTest, TheProfitThatEquityAlreadyHoldsComesOutOfIt) {
    st.core().Today = "20240913";
    const struct {
        const char* what;
        std::vector<std::string> ledger;
        const char* july1020;
        const char* july1010;
    } cases[] = {
        {"as the roll leaves it",
         {account("1010", {}), account("1020", {}), account("2110", {"  200.00"}, "      200.00"),
          account("4010", {"  300.00"}), account("6010", {"  100.00"})},
         "200.00",
         ""},
        {"as a rebuild leaves it",
         {account("1010", {}, "      200.00"), account("1020", {}),
          account("2110", {"  200.00"}, "      200.00"), account("4010", {"  300.00"}),
          account("6010", {"  100.00"})},
         "200.00",
         "0.00"},
        {"with a sale dated last year after the roll",
         {account("1010", {}, "       50.00"), account("1020", {}),
          account("2110", {"  200.00"}, "      200.00"),
          account("2140", {"   50.00"}, "       50.00"), account("4010", {"  350.00"}),
          account("6010", {"  100.00"})},
         "250.00",
         "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        monthend(2023);
        table("genled", c.ledger);
        EXPECT_EQ(doIt(), "Previous Financial Year has been closed!");
        expectBalanced();
        EXPECT_EQ(shared::Trim(july1020()), c.july1020);
        EXPECT_EQ(shared::Trim(shared::FieldAt(find("genled", "1010"), gl::MONTHAMT(1))),
                  c.july1010);
    }
}

// This July's own movements of equity that their transactions balance (a customer's opening
// balance against debtors, a drawing from the bank through a ledger posting) are not taken for
// last year's profit: the close goes through, equity keeps them, and both years balance; with a
// sale dated last year after the roll beside them, equity gives up only that sale's 50.00.
TEST_F(YearEndTest, ThisJulysBalancedMovementsOfEquityAreNoImbalance) {
    st.core().Today = "20240913";
    const struct {
        const char* what;
        std::vector<std::string> ledger;
        const char* july1020;
        const char* july1010;
    } cases[] = {
        // This July's opening balance and drawing move equity beside debtors and the bank.
        {"with that sale, an opening balance and a drawing this July",
         {account("1010", {}, "     -257.50"), account("1020", {}),
          account("2110", {"  200.00"}, "     -150.00"),
          account("2140", {"   50.00"}, "       92.50"), account("4010", {"  350.00"}),
          account("6010", {"  100.00"})},
         "250.00",
         "-307.50"},
        {"as the roll leaves it, with an opening balance and a drawing this July",
         {account("1010", {}, "     -307.50"), account("1020", {}),
          account("2110", {"  200.00"}, "     -150.00"), account("2140", {}, "       42.50"),
          account("4010", {"  300.00"}), account("6010", {"  100.00"})},
         "200.00",
         "-307.50"},
    };
    equityTransactions();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        monthend(2023);
        table("genled", c.ledger);
        EXPECT_EQ(doIt(), "Previous Financial Year has been closed!");
        expectBalanced();
        EXPECT_EQ(shared::Trim(july1020()), c.july1020);
        EXPECT_EQ(shared::Trim(shared::FieldAt(find("genled", "1010"), gl::MONTHAMT(1))),
                  c.july1010);
    }
    // Beside them, this year's sales 100.00 up as another tool left them: only those are named.
    monthend(2023);
    const std::vector<std::string> off = {
        account("1010", {}, "     -307.50"),           account("1020", {}),
        account("2110", {"  200.00"}, "     -150.00"), account("2140", {}, "       42.50"),
        account("4010", {"  300.00"}, "      100.00"), account("6010", {"  100.00"})};
    table("genled", off);
    EXPECT_EQ(doIt(),
              "This year's trial balance is out by 100.00 (credits over debits).\rThe previous "
              "financial year has not been closed.\rRebuild the ledger first (Utilities, "
              "Readjust, General Ledger), then close the year again.");
    EXPECT_EQ(records("genled"), off);
}

// Books a cell of which another tool changed: the close says which year's trial balance is out
// and by how much, and changes nothing; the difference is not moved into equity.
TEST_F(YearEndTest, BooksOutOfBalanceAreSaidAndLeftUnclosed) {
    st.core().Today = "20240913";
    const auto books = [](const char* july1010, const char* july4010, const char* july2140,
                          const char* last4010) {
        return std::vector<std::string>{account("1010", {}, july1010),
                                        account("1020", {}),
                                        account("2110", {"  200.00"}, "      200.00"),
                                        account("2140", {}, july2140),
                                        account("4010", {last4010}, july4010),
                                        account("6010", {"  100.00"})};
    };
    const std::string notClosed =
        "The previous financial year has not been closed.\rRebuild the ledger first (Utilities, "
        "Readjust, General Ledger), then close the year again.";
    const struct {
        const char* what;
        std::vector<std::string> ledger;
        std::string message;
    } cases[] = {
        {"this year's sales 100.00 up, as the roll leaves it",
         books("", "      100.00", "", "  300.00"),
         "This year's trial balance is out by 100.00 (credits over debits).\r" + notClosed},
        {"a debtors posting of 50.00 missing after a rebuild",
         books("      200.00", "", "      -50.00", "  300.00"),
         "This year's trial balance is out by 50.00 (credits over debits).\r" + notClosed},
        {"last year's sales 100.00 up", books("", "", "", "  400.00"),
         "Last year's trial balance is out by 100.00 (credits over debits).\r" + notClosed},
        {"last year a cent off", books("", "", "", "  300.01"),
         "Last year's trial balance is out by 0.01 (credits over debits).\r" + notClosed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        monthend(2023);
        table("genled", c.ledger);
        const std::string periods = getData("Monthend.dat");
        EXPECT_EQ(doIt(), c.message);
        EXPECT_EQ(records("genled"), c.ledger);
        EXPECT_EQ(getData("Monthend.dat"), periods);
    }
}

// Every kind of transaction that moves equity, beside a sale of 50.00 dated last year and saved
// after the roll: a customer's opening balance (42.50, against debtors), a supplier's opening
// balance (88.00, against creditors), a transfer of 60.00 from capital into drawings, a drawing
// of 120.00 from the bank, an expense of 80.00 with 8.00 of GST charged to drawings, and a
// drawing of 30.00 dated last June saved after the roll (carried into July, 1010 following).
// As the saves leave the books and as a ledger rebuild leaves them (1010 balancing them), the
// close goes through, equity gives up only the sale's 50.00, and both years balance.
TEST_F(YearEndTest, EveryTransactionThatMovesEquityClosesBalanced) {
    namespace ad = shared::schema::adjust;
    namespace sa = shared::schema::sadjust;
    namespace po = shared::schema::posting;
    namespace ex = shared::schema::expense;
    st.core().Today = "20240913";
    table("adjust", {row(ad::kWidth, {{ad::CUSTCODE, "0001"},
                                      {ad::DATE, "20240705"},
                                      {ad::ADJTOTAL, "   42.50"},
                                      {ad::ADJTYPE, "O"}})});
    table("sadjust", {row(sa::kWidth, {{sa::CODE, "0002"},
                                       {sa::DATE, "20240706"},
                                       {sa::ADJTOTAL, "   88.00"},
                                       {sa::ADJTYPE, "0"}})});
    const auto posting = [](const char* date, const char* side, const char* code1,
                            const char* code2, const char* amount) {
        return row(po::kWidth, {{po::DATE, date},
                                {po::POSTSIDE, side},
                                {po::CODE1, code1},
                                {po::CODE2, code2},
                                {po::POSTAMOUNT, amount}});
    };
    table("posting", {posting("20240712", "T", "1040", "1010", "   60.00"),
                      posting("20240715", "F", "1040", "2110", "  120.00"),
                      posting("20240620", "F", "1040", "2110", "   30.00")});
    table("expense", {row(ex::kWidth, {{ex::GLCODE, "1040"},
                                       {ex::DATE, "20240720"},
                                       {ex::EXPTOTAL, "   88.00"},
                                       {ex::EXPGST, "    8.00"}})});
    const auto books = [](const char* july1010) {
        std::string drawings = account("1040", {}, "     -170.00");
        shared::PutField(drawings, gl::PREVAMT(12), "      -30.00");
        std::string bank = account("2110", {"  200.00"}, "      -38.00");
        shared::PutField(bank, gl::PREVAMT(12), "      -30.00");
        std::string debtors = account("2140", {}, "       92.50");
        shared::PutField(debtors, gl::PREVAMT(12), "       50.00");
        std::string sales = account("4010", {"  300.00"});
        shared::PutField(sales, gl::PREVAMT(12), "       50.00");
        return std::vector<std::string>{account("1010", {}, july1010),
                                        account("1020", {}),
                                        drawings,
                                        bank,
                                        debtors,
                                        account("3110", {}, "       88.00"),
                                        account("3120", {}, "       -8.00"),
                                        sales,
                                        account("6010", {"  100.00"})};
    };
    for (const auto& [what, july1010] : {std::pair{"as the saves leave them", "      -55.50"},
                                         std::pair{"as a rebuild leaves them", "      144.50"}}) {
        SCOPED_TRACE(what);
        monthend(2023);
        table("genled", books(july1010));
        EXPECT_EQ(doIt(), "Previous Financial Year has been closed!");
        expectBalanced();
        EXPECT_EQ(shared::Trim(july1020()), "250.00");
        EXPECT_EQ(shared::Trim(shared::FieldAt(find("genled", "1010"), gl::MONTHAMT(1))),
                  "-105.50");
    }
}

// An amount in an equity account that no transaction put there is refused, named with the
// account and the month, beside what this year's trial balance is out by (the imbalance
// itself); nothing is changed. An expense charged to drawings as an older build saved it (the
// account raised beside the bank lowered) is such an amount, out by twice the expense.
TEST_F(YearEndTest, AnEquityAmountNoTransactionAccountsForIsRefused) {
    namespace ex = shared::schema::expense;
    st.core().Today = "20240913";
    const std::string notClosed =
        "The previous financial year has not been closed.\rRebuild the ledger first (Utilities, "
        "Readjust, General Ledger), then close the year again.";
    // Last year's profit of 200.00 in the bank, as the roll leaves it or a rebuild (1010).
    const auto books = [](const char* july1010, const char* july2110, std::string drawings) {
        return std::vector<std::string>{
            account("1010", {}, july1010), account("1020", {}),
            std::move(drawings),           account("2110", {"  200.00"}, july2110),
            account("4010", {"  300.00"}), account("6010", {"  100.00"})};
    };
    std::string octoberDebit = account("1040", {});
    shared::PutField(octoberDebit, gl::MONTHAMT(4), "     -100.00");
    std::string octoberPair = account("1010", {});
    shared::PutField(octoberPair, gl::MONTHAMT(4), "      100.00");
    const struct {
        const char* what;
        std::vector<std::string> ledger;
        std::string message;
    } cases[] = {
        {"100.00 in drawings' July, as the roll leaves the books",
         books("", "      200.00", account("1040", {}, "      100.00")),
         "This year's trial balance is out by 100.00 (credits over debits).\rAccount 1040 holds "
         "100.00 of credits in July that no transaction put there.\r" +
             notClosed},
        {"100.00 in drawings' July after a rebuild",
         books("      200.00", "      200.00", account("1040", {}, "      100.00")),
         "This year's trial balance is out by 100.00 (credits over debits).\rAccount 1040 holds "
         "100.00 of credits in July that no transaction put there.\r" +
             notClosed},
        {"an expense of 80.00 to drawings that raised them",
         books("", "      120.00", account("1040", {}, "       80.00")),
         "This year's trial balance is out by 160.00 (credits over debits).\rAccount 1040 holds "
         "160.00 of credits in July that no transaction put there.\r" +
             notClosed},
        {"a debit in drawings' October against a credit in capital's",
         {octoberPair, account("1020", {}), octoberDebit,
          account("2110", {"  200.00"}, "      200.00"), account("4010", {"  300.00"}),
          account("6010", {"  100.00"})},
         "Account 1040 holds 100.00 of debits in October that no transaction put there.\r" +
             notClosed},
    };
    const std::string expense = row(ex::kWidth, {{ex::GLCODE, "1040"},
                                                 {ex::DATE, "20240720"},
                                                 {ex::EXPTOTAL, "   80.00"},
                                                 {ex::EXPGST, "    0.00"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        monthend(2023);
        // Only the expense's own case holds its record.
        const bool expensed = std::string(c.what).find("expense") != std::string::npos;
        table("expense", expensed ? std::vector<std::string>{expense} : std::vector<std::string>{});
        table("genled", c.ledger);
        const std::string periods = getData("Monthend.dat");
        EXPECT_EQ(doIt(), c.message);
        EXPECT_EQ(records("genled"), c.ledger);
        EXPECT_EQ(getData("Monthend.dat"), periods);
    }
}

// Where what this year's trial balance was out by after the year roll (last year's profit of
// 200.00) is kept, capital 1010's July is held to it: as the roll left it, with a sale dated last
// year after the roll (1010 following its debtors), or rebuilt (kept at 0), the year closes; an
// amount put into 1010's July by no transaction is named, as the roll or the rebuild left the
// books, and nothing is changed.
TEST_F(YearEndTest, AnAmountInCapitalsJulyNoTransactionPutThereIsNamed) {
    st.core().Today = "20240913";
    const std::string notClosed =
        "The previous financial year has not been closed.\rRebuild the ledger first (Utilities, "
        "Readjust, General Ledger), then close the year again.";
    const std::string closed = "Previous Financial Year has been closed!";
    const auto books = [](const char* july1010, bool lateSale = false) {
        std::vector<std::string> l = {account("1010", {}, july1010), account("1020", {}),
                                      account("2110", {"  200.00"}, "      200.00"),
                                      account("4010", {lateSale ? "  350.00" : "  300.00"}),
                                      account("6010", {"  100.00"})};
        if (lateSale) l.push_back(account("2140", {"   50.00"}, "       50.00"));
        return l;
    };
    const struct {
        const char* what;
        std::vector<std::string> ledger;
        double kept;
        std::string message;
        const char* july1020 = "";  // after the close
    } cases[] = {
        {"as the roll left it", books(""), 200, closed, "200.00"},
        {"with a sale dated last year after the roll", books("       50.00", true), 200, closed,
         "250.00"},
        {"rebuilt", books("      200.00"), 0, closed, "200.00"},
        {"100.00 in capital's July as the roll left it", books("      100.00"), 200,
         "This year's trial balance is out by 100.00 (credits over debits).\rAccount 1010 "
         "holds 100.00 of credits in July that no transaction put there.\r" +
             notClosed},
        {"-100.00 in capital's July beside a late sale", books("      -50.00", true), 200,
         "This year's trial balance is out by 100.00 (debits over credits).\rAccount 1010 "
         "holds 100.00 of debits in July that no transaction put there.\r" +
             notClosed},
        {"2,000.00 in capital's July after a rebuild", books("     2200.00"), 0,
         "This year's trial balance is out by 2000.00 (credits over debits).\rAccount 1010 "
         "holds 2000.00 of credits in July that no transaction put there.\r" +
             notClosed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        monthend(2023);
        shared::KeepYearOutBy(st.core(), 2024, c.kept);
        table("genled", c.ledger);
        const std::string periods = getData("Monthend.dat");
        EXPECT_EQ(doIt(), c.message);
        if (c.message == closed) {
            expectBalanced();
            EXPECT_EQ(shared::Trim(july1020()), c.july1020);
        } else {
            EXPECT_EQ(records("genled"), c.ledger);
            EXPECT_EQ(getData("Monthend.dat"), periods);
        }
    }
}

// The form opens on "&Do It": Enter asks, and a second Enter answers the question's default, No.
TEST_F(YearEndTest, TwoEntersCloseNothing) {
    st.core().Today = "20240913";
    monthend(2023);
    table("genled", {account("1020", {}, "      100.00"), account("4010", {"  300.00"})});
    const std::string ledger = getData("genled.dbf"), periods = getData("Monthend.dat");
    d.onModal<keldra::YearEnd>("YearEnd", [&](keldra::YearEnd& f) {
        EXPECT_EQ(f.ActiveControl(), &f.Command1);
        d.answer(forms::vbNo, "Are you sure?\rNo Users should be on the system!!");
        d.press(forms::vbKeyReturn);
        d.click(f.Command2);
    });
    keldra::YearEnd f(st);
    f.Show(forms::vbModal);
    ASSERT_EQ(d.messages().size(), 1u);
    const forms::MessageBox& m = d.messages()[0];
    EXPECT_EQ(m.answers().at(static_cast<std::size_t>(m.defaultButton())), forms::vbNo);
    EXPECT_EQ(getData("genled.dbf"), ledger);
    EXPECT_EQ(getData("Monthend.dat"), periods);
}

}  // namespace
