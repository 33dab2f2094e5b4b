// newdata against the files it makes: every table opens with each of its tags, the start-up
// files have their lengths and values, a folder that holds tables is left alone, the demo firm
// is consistent, and an independent xBase reader (Python's dbfread) reads the tables.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/os/testing/RunProgram.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Engine.h"
#include "shared/forms/Passwords.h"
#include "shared/records/HandheldFiles.h"
#include "shared/schema/Tables.h"
#include "tools/newdata/Demo.h"
#include "tools/newdata/NewData.h"

namespace fs = std::filesystem;
namespace schema = shared::schema;

namespace {

// A folder per test process and test case, removed at the end; newdata makes it.
struct TempDir : os::testing::TempFolder {
    TempDir() : TempFolder("newdata", Make::Later) {}
    const fs::path& path() const { return dir(); }
};

std::string field(const std::string& rec, schema::Col c) {
    return rec.substr(static_cast<std::size_t>(c.col - 1), static_cast<std::size_t>(c.len));
}

std::int32_t int32At(const std::string& s, std::size_t off) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[off + i]);
    return static_cast<std::int32_t>(v);
}

// All records of a table in record-number order.
std::vector<std::string> readAll(xb::Engine& eng, const fs::path& dir, std::string_view table) {
    std::vector<std::string> out;
    xb::Table* t = eng.open((dir / std::string(table)).string() + ".dbf");
    if (!t) return out;
    for (int rc = t->top(); rc == 0; rc = t->skip(1)) out.emplace_back(t->record());
    eng.close(t);
    return out;
}

int make(const fs::path& dir, bool demo, std::vector<newdata::User>* usersOut = nullptr,
         const std::string& today = "20260609", std::ostream* errOut = nullptr) {
    newdata::Settings s;
    s.folder = dir.string();
    s.demo = demo;
    s.today = today;
    if (!demo) s.password = "secret";
    std::vector<newdata::User> users;
    std::ostringstream err;
    int rc = newdata::makeDataFolder(s, users, errOut ? *errOut : err);
    if (usersOut) *usersOut = users;
    return rc;
}

}  // namespace

TEST(NewData, EveryTableOpensWithEachOfItsTags) {
    TempDir d;
    ASSERT_EQ(make(d.path(), true), 0);
    xb::Engine eng;
    const schema::Options opt{false, true};  // as the new configuration records say
    for (const schema::Table* t : schema::tables()) {
        SCOPED_TRACE(std::string(t->name));
        const std::string path = (d.path() / std::string(t->name)).string();
        xb::Table* tab = eng.open(path + ".dbf");
        ASSERT_NE(tab, nullptr) << eng.errorText();
        EXPECT_EQ(tab->recWidth(), t->width);
        // The engine finds each field at the schema's column.
        for (const schema::DbfField& f : t->fields)
            EXPECT_EQ(tab->column(f.name), schema::fieldColumn(*t, f.name)) << f.name;
        ASSERT_NE(tab->openIndex(path), nullptr) << eng.errorText();
        auto defs = schema::tagDefs(*t, opt);
        for (const xb::TagDef& def : defs) {
            xb::Tag* tag = tab->tag(def.name);
            ASSERT_NE(tag, nullptr) << def.name;
            EXPECT_EQ(tag->expr(), def.expr);
            EXPECT_EQ(tag->filter(), def.filter);
            tab->select(tag);
            int rc = tab->top();
            EXPECT_TRUE(rc == 0 || rc == xb::kEof) << def.name << " rc " << rc;
            // Walking the tag meets every record once (none is deleted in a new folder).
            long n = 0;
            for (; rc == 0; rc = tab->skip(1)) ++n;
            EXPECT_EQ(n, tab->recCount()) << def.name;
        }
        EXPECT_EQ(tab->indexes().front()->tags().size(), defs.size());
        eng.close(tab);
    }
}

