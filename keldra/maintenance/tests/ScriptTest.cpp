// The maintenance scripts played on a demo folder made by newdata, as "Keldra SCRIPT" plays them
// with the menu and every form registered: the indexes rebuilt, Monday's sales of round 2
// deleted and the direct-debit run of the last Friday deleted; the open weeks closed, the last
// re-opened, the week moved forward and the previous financial year closed; housekeeping, the
// two code changes and the ledger move.
#include <gtest/gtest.h>

#include <sstream>

#include "MaintenanceFixture.h"
#include "keldra/config/ConfigPages.h"
#include "keldra/maintenance/Forms.h"
#include "platform/forms/Script.h"
#include "platform/forms/testing/Questions.h"
#include "tools/indexcheck/IndexCheck.h"
#include "tools/newdata/NewData.h"

namespace {

namespace cp = shared::schema::cpayment;
namespace ip = shared::schema::invprod;

class MaintenanceScript : public MaintenanceFixture {
  protected:
    void SetUp() override {
        std::vector<newdata::User> users;
        std::ostringstream err;
        newdata::Settings s{dataDir(), true, "20240913", "secret"};
        ASSERT_EQ(newdata::makeDataFolder(s, users, err), 0) << err.str();
        clock.set(os::DateTime{2024, 9, 13, 9, 0, 0, 0});
        keldra::RegisterMaintenanceForms(st);
        putOldCodeFile("super1");
        startEngine();  // to read the folder before the run
    }
    // Plays the script of that name from the scripts folder through the program's menu.
    void play(const std::string& name) {
        forms::Script script = forms::Script::fromFile(
            d, std::string(VIDI_SOURCE_DIR) + "/keldra/maintenance/tests/scripts/" + name);
        std::ostringstream err;
        const int rc = script.run(
            [this] {
                try {
                    keldra::Main(st);
                } catch (const shared::ProgramEnd&) {
                }
            },
            err);
        ASSERT_EQ(rc, 0) << err.str();
        // Every question these runs ask changes the books when answered Yes: No is its default.
        const auto faults = forms::testing::QuestionsWithYesByDefault(d);
        EXPECT_TRUE(faults.empty()) << name << ": " << faults.front();
    }
};

TEST_F(MaintenanceScript, RebuildDeleteSalesAndPaymentsOnTheDemoFolder) {
    const auto salesBefore = records("invprod");
    constexpr int kSeptember = 3;
    const double bank = month("2110", kSeptember);
    ASSERT_NO_FATAL_FAILURE(play("maintenance.txt"));

    for (const shared::schema::Table* t : shared::schema::tables()) {
        const std::string dbf = dataDir() + std::string(t->name) + ".dbf";
        if (!std::filesystem::exists(dbf)) continue;
        const indexcheck::Verdict v = indexcheck::checkTable(dbf);
        EXPECT_TRUE(v.problems.empty()) << t->name << ": " << v.problems.front();
    }
    // Monday's quantities of round 2 are gone (the lines of that day only freed), round 1's stay.
    const auto sales = records("invprod");
    ASSERT_EQ(sales.size(), salesBefore.size());
    int deleted = 0, kept = 0;
    for (std::size_t i = 0; i < sales.size(); ++i) {
        const std::string& was = salesBefore[i];
        if (shared::FieldAt(was, ip::DATE) != "20240909" ||
            shared::Trim(shared::FieldAt(was, ip::QTY(1))).empty()) {
            EXPECT_EQ(sales[i], was) << i;
        } else if (shared::FieldAt(was, ip::TRUCK) == " 2") {
            EXPECT_EQ(shared::FieldAt(sales[i], ip::QTY(1)), "   ") << i;
            ++deleted;
        } else {
            EXPECT_EQ(sales[i], was) << i;
            ++kept;
        }
    }
    EXPECT_GT(deleted, 0);
    EXPECT_GT(kept, 0);
    // The three direct debits of 06-09-2024 are freed, the hand-held payment stays.
    int freed = 0, hh = 0;
    for (const std::string& p : records("cpayment")) {
        if (p.substr(1, 12) == "000000000000") ++freed;
        if (shared::FieldAt(p, cp::DATE) == "20240906" && shared::FieldAt(p, cp::PAYREF) == "H") ++hh;
        EXPECT_FALSE(shared::FieldAt(p, cp::DATE) == "20240906" && shared::FieldAt(p, cp::PAYREF) == "D");
    }
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(hh, 1);
    // What the payments' run took back out of the bank (the sales deleted do not touch it).
    EXPECT_NEAR(month("2110", kSeptember) - bank, -97.70, 0.001);
}

TEST_F(MaintenanceScript, ClosePeriodsAdvanceTheWeekAndCloseTheYearOnTheDemoFolder) {
    namespace we = shared::schema::weekend;
    const double retained = month("1020", 1);
    const auto customers = records("customer");
    ASSERT_NO_FATAL_FAILURE(play("period.txt"));

    // The week to 01-09-2024 stays closed, for every customer but the contract customers; the
    // week to 08-09-2024 was closed and re-opened.
    keldra::OpenTable(st, "weekend", 12, "WEDATE", 12);
    EXPECT_EQ(shared::ReadClosedDate(st.core(), 12), "20240901");
    keldra::CloseAllTables(st);
    std::size_t closed = 0, reopened = 0;
    for (const std::string& r : records("weekend")) {
        if (shared::FieldAt(r, we::WEDATE) == "20240901") ++closed;
        if (r.substr(1, 12) == "000000000000") ++reopened;
    }
    std::size_t counted = 0;
    for (const std::string& c : customers)
        if (shared::FieldAt(c, shared::schema::customer::INVPERIOD) < "7") ++counted;
    EXPECT_EQ(closed, counted);
    EXPECT_EQ(reopened, counted);
    // The week moved forward once; last year's profit of 4200.00 stays retained once.
    EXPECT_EQ(getData("Week.dat").substr(0, 17), "22024091620240922");
    EXPECT_EQ(shared::ReadMonthend(st.core(), shared::kOpenPeriod), 2024 * 12 + 7);
    EXPECT_NEAR(retained, 4200.00, 0.001);
    EXPECT_NEAR(month("1020", 1), retained, 0.001);
}

// The demo's ledger after the GST rebuild: debtors, income, sales tax, creditors, the bank and
// the stock (its opening in July included) as the saves posted them this year; every month of both
// years balanced through 1010.
void ExpectLedgerRebuilt(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    namespace gl = shared::schema::genled;
    ASSERT_EQ(after.size(), before.size());
    auto amount = [](const std::string& r, const shared::schema::Col& c) { return shared::NumVal(shared::FieldAt(r, c)); };
    auto july5010 = [&](const std::vector<std::string>& recs) {
        for (const std::string& r : recs)
            if (shared::FieldAt(r, gl::CODE) == "5010") return amount(r, gl::MONTHAMT(1));
        return 0.0;
    };
    // The demo opens the year with its stock on hand, as the rebuild finds it.
    EXPECT_GT(july5010(before), 0);
    for (int m = 1; m <= 12; ++m) {
        double thisYear = 0, lastYear = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            const std::string code = shared::FieldAt(after[i], gl::CODE);
            EXPECT_EQ(code, shared::FieldAt(before[i], gl::CODE));
            const bool stock = code == "2160" || code == "4910" || code == "5010";
            if (code == "2140" || code == "4010" || code == "6510" || code == "3120" ||
                code == "3110" || code == "2110" || stock) {
                EXPECT_NEAR(amount(after[i], gl::MONTHAMT(m)), amount(before[i], gl::MONTHAMT(m)), 0.001)
                    << code << " " << m;
            }
            if (code < "1010") continue;
            const double sign = (code <= "1999" || ("3000" <= code && code <= "4999")) ? -1 : 1;
            thisYear += sign * amount(after[i], gl::MONTHAMT(m));
            lastYear += sign * amount(after[i], gl::PREVAMT(m));
            EXPECT_EQ(shared::Trim(shared::FieldAt(after[i], gl::MONTHAMT(m))).empty(), false) << code;
        }
        EXPECT_NEAR(thisYear, 0, 0.001) << m;
        EXPECT_NEAR(lastYear, 0, 0.001) << m;
    }
}

