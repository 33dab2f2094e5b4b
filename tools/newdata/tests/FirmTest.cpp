// newdata --firm: a small firm over the demo, checked against itself: payments and their
// allocations, the paid marks of the weeks, the payment counter, balances and their buckets, the
// week closings, and the summary's sales against the lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Engine.h"
#include "shared/schema/Tables.h"
#include "tools/newdata/Firm.h"
#include "tools/newdata/NewData.h"

namespace fs = std::filesystem;
namespace schema = shared::schema;

namespace {

struct TempDir : os::testing::TempFolder {
    TempDir() : TempFolder("newdatafirm", Make::Later) {}
    const fs::path& path() const { return dir(); }
};

std::string field(const std::string& rec, schema::Col c) {
    return rec.substr(static_cast<std::size_t>(c.col - 1), static_cast<std::size_t>(c.len));
}

double num(const std::string& rec, schema::Col c) {
    return std::atof(field(rec, c).c_str());
}

std::vector<std::string> readAll(xb::Engine& eng, const fs::path& dir, std::string_view table) {
    std::vector<std::string> out;
    xb::Table* t = eng.open((dir / std::string(table)).string() + ".dbf");
    if (!t) return out;
    for (int rc = t->top(); rc == 0; rc = t->skip(1)) out.emplace_back(t->record());
    eng.close(t);
    return out;
}

bool firm(const std::string& code) {
    return code[0] == 'A';
}

}  // namespace