TEST(NewData, DemoRecordsAreFoundThroughTheirTags) {
    TempDir d;
    ASSERT_EQ(make(d.path(), true), 0);
    xb::Engine eng;
    const std::string path = (d.path() / "customer").string();
    xb::Table* c = eng.open(path + ".dbf");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->openIndex(path), nullptr);
    c->select(c->tag("CODE"));
    ASSERT_EQ(c->seek("0011"), 0);
    EXPECT_EQ(field(std::string(c->record()), schema::customer::INVPERIOD), "9");
    c->select(c->tag("CASHDAILY"));
    ASSERT_EQ(c->seek("1"), 0);
    EXPECT_EQ(field(std::string(c->record()), schema::customer::CODE), "0012");
    c->select(c->tag("ROUND1"));  // Monday, round 1, by drop position
    ASSERT_EQ(c->seek(" 1"), 0);
    EXPECT_EQ(field(std::string(c->record()), schema::customer::CODE), "0001");
    eng.close(c);
}

TEST(NewData, StartUpFilesHoldTheirDefaults) {
    TempDir d;
    std::vector<newdata::User> users;
    ASSERT_EQ(make(d.path(), false, &users, "20260609"), 0);  // a Tuesday in June

    std::string cfg = d.get("config1.dat");
    ASSERT_EQ(cfg.size(), 767u);
    EXPECT_EQ(cfg.substr(0, 32), std::string(32, ' '));       // FirmName blank
    EXPECT_EQ(cfg.substr(181, 1), "4");                       // InvoiceNoStyle
    EXPECT_EQ(cfg.substr(182, 4), std::string(4, '\0'));      // reserved integer 0
    EXPECT_EQ(cfg.substr(221, 4), "0000");                    // ContraAcct1
    EXPECT_EQ(cfg.substr(239, 4), "13.2");                    // PirRate
    EXPECT_EQ(cfg.substr(243, 1), "0");                       // LedgerOn
    EXPECT_EQ(cfg.substr(256 + 157, 1), "1");                 // PurchCredNew: docket layout
    EXPECT_EQ(cfg.substr(512 + 116, 1), "0");                 // ExtendedProduct
    EXPECT_EQ(cfg.substr(512 + 121), std::string(134, ' '));  // spare end of record 3

    EXPECT_EQ(d.get("Week.dat"), std::string("2") + "20260608" + "20260614" + "       ");
    std::string me = d.get("Monthend.dat");
    ASSERT_EQ(me.size(), 16u);
    EXPECT_EQ(int32At(me, 0), 2026 * 12 + 6);
    EXPECT_EQ(int32At(me, 4), 2025 * 12 + 7);
    EXPECT_EQ(int32At(me, 8), xb::dayNumber("20250701"));
    EXPECT_EQ(int32At(me, 12), 1);
    EXPECT_EQ(d.get("number.dat"), std::string(48, '\0'));
    EXPECT_EQ(d.get("Schedule.dat"), std::string(135, ' '));
    for (const char* f : {"ctype.txt", "location.txt", "cartgst.dat", "levyval.dat"}) {
        EXPECT_TRUE(fs::exists(d.path() / f)) << f;
        EXPECT_EQ(d.get(f), "") << f;
    }

    // One user, level 1, the password stored as a hash that checks.
    std::string u = d.get("user.txt");
    ASSERT_GE(u.size(), 2u);
    EXPECT_EQ(u.substr(u.size() - 2), "\r\n");
    std::string line = u.substr(0, u.find("\r\n"));
    EXPECT_EQ(u.size(), line.size() + 2);
    auto c1 = line.find(':'), c2 = line.find(':', c1 + 1);
    ASSERT_NE(c2, std::string::npos);
    EXPECT_EQ(line.substr(0, c1), "SM");
    EXPECT_EQ(line.substr(c2 + 1), " 1");
    std::string hash = line.substr(c1 + 1, c2 - c1 - 1);
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(shared::PasswordMatches(hash, "secret", shared::UserFileShift));
    EXPECT_FALSE(shared::PasswordMatches(hash, "Secret", shared::UserFileShift));
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].password, "secret");
}