// The summary of 09-09-2024 to 13-09-2024 worked out again finds the demo's records as its
// saves posted them: each day's records of rounds 1 and 2 and of the blank round (the customers
// without a day-1 round) with their sales, and the other days as they were (a blank total and
// 0.00 being the same).
void ExpectSummaryRebuilt(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    namespace sm = shared::schema::summary;
    auto amounts = [](const std::vector<std::string>& recs) {
        std::vector<std::string> out;
        for (const std::string& r : recs) {
            std::string a = shared::FieldAt(r, sm::DATE) + shared::FieldAt(r, sm::ROUND);
            for (int k = 1; k <= 9; ++k)
                a += shared::FormatMoney(shared::NumVal(shared::FieldAt(r, sm::TOTAL(k))), 10);
            out.push_back(a);
        }
        return out;
    };
    EXPECT_EQ(amounts(after), amounts(before));
    std::size_t inRange = 0;
    for (const std::string& r : after) {
        const std::string date = shared::FieldAt(r, sm::DATE);
        if (!("20240909" <= date && date <= "20240913")) continue;
        ++inRange;
        EXPECT_GT(shared::NumVal(shared::FieldAt(r, sm::SALESTOTAL)), 0) << r;
    }
    EXPECT_EQ(inRange, 12u);
}