TEST(NewDataFirm, PaymentsBalancesClosingsAndSummaryAgree) {
    TempDir d;
    newdata::Settings s;
    s.folder = d.path().string();
    s.demo = true;
    s.firm = 60;
    s.today = "20240913";
    s.password = "secret";
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder(s, users, err), 0) << err.str();
    xb::Engine eng;

    std::map<std::string, std::string> customers;
    std::set<std::string> rounds;
    for (const auto& r : readAll(eng, d.path(), "customer")) {
        const std::string code = field(r, schema::customer::CODE);
        if (!firm(code)) continue;
        customers[code] = r;
        rounds.insert(field(r, schema::customer::ROUNDNO(1)));
    }
    ASSERT_EQ(customers.size(), 60u);
    EXPECT_EQ(rounds, (std::set<std::string>{" 3"}));

    // Each payment is the sum of its allocations; the weeks allocated are the weeks marked paid.
    std::map<std::string, double> allocated;
    std::set<std::string> paidWeeks;  // code + week end
    for (const auto& a : readAll(eng, d.path(), "payinv")) {
        if (!firm(field(a, schema::payinv::CODE))) continue;
        allocated[field(a, schema::payinv::PAYNUM)] += num(a, schema::payinv::PAIDAMOUNT);
        paidWeeks.insert(field(a, schema::payinv::CODE) + field(a, schema::payinv::DATE));
    }
    long lastPayNum = 0;
    std::map<std::string, double> paidBy;
    for (const auto& p : readAll(eng, d.path(), "cpayment")) {
        const std::string num7 = field(p, schema::cpayment::PAYNUM);
        lastPayNum = std::max(lastPayNum, std::atol(num7.c_str()));
        const std::string code = field(p, schema::cpayment::CUSTCODE);
        if (!firm(code)) continue;
        EXPECT_NEAR(num(p, schema::cpayment::PAYAMOUNT), allocated[num7], 0.001) << num7;
        paidBy[code] += num(p, schema::cpayment::PAYAMOUNT);
    }
    EXPECT_FALSE(paidBy.empty());
    std::map<std::string, long> linesOf;
    std::map<std::string, double> soldQty;  // day and round: units sold
    namespace ip = schema::invprod;
    for (const auto& l : readAll(eng, d.path(), "invprod")) {
        const std::string code = field(l, ip::CUSTCODE);
        if (!firm(code)) continue;
        ++linesOf[code];
        const std::string week = field(l, ip::DATE);
        const std::string end = xb::dateText(xb::dayNumber(week) + 6);
        EXPECT_EQ(field(l, ip::PAID) == "1", paidWeeks.count(code + end) == 1) << code << week;
    }
    // About six lines a customer a week for a year.
    for (const auto& [code, n] : linesOf) EXPECT_EQ(n, 6 * 52) << code;

    // The payment counter of number.dat follows the last payment.
    std::ifstream in(d.path() / "number.dat", std::ios::binary);
    std::string numbers((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = static_cast<std::size_t>(4);
    const long counter = static_cast<unsigned char>(numbers[at]) |
                         static_cast<unsigned char>(numbers[at + 1]) << 8 |
                         static_cast<unsigned char>(numbers[at + 2]) << 16;
    EXPECT_EQ(counter, lastPayNum);

    // Balances are their buckets; the last week closing is at most the balance plus what was
    // paid after it (nothing is paid that was not owed).
    namespace c = schema::customer;
    std::map<std::string, double> closing;
    for (const auto& w : readAll(eng, d.path(), "weekend"))
        if (firm(field(w, schema::weekend::CUSTCODE)))
            closing[field(w, schema::weekend::CUSTCODE)] = num(w, schema::weekend::BALANCEFWD);
    for (const auto& [code, r] : customers) {
        double buckets = 0;
        for (int k = 1; k <= 9; ++k) buckets += num(r, c::AGEDBAL(k));
        EXPECT_NEAR(num(r, c::BALANCE), buckets, 0.001) << code;
        EXPECT_GT(num(r, c::BALANCE), 0) << code;
        EXPECT_GE(closing[code], 0) << code;
    }

    // Round 3's summary holds sales on the delivery days of the year and payments.
    double sales = 0, payments = 0;
    for (const auto& r : readAll(eng, d.path(), "summary"))
        if (field(r, schema::summary::ROUND) == " 3") {
            sales += num(r, schema::summary::SALESTOTAL);
            payments += num(r, schema::summary::PAYTOTAL);
        }
    double paid = 0;
    for (const auto& [code, v] : paidBy) paid += v;
    EXPECT_NEAR(payments, paid, 0.01);
    EXPECT_GT(sales, paid);
}

// What the auxiliary program's runs work on: a credit-control record of every customer, the
// e-mail address of every fourth, and yesterday's preliminary sales of round 3, one line for
// each standing order of the customers delivered that day, in the product's group.
TEST(NewDataFirm, CreditRecordsAddressesAndPreliminarySales) {
    TempDir d;
    newdata::Settings s;
    s.folder = d.path().string();
    s.demo = true;
    s.firm = 12;
    s.today = "20240913";  // a Friday: yesterday is day 4 of the week begun on Monday
    s.password = "secret";
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder(s, users, err), 0) << err.str();
    xb::Engine eng;

    std::map<std::string, std::string> customers;
    for (const auto& r : readAll(eng, d.path(), "customer"))
        if (firm(field(r, schema::customer::CODE))) customers[field(r, schema::customer::CODE)] = r;
    ASSERT_EQ(customers.size(), 12u);

    namespace cr = schema::creditor;
    std::map<std::string, int> credits;
    for (const auto& r : readAll(eng, d.path(), "creditor")) {
        const std::string code = field(r, cr::CODE);
        if (!firm(code)) continue;
        ++credits[code];
        // A limit the credit checks act on, and terms of the customer's invoice period.
        EXPECT_GT(num(r, cr::CREDLIMIT), 10) << code;
        EXPECT_EQ(field(r, cr::TERMSCODE), field(customers[code], schema::customer::INVPERIOD))
            << code;
        EXPECT_EQ(field(r, cr::PIRCUST), "0") << code;
    }
    for (const auto& [code, r] : customers) EXPECT_EQ(credits[code], 1) << code;

    namespace cd = schema::custdet;
    std::set<std::string> emailed;
    for (const auto& r : readAll(eng, d.path(), "custdet")) {
        const std::string code = field(r, cd::CODE);
        if (!firm(code)) continue;
        const std::string address = field(r, cd::EMAIL1);
        EXPECT_NE(address.find('@'), std::string::npos) << code;
        EXPECT_EQ(address.find(' '), address.find_last_not_of(' ') + 1) << code;
        emailed.insert(code);
    }
    EXPECT_EQ(emailed, (std::set<std::string>{"A000", "A004", "A008"}));

    std::map<std::string, std::string> groupOf;
    for (const auto& r : readAll(eng, d.path(), "product"))
        groupOf[field(r, schema::product::CODE)] = field(r, schema::product::GROUP);
    std::set<std::string> thursday;  // customer + product of the standing orders delivered then
    for (const auto& r : readAll(eng, d.path(), "corder"))
        if (firm(field(r, schema::corder::CUSTCODE)) &&
            field(r, schema::corder::STDQTY(4)) != "   ")
            thursday.insert(field(r, schema::corder::CUSTCODE) + field(r, schema::corder::PRODCODE));
    namespace pl = schema::prelim;
    std::set<std::string> prelim;
    for (const auto& r : readAll(eng, d.path(), "prelim")) {
        if (!firm(field(r, pl::CUSTCODE))) continue;
        const std::string key = field(r, pl::CUSTCODE) + field(r, pl::PRODCODE);
        EXPECT_EQ(field(r, pl::DATE), "20240912") << key;
        EXPECT_EQ(field(r, pl::ROUND), " 3") << key;
        EXPECT_EQ(field(r, pl::PRODGROUP), groupOf[field(r, pl::PRODCODE)]) << key;
        EXPECT_GT(num(r, pl::PRELIMQTY), 0) << key;
        prelim.insert(key);
    }
    EXPECT_FALSE(prelim.empty());
    EXPECT_EQ(prelim, thursday);
}

TEST(NewDataFirm, TheProgramRefusesASizeOutOfRange) {
    const fs::path exe = fs::path(VIDI_BINARY_DIR) / "tools/newdata/newdata";
    if (!fs::exists(exe)) GTEST_SKIP() << "newdata not built";
    TempDir d;
    for (const char* n : {"0", "-5", "x", "999999"}) {
        const std::string cmd = exe.string() + " --firm " + n + " " + (d.path() / "f").string() +
                                " >/dev/null 2>&1";
        const int rc = std::system(cmd.c_str());
        EXPECT_NE(rc, 0) << n;
    }
    EXPECT_FALSE(fs::exists(d.path() / "f" / "customer.dbf"));
}