TEST(NewData, WeeksAndFinancialYears) {
    struct Case {
        const char* today;
        int weekDay1;
        const char* start;
        const char* fy;
    } cases[] = {
        {"20260608", 2, "20260608", "20250701"},  // a Monday: its own week
        {"20260614", 2, "20260608", "20250701"},  // the Sunday after
        {"20260701", 2, "20260629", "20260701"},  // a new financial year, the week began in June
        {"20260630", 6, "20260626", "20250701"},  // weeks from Friday
        {"20270101", 2, "20261228", "20260701"},  // over the new year
    };
    for (const Case& c : cases) {
        EXPECT_EQ(newdata::weekStartOf(c.weekDay1, c.today), c.start) << c.today;
        EXPECT_EQ(newdata::financialYearStart(c.today), c.fy) << c.today;
        std::string w = newdata::weekBytes(c.weekDay1, c.today);
        ASSERT_EQ(w.size(), 24u);
        EXPECT_EQ(w.substr(9, 8), xb::dateText(xb::dayNumber(c.start) + 6)) << c.today;
    }
}

TEST(NewData, RefusesAFolderThatHoldsTablesOrItsFiles) {
    for (const char* existing : {"CUSTOMER.DBF", "other.dbf", "User.txt", "config1.dat"}) {
        TempDir d;
        fs::create_directories(d.path());
        { std::ofstream(d.path() / existing) << "keep"; }
        std::ostringstream err;
        EXPECT_EQ(make(d.path(), false, nullptr, "20260609", &err), 1) << existing;
        EXPECT_NE(err.str().find(existing), std::string::npos) << err.str();
        // Nothing was added or changed.
        EXPECT_EQ(std::distance(fs::directory_iterator(d.path()), fs::directory_iterator()), 1);
        EXPECT_EQ(d.get(existing), "keep");
    }
    // A folder with other files only is used.
    TempDir d;
    fs::create_directories(d.path());
    { std::ofstream(d.path() / "notes.txt") << "x"; }
    EXPECT_EQ(make(d.path(), false), 0);
    EXPECT_TRUE(fs::exists(d.path() / "customer.dbf"));
    // And a second run on it is refused.
    EXPECT_EQ(make(d.path(), false), 1);
}