TEST_F(MaintenanceScript, ReadjustAllCustomersAndSuppliersOnTheDemoFolder) {
    namespace cu = shared::schema::customer;
    const auto customers = records("customer");
    const auto suppliers = records("supplier");
    const auto ledgerBefore = records("genled");
    const auto summaryBefore = records("summary");
    ASSERT_NO_FATAL_FAILURE(play("readjust.txt"));
    ExpectLedgerRebuilt(ledgerBefore, records("genled"));
    ExpectSummaryRebuilt(summaryBefore, records("summary"));
    // The demo's balances and buckets are what the saves wrote: none is listed, every balance
    // and bucket keeps its amount, and the buckets sum to the balance.
    EXPECT_EQ(getData("check.lst"), "  Customer                       Original    Current\r\n");
    const auto after = records("customer");
    ASSERT_EQ(after.size(), customers.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::string code = shared::FieldAt(after[i], cu::CODE);
        if (!(shared::FieldAt(after[i], cu::INVPERIOD) < "7")) continue;
        EXPECT_EQ(shared::FieldAt(after[i], cu::BALANCE), shared::FieldAt(customers[i], cu::BALANCE))
            << code;
        double sum = 0;
        for (int k = 1; k <= 9; ++k) {
            const double now = shared::NumVal(shared::FieldAt(after[i], cu::AGEDBAL(k)));
            EXPECT_NEAR(now, shared::NumVal(shared::FieldAt(customers[i], cu::AGEDBAL(k))), 0.001)
                << code << " bucket " << k;
            sum += now;
        }
        EXPECT_NEAR(sum, shared::NumVal(shared::FieldAt(after[i], cu::BALANCE)), 0.001) << code;
    }
    EXPECT_EQ(records("supplier"), suppliers);
}

}  // namespace

namespace {

// Housekeeping, the two code changes and the ledger move on the demo folder, through the menu.
TEST_F(MaintenanceScript, HousekeepingCodeChangesAndLedgerMoveOnTheDemoFolder) {
    ASSERT_NO_FATAL_FAILURE(play("housekeeping.txt"));
    // The audit files older than the cut-off (21-07-2024) are gone, the last one stays.
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "20240705.aud"));
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "20240712.aud"));
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "20240912.aud"));
    // Customer 0003 is 0103 now, its note file with it; product 0014 is 0099.
    EXPECT_EQ(find("customer", "0003"), "");
    EXPECT_NE(find("customer", "0103"), "");
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "0103.txt"));
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "0003.txt"));
    for (const std::string& r : records("invprod")) {
        EXPECT_NE(shared::FieldAt(r, ip::CUSTCODE), "0003");
        EXPECT_NE(shared::FieldAt(r, ip::PRODCODE), "0014");
    }
    EXPECT_EQ(find("product", "0014"), "");
    EXPECT_NE(find("product", "0099"), "");
    // The fuel expense is on office expenses now.
    for (const std::string& r : records("expense"))
        EXPECT_NE(shared::FieldAt(r, shared::schema::expense::GLCODE), "6110");
    for (const shared::schema::Table* t : shared::schema::tables()) {
        const std::string dbf = dataDir() + std::string(t->name) + ".dbf";
        if (!std::filesystem::exists(dbf)) continue;
        const indexcheck::Verdict v = indexcheck::checkTable(dbf);
        EXPECT_TRUE(v.problems.empty()) << t->name << ": " << v.problems.front();
    }
}

}  // namespace