TEST(NewData, DemoFirmIsConsistent) {
    TempDir d;
    std::vector<newdata::User> users;
    ASSERT_EQ(make(d.path(), true, &users, "20261215"), 0);
    xb::Engine eng;
    namespace c = schema::customer;

    std::map<std::string, std::string> customers, products;
    for (const auto& r : readAll(eng, d.path(), "customer")) customers[field(r, c::CODE)] = r;
    for (const auto& r : readAll(eng, d.path(), "product"))
        products[field(r, schema::product::CODE)] = r;
    std::set<std::string> groups;
    for (const auto& r : readAll(eng, d.path(), "prodgrp"))
        groups.insert(field(r, schema::prodgrp::CODE));
    // Fourteen customers and the head office of the store and the school (0015).
    ASSERT_EQ(customers.size(), 15u);
    // Twenty products and the cheese sold by the kilogram and by the gram (0021, 0022).
    ASSERT_EQ(products.size(), 22u);
    const auto linked = [](const std::string& code) { return code == "0021" || code == "0022"; };

    // The recorded sales: each balance is the sum of its weekly buckets, none older than the
    // four weeks of sales but the opening balances and the monthly customers' month before;
    // the contract customer's cartage is on its contra account 0013.
    std::set<std::string> rounds, kinds;
    int cashDaily = 0, contract = 0;
    for (const auto& [code, r] : customers) {
        double buckets = 0;
        for (int k = 1; k <= 9; ++k) buckets += std::atof(field(r, c::AGEDBAL(k)).c_str());
        EXPECT_NEAR(std::atof(field(r, c::BALANCE).c_str()), buckets, 0.001) << code;
        if (field(r, c::INVPERIOD) != "4") {
            for (int k = 5; k <= 8; ++k)
                EXPECT_EQ(std::atof(field(r, c::AGEDBAL(k)).c_str()), 0) << code;
            // Two customers carry an opening balance of two and three months back in week 9,
            // 0006's less its payment of 8.00, which pays the oldest week first.
            const double opening = code == "0002" ? 42.50 : code == "0006" ? 110.20 : 0;
            EXPECT_NEAR(std::atof(field(r, c::AGEDBAL(9)).c_str()), opening, 0.001) << code;
        }
        // The contract customer's sales are the contra account's; the head office has none.
        if (code == "0011" || code == "0015")
            EXPECT_EQ(field(r, c::BALANCE), "      0.00");
        else
            EXPECT_GT(std::atof(field(r, c::BALANCE).c_str()), 0) << code;
        for (int day = 1; day <= 7; ++day)
            if (field(r, c::ROUNDNO(day)) != "  ") rounds.insert(field(r, c::ROUNDNO(day)));
        kinds.insert(field(r, c::INVTYPE));
        cashDaily += field(r, c::CASHDAILY) == "1";
        contract += field(r, c::INVPERIOD) > "7";
    }
    EXPECT_EQ(rounds, (std::set<std::string>{" 1", " 2"}));
    // Retail and wholesale, one customer on selected days and one in the fixed format.
    EXPECT_EQ(kinds, (std::set<std::string>{"F", "R", "S", "W"}));
    EXPECT_EQ(cashDaily, 1);
    EXPECT_EQ(contract, 1);
    // The invoice run's fortnightly customer, and the monthly one whose balance equals the
    // run's threshold of 1.00.
    EXPECT_EQ(field(customers["0006"], c::INVPERIOD), "2");
    EXPECT_EQ(field(customers["0014"], c::BALANCE), "      1.00");
    // The head office of two monthly branches; only the head office is its own head office.
    for (const auto& [code, r] : customers)
        EXPECT_EQ(field(r, c::HEADOFFICE),
                  code == "0009" || code == "0010" || code == "0015" ? "0015" : "    ")
            << code;
    EXPECT_EQ(field(customers["0015"], c::INVPERIOD), "4");
    EXPECT_EQ(d.get("ContrAc.txt"), "Cartage of contract deliveries\r\n");

    // The contract customer is charged to the first contra account, customer 0013; the milk bears
    // a levy of 11 cents a litre and cartage a tax of 10 %, both from the financial year's start.
    EXPECT_EQ(field(customers["0011"], c::CONTRAACCT), "1");
    EXPECT_EQ(d.get("config1.dat").substr(221, 4), "0013");
    EXPECT_EQ(d.get("config1.dat").substr(256 + 152, 1), "1");
    EXPECT_EQ(d.get("levyval.dat"), "11  20260701        ");
    EXPECT_EQ(d.get("cartgst.dat"), "10  20260701        ");
    for (const auto& [code, r] : products)
        EXPECT_EQ(field(r, schema::product::PRODFLAGS), linked(code) ? "0"
                                                        : field(r, schema::product::GROUP) == "0001"
                                                            ? "5"
                                                            : "1")
            << code;

    // One discontinued product without stock; the others have stock but the cheese, which is
    // not an inventory item.
    for (const auto& [code, r] : products) {
        const bool discontinued = field(r, schema::product::DISCONTIN) == "1";
        EXPECT_EQ(discontinued, code == "0016") << code;
        EXPECT_EQ(field(r, schema::product::STOCK) == "     0", discontinued || linked(code))
            << code;
    }

    // The cheese pair in PBarCode: the kilogram product names its gram partner.
    std::map<std::string, std::string> links;
    for (const auto& r : readAll(eng, d.path(), "PBarCode"))
        if (linked(field(r, schema::pbarcode::PRODCODE)))
            links[field(r, schema::pbarcode::PRODCODE)] = r.substr(5, 7);
    EXPECT_EQ(links,
              (std::map<std::string, std::string>{{"0021", "#G 0022"}, {"0022", "#K     "}}));

    for (const auto& [code, r] : products)
        EXPECT_TRUE(groups.count(field(r, schema::product::GROUP))) << code;
    EXPECT_GE(groups.size(), 3u);

    // Every product has a price from the start of the financial year, in schedules 1 and 2;
    // some have a newer one from this week.
    std::map<std::string, int> prices;
    for (const auto& r : readAll(eng, d.path(), "prdprice")) {
        namespace p = schema::prdprice;
        ++prices[field(r, p::CODE)];
        EXPECT_TRUE(products.count(field(r, p::CODE)));
        EXPECT_NE(field(r, p::PRICE(1)), std::string(8, ' '));
        EXPECT_NE(field(r, p::PRICE(2)), std::string(8, ' '));
        EXPECT_TRUE(field(r, p::FROMDATE) == "20260701" || field(r, p::FROMDATE) == "20261214");
    }
    EXPECT_EQ(prices.size(), 22u);

    // Order numbers linked to deliveries: C. Davis's of the last delivery day, this Monday (this
    // week's price), at its value.
    const auto linkedOrders = readAll(eng, d.path(), "ordernum");
    ASSERT_EQ(linkedOrders.size(), 1u);
    EXPECT_EQ(linkedOrders[0].substr(1, 38), "PO-4471         0002 120261214    4.22");

    // Standing orders name existing customers and products, and only their delivery days: every
    // delivery day but the cheese's, which goes on Saturdays (day 6) only.
    auto orders = readAll(eng, d.path(), "corder");
    EXPECT_GE(orders.size(), 12u);
    for (const auto& r : orders) {
        namespace o = schema::corder;
        ASSERT_TRUE(customers.count(field(r, o::CUSTCODE)));
        EXPECT_TRUE(products.count(field(r, o::PRODCODE)));
        const std::string& cust = customers[field(r, o::CUSTCODE)];
        for (int day = 1; day <= 7; ++day)
            EXPECT_EQ(field(r, o::STDQTY(day)) != "   ",
                      field(cust, c::ROUNDNO(day)) != "  " &&
                          (!linked(field(r, o::PRODCODE)) || day == 6));
    }

    // Four discount lines over existing customers (or all), from the delivery week of the
    // financial year's start (Monday 29-06-2026) to the end of the week a year ahead, and one of
    // E. EVANS for this week only; customer 0001 is on promotion.
    auto discounts = readAll(eng, d.path(), "discount");
    ASSERT_EQ(discounts.size(), 5u);
    EXPECT_EQ(discounts.back().substr(1, 35), "1000300100000110.002026121420261220");
    discounts.pop_back();
    for (const auto& r : discounts) {
        namespace ds = schema::discount;
        const std::string code = field(r, ds::CUSTCODE);
        EXPECT_TRUE(code == "0000" || customers.count(code)) << code;
        EXPECT_EQ(field(r, ds::ACTIVE), "1");
        EXPECT_EQ(field(r, ds::FROMDATE), "20260629");
        EXPECT_EQ(field(r, ds::TODATE), "20271219");
    }
    EXPECT_EQ(field(customers["0001"], c::PROMOFLAGS), "1");
    EXPECT_EQ(field(customers["0002"], c::PROMOFLAGS), "0");

    // With the ledger on, the accounts the postings name are there.
    std::set<std::string> accounts;
    for (const auto& r : readAll(eng, d.path(), "genled"))
        accounts.insert(field(r, schema::genled::CODE));
    for (const char* a :
         {"1010", "2140", "2160", "3110", "3120", "4010", "4910", "5010", "5020", "6510"})
        EXPECT_TRUE(accounts.count(a)) << a;
    // The accounts the account form cannot create are delivered.
    for (const char* a : {"1000", "1020", "1040", "2000", "2100", "2110", "2300", "3000", "3300",
                          "4000", "5000", "6000", "6050", "6060", "6500"})
        EXPECT_TRUE(accounts.count(a)) << a;
    EXPECT_EQ(d.get("config1.dat").substr(243, 1), "1");

    // Two direct expenses and two journal postings this month, one posting the month before,
    // on accounts that are there and are not headings; the bank shows this month's amounts.
    // Last financial year's sales, purchases and office costs are three postings a month
    // against the capital account.
    std::multiset<std::string> dates;
    std::vector<std::string> named;
    for (const auto& r : readAll(eng, d.path(), "expense")) {
        dates.insert(field(r, schema::expense::DATE));
        named.push_back(field(r, schema::expense::GLCODE));
    }
    EXPECT_EQ(dates, (std::multiset<std::string>{"20261201", "20261215"}));
    dates.clear();
    std::map<std::string, int> lastYear;
    for (const auto& r : readAll(eng, d.path(), "posting")) {
        const std::string date = field(r, schema::posting::DATE);
        if (date < "20260701") {
            EXPECT_EQ(date.substr(6), "15");
            EXPECT_EQ(field(r, schema::posting::CODE2), "1010");
            ++lastYear[field(r, schema::posting::CODE1)];
            continue;
        }
        dates.insert(date);
        named.push_back(field(r, schema::posting::CODE1));
        named.push_back(field(r, schema::posting::CODE2));
    }
    EXPECT_EQ(dates, (std::multiset<std::string>{"20261115", "20261201", "20261215"}));
    EXPECT_EQ(lastYear, (std::map<std::string, int>{{"4010", 12}, {"5020", 12}, {"6010", 12}}));
    for (const auto& code : named) {
        EXPECT_TRUE(accounts.count(code)) << code;
        EXPECT_NE(code.substr(2), "00") << code;
    }
    for (const auto& r : readAll(eng, d.path(), "genled")) {
        if (field(r, schema::genled::CODE) != "2110") continue;
        // December: 5000.00 - 96.80 - 165.00, the supplier payment of 1250.00, the discount of
        // 25.00 paid back, the customers' payments of 33.00 on the 13th and the last Friday's
        // direct debits and hand-held payment of 106.10.
        EXPECT_EQ(r.substr(97, 12), "     3602.30");
    }

    // Last week's purchase of the dairy for truck 1 and what its save posted: 48 and 36 units at
    // cost with the levy, 132.00 on the dairy's balance (less today's payment of 1250.00), the
    // stock, truck 1's loaded count of the next day, December's purchases in the ledger and the
    // day's purchase total.
    auto purchases = readAll(eng, d.path(), "purchase");
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[0], " 0001202612100001   48    4501 1");
    EXPECT_EQ(purchases[1], " 0001202612100006   36    4502 1");
    EXPECT_EQ(d.get("config1.dat").substr(220, 1), "1");
    for (const auto& r : readAll(eng, d.path(), "supplier")) {
        if (field(r, schema::supplier::CODE) == "0001") {
            EXPECT_EQ(field(r, schema::supplier::BALANCE), "  -1118.00");  // less today's payment
        }
    }
    EXPECT_EQ(field(products["0001"], schema::product::STOCK), "   168");
    EXPECT_EQ(field(products["0006"], schema::product::STOCK), "   126");
    // Truck 1's loads of last Friday: the milk's 24 of the day and the 48 bought; the skim milk
    // had none.
    std::map<std::string, std::string> prevLoaded;
    for (const auto& r : readAll(eng, d.path(), "truck"))
        prevLoaded[r.substr(1, 6)] = field(r, schema::truck::PREVLOAD(5));
    EXPECT_EQ(prevLoaded[" 10001"], "  72");
    EXPECT_EQ(prevLoaded[" 10006"], "  36");
    for (const auto& r : readAll(eng, d.path(), "genled")) {
        const std::string code = field(r, schema::genled::CODE);
        // The purchase; the stock accounts less the cost of December's sales.
        if (code == "5020") {
            EXPECT_EQ(r.substr(97, 12), "      132.00");
        } else if (code == "2160" || code == "4910") {
            EXPECT_EQ(r.substr(97, 12), "    -2454.58") << code;
        }
    }
    // The purchase is in its day's round-1 summary record, the only one of that day and round.
    int purchaseDays = 0;
    for (const auto& r : readAll(eng, d.path(), "summary")) {
        if (r.substr(1, 10) != "20261210 1") continue;
        ++purchaseDays;
        EXPECT_EQ(field(r, schema::summary::PURCHTOTAL), "    132.00");
    }
    EXPECT_EQ(purchaseDays, 1);

    // One user per access level, each password checking against its stored hash.
    std::istringstream lines(d.get("user.txt"));
    std::string line;
    std::set<int> levels;
    std::size_t i = 0;
    while (std::getline(lines, line)) {
        ASSERT_LT(i, users.size());
        auto c1 = line.find(':'), c2 = line.find(':', c1 + 1);
        EXPECT_EQ(line.substr(0, c1), users[i].name);
        EXPECT_TRUE(shared::PasswordMatches(line.substr(c1 + 1, c2 - c1 - 1), users[i].password,
                                            shared::UserFileShift));
        levels.insert(std::stoi(line.substr(c2 + 1)));
        ++i;
    }
    EXPECT_EQ(levels, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(d.get("Schedule.dat").substr(0, 30), "Retail         Wholesale      ");
}

// The demo's debtors from its first day: the ledger's 2140 (this year's buckets, July holding the
// brought-forward balance) is the sum of the customers' balances, each balance the sum of its
// buckets (the trial balance), and the ledger's debits equal its credits where every
// transaction lies in the financial year. No credit is on a contra account, which the credits
// form refuses. Early July puts the first weeks of sales into the year before.
TEST(NewData, DemoDebtorsAgreeWithTheLedger) {
    namespace c = schema::customer;
    for (const auto& [today, balanced] :
         {std::pair{"20261215", true}, std::pair{"20240913", true}, std::pair{"20260609", true},
          std::pair{"20260705", false}}) {
        SCOPED_TRACE(today);
        TempDir d;
        ASSERT_EQ(make(d.path(), true, nullptr, today), 0);
        xb::Engine eng;
        long balances = 0, buckets = 0;  // cents
        const auto cents = [](const std::string& money) {
            return std::lround(std::atof(money.c_str()) * 100);
        };
        for (const auto& r : readAll(eng, d.path(), "customer")) {
            balances += cents(field(r, c::BALANCE));
            for (int k = 1; k <= 9; ++k) buckets += cents(field(r, c::AGEDBAL(k)));
        }
        EXPECT_EQ(buckets, balances);
        long debtors = 0, imbalance = 0;
        for (const auto& r : readAll(eng, d.path(), "genled")) {
            const int code = std::atoi(field(r, schema::genled::CODE).c_str());
            const bool debit = (code >= 2000 && code <= 2999) || code >= 5001;
            const bool credit = (code >= 1000 && code <= 1999) || (code >= 3000 && code <= 4999);
            for (int m = 0; m < 12; ++m) {
                const long v = cents(r.substr(static_cast<std::size_t>(37 + 12 * m), 12));
                if (code == 2140) debtors += v;
                imbalance += debit ? v : credit ? -v : 0;
            }
        }
        EXPECT_GT(balances, 0);
        EXPECT_EQ(debtors, balances);
        if (balanced) {
            EXPECT_EQ(imbalance, 0);
        }
        for (const auto& r : readAll(eng, d.path(), "credit"))
            EXPECT_NE(field(r, schema::credit::CODE), "0013");
    }
}

TEST(NewData, AnotherXbaseReaderReadsTheTables) {
    if (std::system("/usr/bin/python3 -c 'import dbfread' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 dbfread not installed";
    TempDir d;
    ASSERT_EQ(make(d.path(), true), 0);
    fs::path script = d.path() / "read.py";
    {
        std::ofstream(script) << "import sys, dbfread, glob, os\n"
                                 "for p in sorted(glob.glob(os.path.join(sys.argv[1], '*.dbf'))):\n"
                                 "    t = dbfread.DBF(p, char_decode_errors='strict')\n"
                                 "    n = os.path.basename(p)[:-4]\n"
                                 "    print(n, 'records', len(t))\n"
                                 "    for f in t.fields: print(n, f.name, f.type, f.length)\n";
    }
    std::string cmd = "/usr/bin/python3 " + script.string() + " " + d.path().string();
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ASSERT_EQ(::pclose(p), 0) << out;

    std::ostringstream want;
    std::vector<const schema::Table*> sorted(schema::tables().begin(), schema::tables().end());
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) {
        return std::string(a->name) + ".dbf" < std::string(b->name) + ".dbf";
    });
    auto demo = newdata::demoRecords("20260609", "20260608");
    // The closing of the oldest week of sales: one weekend record per customer; the daily
    // summary as the books' postings left it.
    demo["weekend"].resize(demo["customer"].size());
    xb::Engine eng;
    demo["summary"] = readAll(eng, d.path(), "summary");
    for (const schema::Table* t : sorted) {
        auto it = demo.find(std::string(t->name));
        want << t->name << " records " << (it == demo.end() ? 0 : it->second.size()) << "\n";
        for (const auto& f : t->fields) want << t->name << " " << f.name << " C " << f.len << "\n";
    }
    EXPECT_EQ(out, want.str());
}

TEST(NewDataProgram, ShowsTheUsersItWroteAndRefusesASecondRun) {
    const std::string exe = std::string(VIDI_BINARY_DIR) + "/tools/newdata/newdata";
    if (!fs::exists(exe)) GTEST_SKIP() << "newdata not built";
    TempDir d;
    auto run = [&](const std::string& args, std::string& out) {
        return os::testing::RunProgram(exe, args, out);
    };
    std::string out;
    EXPECT_EQ(run("", out), 64);
    EXPECT_EQ(run("--bogus " + d.path().string(), out), 64);
    EXPECT_FALSE(fs::exists(d.path()));
    ASSERT_EQ(run("--demo " + d.path().string(), out), 0) << out;
    for (const auto& u : newdata::demoUsers())
        EXPECT_NE(
            out.find("  " + u.name + "  " + std::to_string(u.level) + "  " + u.password + "\n"),
            std::string::npos)
            << out;
    EXPECT_EQ(run(d.path().string(), out), 1);
    EXPECT_NE(out.find("already holds"), std::string::npos) << out;
}

TEST(NewDataProgram, SetsTheSupervisorPasswordOnlyWhereThePcHasNone) {
    const std::string exe = std::string(VIDI_BINARY_DIR) + "/tools/newdata/newdata";
    if (!fs::exists(exe)) GTEST_SKIP() << "newdata not built";
    TempDir d;
    const fs::path root = d.path().string() + "-root";
    const fs::path code = root / "vidi32" / "code.txt";
    auto run = [&](const std::string& folder, const std::string& word) {
        const std::string cmd = "VIDI_ROOT=" + root.string() + " " + exe + " --supervisor " + word +
                                " " + folder + " >/dev/null 2>&1";
        return std::system(cmd.c_str());
    };
    ASSERT_EQ(run(d.path().string(), "super1"), 0);
    std::ifstream in(code, std::ios::binary);
    std::string line((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GE(line.size(), 3u);
    EXPECT_EQ(line.substr(line.size() - 3), "\xFF\r\n");
    const std::string hash = line.substr(0, line.size() - 3);
    EXPECT_TRUE(shared::PasswordMatches(hash, "super1", shared::CodeFileShift));
    // Another data folder on the same PC keeps the password it has.
    ASSERT_EQ(run(d.path().string() + "-second", "other"), 0);
    std::ifstream again(code, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), line);
    fs::remove_all(root);
    fs::remove_all(d.path().string() + "-second");
}

namespace {

TEST(NewData, TheDemoHandheldDayWaitsInTheExchangeFolder) {
    TempDir d;
    os::testing::TempFolder xfer{"newdataxfer", os::testing::TempFolder::Make::Later};
    newdata::Settings s;
    s.folder = d.dir().string();
    s.demo = true;
    s.today = "20260609";
    std::vector<newdata::User> users;
    std::ostringstream err;
    ASSERT_EQ(newdata::makeDataFolder(s, users, err), 0) << err.str();
    ASSERT_EQ(newdata::writeDemoXfer(xfer.path(), s.today, err), 0) << err.str();
    // The week of 9 June 2026 starts on Monday 8 June; truck 1 is "A".
    for (const char* name : {"dA260608.odb", "RA260608.odb", "OA260608.odb", "EA260608.odb",
                             "QA260608.odb", "kA260608.odb"}) {
        ASSERT_TRUE(xfer.exists(name)) << name;
        auto r = shared::ReadHhFile(xfer / name, name[0]);
        EXPECT_TRUE(r.ok && !r.records.empty()) << name << " " << r.Describe();
    }
    EXPECT_EQ(xfer.get("dA260608.odb").substr(28, 2), "01");
    // A second time leaves the names there as they are.
    xfer.put("RA260608.odb", "kept");
    EXPECT_EQ(newdata::writeDemoXfer(xfer.path(), s.today, err), 0);
    EXPECT_EQ(xfer.get("RA260608.odb"), "kept");
    xfer.put("RA260608.odb", "");
    std::filesystem::remove(xfer.dir() / "RA260608.odb");
    EXPECT_EQ(newdata::writeDemoXfer(xfer.path(), s.today, err), 0);
    EXPECT_EQ(
        xfer.get("RA260608.odb"),
        shared::HhFileBytes({shared::MovementFields(1, 1, 6), shared::MovementFields(1, 4, 2)}, 3));
}

}  // namespace
