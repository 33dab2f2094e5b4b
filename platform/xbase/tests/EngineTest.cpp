// The engine against its promises: seeks, tags with and without the deleted filter, walks over
// duplicates, a random model run, two processes on one table, damaged files and their mending,
// dates, and the legacy call names.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Calls.h"
#include "platform/xbase/Internal.h"
#include "platform/xbase/ReadStretch.h"

namespace fs = std::filesystem;
using namespace xb;

namespace {

class Folder : public ::testing::Test {
  protected:
    std::string at(const std::string& name) const { return (dir / name).string(); }

    // cpayment-like table: CUSTCODE C4, DATE D, PAYNUM C7, AMOUNT N10.2
    Table* payments(Engine& e, bool create = true) {
        if (create) {
            EXPECT_EQ(e.createTable(at("cpayment"), {{"CUSTCODE", 'C', 4},
                                                     {"DATE", 'D', 8},
                                                     {"PAYNUM", 'C', 7},
                                                     {"AMOUNT", 'N', 10, 2}}),
                      0);
        }
        Table* t = e.open(at("cpayment"));
        EXPECT_NE(t, nullptr) << e.errorText();
        if (create) {
            EXPECT_NE(
                t->createIndex(at("cpayment"), {{"CUST", "CUSTCODE+DATE+PAYNUM", ".NOT.DELETED()"},
                                                {"DATE", "DATE", ".NOT.DELETED()"},
                                                {"PAYNUM", "PAYNUM", ""}}),
                nullptr)
                << e.errorText();
        }
        return t;
    }

    static void put(Table* t, const std::string& rec) {
        std::string r = rec;
        r.resize(t->recWidth(), ' ');
        std::memcpy(t->buffer(), r.data(), r.size());
    }
    static int add(Table* t, const std::string& rec) {
        t->appendStart();
        put(t, rec);
        return t->append();
    }
    static std::string pay(char del, const char* cust, const char* date, const char* num,
                           const char* amt = "     10.00") {
        return std::string(1, del) + cust + date + num + amt;
    }
    // Record numbers in the order of the tag, walking forward.
    static std::vector<long> walk(Table* t, Tag* tag) {
        t->select(tag);
        std::vector<long> out;
        for (int rc = t->top(); rc == 0; rc = t->skip(1)) out.push_back(t->recNo());
        return out;
    }
    static std::vector<long> walkBack(Table* t, Tag* tag) {
        t->select(tag);
        std::vector<long> out;
        for (int rc = t->bottom(); rc == 0; rc = t->skip(-1)) out.push_back(t->recNo());
        std::reverse(out.begin(), out.end());
        return out;
    }

    // The payments table with n payments of one customer, numbered 0 to n - 1.
    void numberedPayments(int n) {
        Engine e;
        Table* t = payments(e);
        for (int i = 0; i < n; ++i) {
            char num[8];
            std::snprintf(num, sizeof num, "%7d", i);
            ASSERT_EQ(add(t, pay(' ', "0001", "20240101", num)), 0);
        }
    }
    void walkWhileAnotherEngineChanges(bool inStretch);
    // A file's birth time (ns since 1970; -1 where the file system keeps none), and its
    // modification time set, as another tool or a copy would leave it.
    std::int64_t bornOf(const std::string& name) const {
        os::File f;
        EXPECT_TRUE(f.open(at(name), os::File::Mode::Read));
        return f.times().born;
    }
    std::int64_t modifiedOf(const std::string& name) const {
        os::File f;
        EXPECT_TRUE(f.open(at(name), os::File::Mode::Read));
        return f.modified();
    }
    void setTime(const std::string& name, std::int64_t ns) const {
        os::File f;
        ASSERT_TRUE(f.open(at(name), os::File::Mode::Read));
        ASSERT_TRUE(f.setModified(ns));
    }

    os::testing::TempFolder folder_{"xbase"};
    fs::path dir = folder_.dir();
};

using Engine_ = Folder;

}  // namespace

TEST(Dates, DayNumbersWeekdaysAndNames) {
    struct Case {
        const char* date;
        long day;
        int dow;
        const char* name;
    } cases[] = {
        {"19700101", 2440588, 5, "Thursday"},
        {"20000229", 2451604, 3, "Tuesday"},
        {"20240301", 2460371, 6, "Friday"},
        {"20240818", 2460541, 1, "Sunday"},
        {"19000228", 2415079, 4, "Wednesday"},
        {"        ", 0, 0, ""},
        {"20230229", 0, 0, ""},
        {"20241301", 0, 0, ""},
        {"19000229", 0, 0, ""},
        {"abcdefgh", 0, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(date4long(c.date), c.day) << c.date;
        EXPECT_EQ(date4dow(c.date), c.dow) << c.date;
        EXPECT_STREQ(date4cdow(c.date), c.name) << c.date;
        if (c.day) {
            char buf[9] = "xxxxxxxx";
            date4assignLow(buf, c.day);
            EXPECT_STREQ(buf, c.date);
        }
    }
    char buf[9] = "xxxxxxxx";
    date4assignLow(buf, date4long("20240228") + 2);
    EXPECT_STREQ(buf, "20240301");
    date4assignLow(buf, date4long("20240301") - 1);
    EXPECT_STREQ(buf, "20240229");
    date4assignLow(buf, 0);
    EXPECT_STREQ(buf, "        ");
}

TEST(Calls, U4ncpyCopiesAtMostSizeLessOne) {
    char dst[8];
    EXPECT_EQ(u4ncpy(dst, "abcdefghij", 5), 4);
    EXPECT_STREQ(dst, "abcd");
    EXPECT_EQ(u4ncpy(dst, "ab", 8), 2);
    EXPECT_STREQ(dst, "ab");
    EXPECT_EQ(u4ncpy(dst, "", 8), 0);
    EXPECT_STREQ(dst, "");
}

// The checksum is part of the index and journal formats: its values stay what files already
// written carry, and a sum taken in pieces (a journal entry's salt, head and payload; a page
// with its checksum field as zero) is the sum of the bytes taken whole.
TEST(Checksum, ValuesStayAndPiecesSumAsTheWhole) {
    std::vector<unsigned char> b(4124);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 7 + 3);
    const std::pair<std::size_t, std::uint32_t> known[] = {
        {0, 0xd56ab7f4u},  {1, 0xfa2f091bu},   {31, 0x4f6c2d94u},
        {32, 0x57f77a2cu}, {33, 0x9517c8ffu},  {64, 0x0d6ff65bu},
        {100, 0x8160c1efu}, {4096, 0xdb827f75u}, {4124, 0x9bfed73bu}};
    for (const auto& [n, sum] : known) {
        EXPECT_EQ(checksum(b.data(), n), sum) << n;
        // Every way of cutting it in three pieces at these points.
        for (std::size_t a : {std::size_t(0), std::size_t(1), std::size_t(8), std::size_t(28),
                              std::size_t(31), std::size_t(32), std::size_t(40)})
            for (std::size_t c : {std::size_t(0), std::size_t(3), std::size_t(20), std::size_t(33),
                                  std::size_t(64)}) {
                const std::size_t x = std::min(a, n), y = std::min(x + c, n);
                Checksum s;
                s.add(b.data(), x);
                s.add(b.data() + x, y - x);
                s.add(b.data() + y, n - y);
                EXPECT_EQ(s.sum(), sum) << n << " cut at " << x << " and " << y;
            }
    }
}

TEST_F(Engine_, CreatedTableIsARealDbf) {
    Engine e;
    Table* t = payments(e);
    ASSERT_EQ(add(t, pay(' ', "0001", "20240105", "     12", "     12.50")), 0);
    ASSERT_EQ(add(t, pay('*', "0002", "20240106", "     13", "      3.00")), 0);
    e.closeAll();

    // Header bytes as dBASE III lays them out.
    std::ifstream in(at("cpayment.dbf"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x03);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 2);  // record count
    int hdr = static_cast<unsigned char>(bytes[8]) | (static_cast<unsigned char>(bytes[9]) << 8);
    int width =
        static_cast<unsigned char>(bytes[10]) | (static_cast<unsigned char>(bytes[11]) << 8);
    EXPECT_EQ(hdr, 32 + 4 * 32 + 1);
    EXPECT_EQ(width, 1 + 4 + 8 + 7 + 10);
    EXPECT_EQ(bytes[hdr - 1], '\x0D');
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(hdr + 2 * width + 1));
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_EQ(bytes.substr(hdr, width), pay(' ', "0001", "20240105", "     12", "     12.50"));

    // Another xBase reader opens it.
    if (std::system("/usr/bin/python3 -c 'import dbfread' 2>/dev/null") != 0)
        GTEST_SKIP() << "dbfread not installed";
    std::string out = at("read.txt");
    std::string cmd =
        "/usr/bin/python3 -c \"import dbfread,sys; t=dbfread.DBF(sys.argv[1], load=True, "
        "ignore_missing_memofile=True); print([f.name for f in t.fields]); "
        "[print(r['CUSTCODE'], r['DATE'], r['PAYNUM'].strip(), r['AMOUNT']) for r in t.records]; "
        "print(len(t.deleted))\" " +
        at("cpayment.dbf") + " > " + out;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream r(out);
    std::string all((std::istreambuf_iterator<char>(r)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "['CUSTCODE', 'DATE', 'PAYNUM', 'AMOUNT']\n0001 2024-01-05 12 12.5\n1\n");
}

TEST_F(Engine_, CreateRefusesAnExistingTableUnlessReplacing) {
    Engine e;
    std::vector<Field> f{{"CODE", 'C', 4}};
    EXPECT_EQ(e.createTable(at("t"), f), 0);
    EXPECT_EQ(e.createTable(at("t"), f), eExists);
    EXPECT_EQ(e.createTable(at("t"), f, true), 0);
    EXPECT_EQ(e.createTable(at("u"), {{"CODE", 'X', 4}}), eField);
    EXPECT_EQ(e.createTable(at("u"), {{"CODE", 'C', 4}, {"code", 'C', 2}}), eField);
    EXPECT_EQ(e.open(at("missing")), nullptr);
    EXPECT_EQ(e.error(), eOpen);
}

TEST_F(Engine_, SeekExactPrefixBetweenPastEndAndEmpty) {
    Engine e;
    Table* t = payments(e);
    Tag* num = t->tag("paynum");
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(t->tag("NOPE"), nullptr);
    t->select(num);
    EXPECT_EQ(t->seek("     12"), kEof);  // empty table
    EXPECT_EQ(t->top(), kEof);
    EXPECT_EQ(t->bottom(), kEof);
    for (const char* n : {"1000020", "1000010", "2000030", "1000010"})
        ASSERT_EQ(add(t, pay(' ', "0001", "20240101", n)), 0);

    struct Case {
        const char* key;
        int rc;
        long rec;
    } cases[] = {
        {"1000010", kOk, 2},     // exact, first of two duplicates
        {"1", kOk, 2},           // prefix: first key that begins with it
        {"2", kOk, 3},           // prefix
        {"1000015", kAfter, 1},  // between keys: on the next one
        {"0", kAfter, 2},        // before every key
        {"1000010XYZ", kOk, 2},  // longer than the key: cut to its length
        {"3", kEof, 5},          // past the end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t->seek(c.key), c.rc) << c.key;
        EXPECT_EQ(t->recNo(), c.rec) << c.key;
    }
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->record(), std::string(t->recWidth(), ' '));
    // A seek with no tag selected uses the first tag.
    t->select(nullptr);
    EXPECT_EQ(t->seek("0001"), kOk);
}

TEST_F(Engine_, FilteredTagsFollowDeleteRecallAndKeyChange) {
    Engine e;
    Table* t = payments(e);
    Tag* cust = t->tag("CUST");
    Tag* num = t->tag("PAYNUM");
    Tag* date = t->tag("DATE");
    ASSERT_EQ(add(t, pay(' ', "0001", "20240101", "      1")), 0);
    ASSERT_EQ(add(t, pay(' ', "0002", "20240102", "      2")), 0);
    ASSERT_EQ(add(t, pay('*', "0003", "20240103", "      3")), 0);  // appended deleted
    EXPECT_EQ(walk(t, cust), (std::vector<long>{1, 2}));
    EXPECT_EQ(walk(t, num), (std::vector<long>{1, 2, 3}));

    // Delete record 1: it leaves CUST and DATE, stays in PAYNUM.
    ASSERT_EQ(t->go(1), 0);
    t->markDeleted(true);
    ASSERT_EQ(t->write(1), 0);
    EXPECT_EQ(walk(t, cust), (std::vector<long>{2}));
    EXPECT_EQ(walk(t, date), (std::vector<long>{2}));
    EXPECT_EQ(walk(t, num), (std::vector<long>{1, 2, 3}));
    t->select(cust);
    EXPECT_EQ(t->seek("0001"), kAfter);
    t->select(num);
    EXPECT_EQ(t->seek("      1"), kOk);
    EXPECT_TRUE(t->deleted());

    // Recall record 3 with a new customer code: it enters CUST at its new key.
    put(t, pay(' ', "0000", "20240109", "      3"));
    ASSERT_EQ(t->write(3), 0);
    EXPECT_EQ(walk(t, cust), (std::vector<long>{3, 2}));
    EXPECT_EQ(walk(t, date), (std::vector<long>{2, 3}));
    // Key change of a live record moves it.
    put(t, pay(' ', "0009", "20240102", "      2"));
    ASSERT_EQ(t->write(2), 0);
    EXPECT_EQ(walk(t, cust), (std::vector<long>{3, 2}));
    t->select(cust);
    EXPECT_EQ(t->seek("0002"), kAfter);
    EXPECT_EQ(t->recNo(), 2);
    EXPECT_EQ(t->seek("0009"), kOk);

    // The same after a rebuild from the definitions, and after a pack.
    ASSERT_EQ(t->reindex(), 0);
    EXPECT_EQ(walk(t, cust), (std::vector<long>{3, 2}));
    EXPECT_EQ(walk(t, num), (std::vector<long>{1, 2, 3}));
    ASSERT_EQ(t->pack(), 0);
    EXPECT_EQ(t->recCount(), 2);
    EXPECT_EQ(walk(t, num), (std::vector<long>{1, 2}));
    EXPECT_EQ(walk(t, cust), (std::vector<long>{2, 1}));
    ASSERT_EQ(t->zap(), 0);
    EXPECT_EQ(t->recCount(), 0);
    EXPECT_EQ(walk(t, num), std::vector<long>{});
    EXPECT_EQ(add(t, pay(' ', "0005", "20240101", "      5")), 0);
    EXPECT_EQ(walk(t, cust), std::vector<long>{1});
}

TEST_F(Engine_, WalksForwardAndBackAcrossDuplicates) {
    Engine e;
    Table* t = payments(e);
    Tag* date = t->tag("DATE");
    // 600 records over 3 dates: duplicates span many leaf pages.
    for (int i = 0; i < 600; ++i) {
        const char* d = i % 3 == 0 ? "20240103" : (i % 3 == 1 ? "20240101" : "20240102");
        char num[8];
        std::snprintf(num, sizeof num, "%7d", i);
        ASSERT_EQ(add(t, pay(' ', "0001", d, num)), 0);
    }
    auto fwd = walk(t, date);
    ASSERT_EQ(fwd.size(), 600u);
    EXPECT_EQ(walkBack(t, date), fwd);
    // Within a date, record-number order.
    EXPECT_EQ(fwd[0], 2);
    EXPECT_EQ(fwd[1], 5);
    EXPECT_EQ(fwd[199], 599);
    EXPECT_EQ(fwd[200], 3);
    // Stepping several at once, back past the top, then forward again.
    t->select(date);
    ASSERT_EQ(t->seek("20240102"), kOk);
    EXPECT_EQ(t->recNo(), 3);
    EXPECT_EQ(t->skip(5), kOk);
    EXPECT_EQ(t->recNo(), 18);
    EXPECT_EQ(t->skip(-205), kOk);
    EXPECT_EQ(t->recNo(), fwd[0]);
    EXPECT_EQ(t->skip(-1), kBof);
    EXPECT_EQ(t->recNo(), fwd[0]);
    EXPECT_EQ(t->skip(1), kOk);
    EXPECT_EQ(t->recNo(), fwd[1]);
    ASSERT_EQ(t->bottom(), kOk);
    EXPECT_EQ(t->skip(1), kEof);
    EXPECT_EQ(t->recNo(), 601);
    EXPECT_EQ(t->skip(-1), kOk);
    EXPECT_EQ(t->recNo(), fwd.back());
    // Record order.
    t->select(nullptr);
    ASSERT_EQ(t->top(), kOk);
    EXPECT_EQ(t->skip(599), kOk);
    EXPECT_EQ(t->recNo(), 600);
    EXPECT_EQ(t->skip(1), kEof);
    EXPECT_EQ(t->go(601), eRecNo);
}

// 100,000 random appends and rewrites (key changes, deletions, recalls), each tag checked
// against a sorted model every 1,000 operations.
TEST_F(Engine_, RandomRunMatchesSortedModel) {
    Engine e;
    ASSERT_EQ(e.createTable(at("m"), {{"A", 'C', 3}, {"B", 'C', 5}}), 0);
    Table* t = e.open(at("m"));
    ASSERT_NE(
        t->createIndex(at("m"), {{"AB", "A+B", ""}, {"BA", "SUBSTR(B,2,3)+A", ".NOT.DELETED()"}}),
        nullptr);
    Tag* ab = t->tag("AB");
    Tag* ba = t->tag("BA");
    std::mt19937 rng(12345);
    std::vector<std::string> model;  // record strings by record number - 1
    auto randomRec = [&] {
        std::string r(9, ' ');
        r[0] = rng() % 8 == 0 ? '*' : ' ';
        for (int i = 1; i < 9; ++i) r[i] = static_cast<char>('A' + rng() % (i < 4 ? 4 : 10));
        return r;
    };
    auto expected = [&](bool filtered, auto keyOf) {
        std::vector<std::pair<std::string, long>> v;
        for (std::size_t i = 0; i < model.size(); ++i)
            if (!filtered || model[i][0] != '*')
                v.push_back({keyOf(model[i]), static_cast<long>(i + 1)});
        std::sort(v.begin(), v.end());
        std::vector<long> out;
        for (auto& p : v) out.push_back(p.second);
        return out;
    };
    for (int op = 1; op <= 100000; ++op) {
        std::string r = randomRec();
        if (model.size() < 6000 && (model.empty() || rng() % 3 == 0)) {
            ASSERT_EQ(add(t, r), 0);
            model.push_back(r);
        } else {
            long rec = 1 + static_cast<long>(rng() % model.size());
            put(t, r);
            ASSERT_EQ(t->write(rec), 0);
            model[rec - 1] = r;
        }
        if (op % 1000 == 0) {
            ASSERT_EQ(walk(t, ab),
                      expected(false, [](const std::string& s) { return s.substr(1, 8); }))
                << op;
            ASSERT_EQ(walk(t, ba), expected(true,
                                            [](const std::string& s) {
                                                return s.substr(5, 3) + s.substr(1, 3);
                                            }))
                << op;
        }
    }
    // The records themselves.
    t->select(nullptr);
    for (long i = 1; i <= static_cast<long>(model.size()); i += 97) {
        ASSERT_EQ(t->go(i), 0);
        EXPECT_EQ(t->record(), model[i - 1]);
    }
    // A rebuild gives the same orders.
    ASSERT_EQ(t->reindex(), 0);
    EXPECT_EQ(walk(t, ba),
              expected(true, [](const std::string& s) { return s.substr(5, 3) + s.substr(1, 3); }));
}

// Deleting every record empties the filtered tags page by page (leaves and branches removed),
// and recalling them fills them again in order.
TEST_F(Engine_, TagsEmptiedAndRefilled) {
    Engine e;
    Table* t = payments(e);
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        char num[8];
        std::snprintf(num, sizeof num, "%7d", (i * 7919) % n);
        ASSERT_EQ(add(t, pay(' ', "0001", "20240101", num)), 0);
    }
    Tag* date = t->tag("DATE");
    Tag* num = t->tag("PAYNUM");
    auto all = walk(t, num);
    std::vector<long> order(n);
    for (int i = 0; i < n; ++i) order[i] = i + 1;
    std::shuffle(order.begin(), order.end(), std::mt19937(3));
    for (int pass = 0; pass < 2; ++pass) {
        for (long rec : order) {
            ASSERT_EQ(t->go(rec), 0);
            t->markDeleted(pass == 0);
            ASSERT_EQ(t->write(rec), 0);
        }
        if (pass == 0) {
            t->select(date);
            EXPECT_EQ(t->top(), kEof);
            EXPECT_EQ(t->bottom(), kEof);
            EXPECT_EQ(t->seek("2"), kEof);
        }
        EXPECT_EQ(walk(t, num), all);
    }
    auto byDate = walk(t, date);
    ASSERT_EQ(byDate.size(), static_cast<std::size_t>(n));
    EXPECT_TRUE(std::is_sorted(byDate.begin(), byDate.end()));  // one date: record order
    EXPECT_EQ(walkBack(t, date), byDate);
}

TEST_F(Engine_, TwoEnginesInOneProcessSeeEachOthersChanges) {
    Engine a, b;
    Table* ta = payments(a);
    Table* tb = b.open(at("cpayment"));
    ASSERT_NE(tb, nullptr);
    ASSERT_EQ(tb->indexes().size(), 1u);  // auto-open
    tb->select(tb->tag("PAYNUM"));
    EXPECT_EQ(tb->seek("      7"), kEof);
    ASSERT_EQ(add(ta, pay(' ', "0001", "20240101", "      7")), 0);
    EXPECT_EQ(tb->recCount(), 1);
    EXPECT_EQ(tb->seek("      7"), kOk);
    put(tb, pay(' ', "0001", "20240101", "      8"));
    ASSERT_EQ(tb->write(1), 0);
    ta->select(ta->tag("PAYNUM"));
    EXPECT_EQ(ta->seek("      7"), kAfter);
    EXPECT_EQ(ta->seek("      8"), kOk);

    // Access mode 1 cannot be had while others hold the table; once had, others may read but
    // not write, until it is let go.
    Engine c;
    c.setAccessMode(1);
    EXPECT_EQ(c.open(at("cpayment")), nullptr);
    EXPECT_EQ(c.error(), eAccess);
    a.closeAll();
    b.closeAll();
    Table* tc = c.open(at("cpayment"));
    ASSERT_NE(tc, nullptr);
    ASSERT_EQ(add(tc, pay(' ', "0002", "20240101", "      9")), 0);
    Table* reader = a.open(at("cpayment"));
    ASSERT_NE(reader, nullptr);
    reader->select(reader->tag("PAYNUM"));
    EXPECT_EQ(reader->seek("      9"), kOk);
    EXPECT_EQ(add(reader, pay(' ', "0003", "20240101", "     10")), eAccess);
    EXPECT_EQ(reader->write(1), eAccess);
    EXPECT_EQ(reader->recCount(), 2);
    c.closeAll();
    EXPECT_EQ(add(reader, pay(' ', "0003", "20240101", "     10")), 0);
}

// Two handles of one index take turns: each write of the one follows the header the other
// left (roots moved by splits, a rebuild between), never the one it wrote itself.
TEST_F(Engine_, TwoEnginesTakingTurnsKeepTheIndexWhole) {
    Engine a, b;
    Table* ta = payments(a);
    Table* tb = b.open(at("cpayment"));
    ASSERT_NE(tb, nullptr);
    int next = 0;
    auto burst = [&](Table* t, int n) {
        for (int i = 0; i < n; ++i, ++next) {
            char num[8];
            std::snprintf(num, sizeof num, "%7d", (next * 7919) % 100000);
            ASSERT_EQ(add(t, pay(' ', "0001", "20240101", num)), 0);
        }
    };
    auto whole = [&](Table* t) {
        const auto fwd = walk(t, t->tag("PAYNUM"));
        ASSERT_EQ(fwd.size(), static_cast<std::size_t>(next));
        EXPECT_EQ(walkBack(t, t->tag("PAYNUM")), fwd);
        EXPECT_EQ(walk(t, t->tag("CUST")).size(), fwd.size());
        EXPECT_EQ(t->indexes()[0]->check(), 0);
    };
    for (int round = 0; round < 6; ++round) {
        burst(round % 2 ? tb : ta, round < 3 ? 1 : 400);
        whole(ta);
        whole(tb);
        if (round == 3) {
            ASSERT_EQ(tb->reindex(), 0);
        }
    }
    burst(ta, 1);
    a.closeAll();
    b.closeAll();
    Engine c;
    Table* tc = c.open(at("cpayment"));
    ASSERT_NE(tc, nullptr);
    whole(tc);
}

TEST_F(Engine_, TwoProcessesAppendAndReadOneTable) {
    {
        Engine e;
        payments(e);
    }
    const int perProcess = 1500;
    auto work = [&](char who) {
        Engine e;
        Table* t = e.open(at("cpayment"));
        if (!t) return 10;
        Tag* num = t->tag("PAYNUM");
        for (int i = 0; i < perProcess; ++i) {
            char n[8];
            std::snprintf(n, sizeof n, "%c%06d", who, i);
            t->appendStart();
            put(t, pay(' ', who == 'A' ? "000A" : "000B", "20240101", n));
            if (t->append() != 0) return 11;
            // Read back something of the other process now and then.
            if (i % 50 == 0) {
                t->select(num);
                int rc = t->seek(who == 'A' ? "B" : "A");
                if (rc < 0) return 12;
                if (rc == 0 && t->record().substr(13, 1) != std::string(1, who == 'A' ? 'B' : 'A'))
                    return 13;
                t->select(t->tag("CUST"));
                long seen = 0;
                for (int r = t->top(); r == 0; r = t->skip(1)) ++seen;
                if (seen > t->recCount()) return 14;
            }
        }
        return 0;
    };
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(work('B'));
    int mine = work('A');
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(mine, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    Engine e;
    Table* t = e.open(at("cpayment"));
    ASSERT_EQ(t->recCount(), 2 * perProcess);
    std::set<std::string> keys;
    Tag* num = t->tag("PAYNUM");
    auto order = walk(t, num);
    ASSERT_EQ(order.size(), static_cast<std::size_t>(2 * perProcess));
    std::string last;
    for (int rc = t->top(); rc == 0; rc = t->skip(1)) {
        std::string k(t->record().substr(13, 7));
        EXPECT_LT(last, k);
        last = k;
        keys.insert(k);
        EXPECT_EQ(t->record().substr(1, 4), k[0] == 'A' ? "000A" : "000B");
    }
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(2 * perProcess));
    EXPECT_EQ(walk(t, t->tag("CUST")).size(), static_cast<std::size_t>(2 * perProcess));
    EXPECT_EQ(t->indexes()[0]->check(), 0);
}

TEST_F(Engine_, DamagedFilesAreReportedAndMendedByReindex) {
    numberedPayments(400);
    auto seekAll = [&](Engine& e, int& rc) {
        Table* t = e.open(at("cpayment"));
        EXPECT_NE(t, nullptr);
        t->select(t->tag("PAYNUM"));
        rc = t->seek("    100");
        return t;
    };
    // An index only behind its table is rebuilt by its first use, which goes on; the engine's
    // hook is told once.
    std::vector<std::string> mended;
    auto behind = [&](Engine& e) {
        e.setMendHook([&](const std::string& path) { mended.push_back(path); });
    };
    // A crash between the table's header and the index: one more record than the index knows.
    {
        Engine e;
        e.setAutoOpen(false);
        Table* t = e.open(at("cpayment"));
        ASSERT_EQ(add(t, pay(' ', "0001", "20240101", "    999")), 0);  // index not open
    }
    {
        Engine e;
        behind(e);
        int rc;
        Table* t = seekAll(e, rc);
        EXPECT_EQ(rc, kOk) << e.errorText();
        EXPECT_EQ(mended, std::vector<std::string>{at("cpayment.vdx")});
        EXPECT_EQ(t->seek("    999"), kOk);
        EXPECT_EQ(t->recNo(), 401);
        EXPECT_EQ(t->indexes()[0]->check(), kOk);
        EXPECT_EQ(mended.size(), 1u);
    }
    // A rewrite made without the index: the change counter no longer matches. The legacy open
    // mends it too, so the programs never see it refused.
    {
        Engine e;
        e.setAutoOpen(false);
        Table* t = e.open(at("cpayment"));
        ASSERT_EQ(t->go(1), 0);
        put(t, pay(' ', "0009", "20240101", "    555"));
        ASSERT_EQ(t->write(1), 0);
    }
    {
        Engine e;
        behind(e);
        e.setAutoOpen(false);
        Table* t = d4open(&e, at("cpayment"));
        ASSERT_NE(i4open(t, at("cpayment")), nullptr) << e.errorText();
        EXPECT_EQ(mended.size(), 2u);
        t->select(t->tag("PAYNUM"));
        EXPECT_EQ(t->seek("    555"), kOk);
        EXPECT_EQ(t->recNo(), 1);
    }
    // A rebuild cut short (the index marked as being rebuilt) is rebuilt again.
    {
        std::string x;
        {
            std::ifstream in(at("cpayment.vdx"), std::ios::binary);
            x.assign(std::istreambuf_iterator<char>(in), {});
        }
        unsigned char* h = reinterpret_cast<unsigned char*>(&x[0]);
        put32(h + 28, 1);
        put32(h + 36, 0);
        put32(h + 36, checksum(h, kTagDir));
        std::ofstream(at("cpayment.vdx"), std::ios::binary | std::ios::trunc) << x;
        Engine e;
        behind(e);
        int rc;
        seekAll(e, rc);
        EXPECT_EQ(rc, kOk) << e.errorText();
        EXPECT_EQ(mended.size(), 3u);
    }
    // A truncated index file: the counters match, so it is damage, not a change cut short.
    fs::resize_file(at("cpayment.vdx"), 4096 * 2 + 100);
    {
        Engine e;
        behind(e);
        int rc;
        Table* t = seekAll(e, rc);
        EXPECT_EQ(rc, eIndex);
        ASSERT_EQ(t->reindex(), 0);
        EXPECT_EQ(t->seek("    100"), kOk);
        EXPECT_EQ(walk(t, t->tag("DATE")).size(), 401u);
    }
    // A truncated table: the last record cut in half (the table's records are not whole). No
    // repair counts only what the file holds: put back whole, every record is found again.
    std::string whole;
    {
        std::ifstream in(at("cpayment.dbf"), std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    fs::resize_file(at("cpayment.dbf"), whole.size() - 1 - 15);
    {
        Engine e;
        behind(e);
        int rc;
        Table* t = seekAll(e, rc);
        EXPECT_EQ(rc, eIndex);
        EXPECT_EQ(t->recCount(), 400);
        EXPECT_EQ(t->reindex(), eData);
        EXPECT_NE(e.errorText().find(at("cpayment.dbf") + " is shorter than its header says"),
                  std::string::npos)
            << e.errorText();
        EXPECT_EQ(add(t, pay(' ', "0001", "20240101", "    998")), eData);
        EXPECT_EQ(fs::file_size(at("cpayment.dbf")), whole.size() - 1 - 15);
        std::ofstream(at("cpayment.dbf"), std::ios::binary | std::ios::trunc) << whole;
        EXPECT_EQ(t->seek("    999"), kOk) << e.errorText();
        EXPECT_EQ(t->recNo(), 401);
        EXPECT_EQ(walk(t, t->tag("PAYNUM")).size(), 401u);
    }
    EXPECT_EQ(mended.size(), 3u);  // neither damage was taken for a change cut short
    // Not an index file at all.
    {
        std::ofstream(at("junk.vdx")) << "hello";
        Engine e;
        Table* t = e.open(at("cpayment"));
        EXPECT_EQ(t->openIndex(at("junk")), nullptr);
        EXPECT_EQ(e.error(), eIndex);
    }
}

// A record's key rewritten in place by another xBase tool (the header's count and change counter
// left alone, the file modified after its index): the first use of the index rebuilds it, as
// for a change cut short, so a seek finds the new key, whatever the gap after this engine's
// last write. A table dated in the future, or copied after its index, costs one comparison of
// the index with its records and no rebuild; the engine's own changes never cost one.
TEST_F(Engine_, AnotherWritersChangeInPlaceIsNoticedAndTheIndexRebuilt) {
    numberedPayments(3);
    std::vector<std::string> mended;
    Table* t = nullptr;
    auto paynums = [&](Engine& e) {
        e.setMendHook([&](const std::string& path) { mended.push_back(path); });
        t = payments(e, false);
        std::vector<std::string> keys;
        t->select(t->tag("PAYNUM"));
        for (int rc = t->top(); rc == 0; rc = t->skip(1))
            keys.push_back(std::string(t->record().substr(13, 7)));
        return keys;
    };
    // Record 2's PAYNUM (offset 13) rewritten by another writer, its file's time then set.
    auto edit = [&](const char* paynum, fs::file_time_type when) {
        {
            std::fstream f(at("cpayment.dbf"), std::ios::in | std::ios::out | std::ios::binary);
            unsigned char h[12];
            f.read(reinterpret_cast<char*>(h), 12);
            f.seekp(get16(h + 8) + get16(h + 10) + 13);
            f << paynum;
        }
        fs::last_write_time(at("cpayment.dbf"), when);
    };
    auto ours = [&](const char* paynum) {  // a write of this engine, record 2's PAYNUM
        Engine e;
        t = payments(e, false);
        ASSERT_EQ(t->go(2), kOk);
        std::string r(t->record());
        r.replace(13, 7, paynum);
        put(t, r);
        ASSERT_EQ(t->write(2), kOk) << e.errorText();
    };
    {
        Engine e;
        EXPECT_EQ(paynums(e), (std::vector<std::string>{"      0", "      1", "      2"}));
    }
    EXPECT_TRUE(mended.empty());
    using std::chrono::milliseconds;
    std::size_t rebuilds = 0;
    const char* keys[] = {"    701", "    702", "    703"};
    int k = 0;
    for (milliseconds gap : {milliseconds(1), milliseconds(200), milliseconds(1900)}) {
        SCOPED_TRACE(gap.count());
        ours("    600");
        edit(keys[k], fs::last_write_time(at("cpayment.vdx")) + gap);
        Engine e;
        EXPECT_EQ(paynums(e)[2], keys[k]);
        EXPECT_EQ(t->seek(keys[k]), kOk);
        EXPECT_EQ(t->recNo(), 2);
        EXPECT_NE(t->seek("    600"), kOk);
        EXPECT_EQ(mended.size(), ++rebuilds);
        ++k;
    }
    // Rebuilt, the index is in step: the next program takes it as it is, and a write of ours
    // keeps it so.
    {
        Engine e;
        EXPECT_EQ(paynums(e).size(), 3u);
    }
    ours("    604");
    {
        Engine e;
        EXPECT_EQ(paynums(e)[2], "    604");
    }
    EXPECT_EQ(mended.size(), rebuilds);
    // A table dated in the future: the index compared with it once and kept, then it opens as
    // any other; a change of another writer after that is noticed still.
    const auto future = fs::last_write_time(at("cpayment.dbf")) + std::chrono::hours(24 * 365 * 70);
    fs::last_write_time(at("cpayment.dbf"), future);
    for (int run = 0; run < 2; ++run) {
        Engine e;
        EXPECT_EQ(paynums(e)[2], "    604") << e.errorText();
    }
    EXPECT_EQ(mended.size(), rebuilds);
    // Proven, the table is given the clock's time and the index a time no older: an edit in
    // place from then on dates it after its index, with no write of this engine in between.
    EXPECT_LE(fs::last_write_time(at("cpayment.dbf")), fs::last_write_time(at("cpayment.vdx")));
    edit("    705", fs::last_write_time(at("cpayment.vdx")) + milliseconds(5));
    {
        Engine e;
        paynums(e);
        EXPECT_EQ(t->seek("    705"), kOk);
    }
    EXPECT_EQ(mended.size(), ++rebuilds);
    ours("    605");
    edit("    706", fs::last_write_time(at("cpayment.vdx")) + milliseconds(5));
    {
        Engine e;
        paynums(e);
        EXPECT_EQ(t->seek("    706"), kOk);
    }
    EXPECT_EQ(mended.size(), ++rebuilds);
    // Copied without its times, the index first, each file written within the tick of its
    // making (the table's file is then newer than the index file, but made after it, and
    // modified no later than its birth): no rebuild, the copy's index serves.
    for (const char* name : {"cpayment.vdx", "cpayment.dbf"}) {
        fs::copy_file(at(name), at(std::string("copy-") + name));
        fs::remove(at(name));
    }
    for (const char* name : {"cpayment.vdx", "cpayment.dbf"}) {
        fs::copy_file(at(std::string("copy-") + name), at(name));
        std::this_thread::sleep_for(milliseconds(2));
    }
    setTime("cpayment.dbf", bornOf("cpayment.dbf"));
    for (int run = 0; run < 2; ++run) {
        Engine e;
        EXPECT_EQ(paynums(e).size(), 3u);
        EXPECT_EQ(t->seek("    706"), kOk);
    }
    EXPECT_EQ(mended.size(), rebuilds);
    // Once this engine wrote the copy, an edit in place after that is noticed.
    ours("    610");
    edit("    709", fs::last_write_time(at("cpayment.vdx")) + milliseconds(300));
    {
        Engine e;
        paynums(e);
        EXPECT_EQ(t->seek("    709"), kOk);
    }
    EXPECT_EQ(mended.size(), ++rebuilds);
    // Whole-second times (a coarse file system): a change dated one second after the index
    // counts as any later time does. The index dated at a whole second after the table's birth
    // and not in the future.
    const auto second = std::chrono::time_point_cast<std::chrono::seconds>(
        fs::last_write_time(at("cpayment.vdx")) + std::chrono::seconds(1));
    while (fs::file_time_type::clock::now() <= second)
        std::this_thread::sleep_for(milliseconds(20));
    fs::last_write_time(at("cpayment.vdx"), second);
    edit("    707", second + std::chrono::seconds(1));
    {
        Engine e;
        paynums(e);
        EXPECT_EQ(t->seek("    707"), kOk);
    }
    EXPECT_EQ(mended.size(), ++rebuilds);
    ours("    611");
    fs::last_write_time(at("cpayment.vdx"), second);
    edit("    708", second + std::chrono::seconds(3));
    {
        Engine e;
        paynums(e);
        EXPECT_EQ(t->seek("    708"), kOk);
    }
    EXPECT_EQ(mended.size(), ++rebuilds);
}

// A folder restored from a copy, with its times (cp -a, rsync -a, tar, a backup's restore) and
// without, then record 2's key rewritten in place by another tool one or three seconds after the
// restore: before any call, after a program read the table, or after it wrote it. The first call
// after the edit finds the new key where it is and not the old one (so a save that looks for the
// code finds it taken). A restore no tool touched costs no rebuild where its times were kept.
TEST_F(Engine_, AnEditInPlaceAfterARestoreIsNoticedByTheFirstCall) {
    numberedPayments(3);
    if (bornOf("cpayment.dbf") < 0) GTEST_SKIP() << "this file system keeps no birth times";
    for (const char* name : {"cpayment.dbf", "cpayment.vdx"})
        fs::copy_file(at(name), at(std::string("saved-") + name));
    auto restore = [&](bool keepTimes) {
        for (const char* name : {"cpayment.dbf", "cpayment.vdx"}) {
            fs::remove(at(name));
            fs::copy_file(at(std::string("saved-") + name), at(name));
            if (keepTimes) setTime(name, modifiedOf(std::string("saved-") + name));
        }
    };
    // Record 2's PAYNUM (offset 13) written over, the file's time then where the edit leaves it.
    auto edit = [&](const char* paynum, std::int64_t when) {
        {
            std::fstream f(at("cpayment.dbf"), std::ios::in | std::ios::out | std::ios::binary);
            unsigned char h[12];
            f.read(reinterpret_cast<char*>(h), 12);
            f.seekp(get16(h + 8) + get16(h + 10) + 13);
            f << paynum;
        }
        setTime("cpayment.dbf", when);
    };
    enum Before { Nothing, ARead, AWrite };
    for (bool keep : {true, false})
        for (int gap : {1, 3})
            for (Before before : {Nothing, ARead, AWrite}) {
                SCOPED_TRACE(std::string(keep ? "times kept" : "times not kept") + ", " +
                             std::to_string(gap) + " s, before: " + std::to_string(before));
                restore(keep);
                std::vector<std::string> mended;
                Engine e;
                e.setMendHook([&](const std::string& path) { mended.push_back(path); });
                Table* t = payments(e, false);
                ASSERT_NE(t, nullptr);
                t->select(t->tag("PAYNUM"));
                if (before != Nothing) {
                    ASSERT_EQ(t->seek("      1"), kOk);
                }
                if (before == AWrite) {
                    ASSERT_EQ(t->go(3), kOk);
                    std::string r(t->record());
                    r.replace(13, 7, "    500");
                    put(t, r);
                    ASSERT_EQ(t->write(3), kOk) << e.errorText();
                }
                const std::size_t rebuiltBefore = mended.size();
                if (keep) {
                    EXPECT_EQ(rebuiltBefore, 0u);
                }
                edit("    099", bornOf("cpayment.dbf") + gap * std::int64_t(1'000'000'000));
                // A read call takes the last look's answer for 20 ms while nothing it can see
                // moved.
                if (before == ARead) std::this_thread::sleep_for(std::chrono::milliseconds(25));
                EXPECT_EQ(t->seek("    099"), kOk) << e.errorText();
                EXPECT_EQ(t->recNo(), 2);
                EXPECT_NE(t->seek("      1"), kOk);
                EXPECT_EQ(mended.size(), rebuiltBefore + 1);
                // The next program takes the index as it is.
                Engine next;
                next.setMendHook([&](const std::string& path) { mended.push_back(path); });
                Table* u = payments(next, false);
                u->select(u->tag("PAYNUM"));
                EXPECT_EQ(u->seek("    099"), kOk);
                EXPECT_EQ(mended.size(), rebuiltBefore + 1);
            }
    // Restored with its times and left alone: read and written with no rebuild.
    restore(true);
    std::vector<std::string> mended;
    for (int run = 0; run < 2; ++run) {
        Engine e;
        e.setMendHook([&](const std::string& path) { mended.push_back(path); });
        Table* t = payments(e, false);
        t->select(t->tag("PAYNUM"));
        EXPECT_EQ(t->seek("      1"), kOk);
        ASSERT_EQ(t->go(1), kOk);
        ASSERT_EQ(t->write(1), kOk) << e.errorText();
    }
    EXPECT_TRUE(mended.empty());
}

// A header whose descriptors' end mark is followed by one NUL inside the header length (as some
// writers make it) is read, its records where the header length says; a mark further off is
// still refused.
TEST_F(Engine_, AHeaderEndingWithMarkAndNulIsRead) {
    auto table = [&](int pad, char padByte) {
        std::string b(32, '\0');
        b[0] = 0x03;
        b[1] = 124, b[2] = 9, b[3] = 13;
        b[4] = 2;                                    // two records
        const int hdrLen = 32 + 32 * 2 + 1 + pad;
        b[8] = static_cast<char>(hdrLen), b[9] = 0;
        b[10] = 1 + 4 + 6, b[11] = 0;
        for (auto [name, len] : {std::pair<const char*, int>{"CODE", 4}, {"NAME", 6}}) {
            std::string d(32, '\0');
            std::memcpy(&d[0], name, std::strlen(name));
            d[11] = 'C';
            d[16] = static_cast<char>(len);
            b += d;
        }
        b += '\x0D';
        b += std::string(static_cast<std::size_t>(pad), padByte);
        b += " 0001Alpha  0002Beta  ";
        b += '\x1A';
        std::ofstream(at("foreign.dbf"), std::ios::binary | std::ios::trunc) << b;
    };
    table(1, '\0');
    {
        Engine e;
        e.setAutoOpen(false);
        Table* t = e.open(at("foreign"));
        ASSERT_NE(t, nullptr) << e.errorText();
        EXPECT_EQ(t->recCount(), 2);
        ASSERT_EQ(t->go(2), kOk);
        EXPECT_EQ(t->record(), " 0002Beta  ");
        ASSERT_NE(t->createIndex(at("foreign"), {{"CODE", "CODE", ""}}), nullptr) << e.errorText();
        EXPECT_EQ(t->seek("0001"), kOk);
        EXPECT_EQ(add(t, " 0003Gamma "), kOk);
        ASSERT_EQ(t->go(3), kOk);
        EXPECT_EQ(t->record(), " 0003Gamma ");
    }
    for (auto [pad, byte] : {std::pair<int, char>{1, ' '}, {3, '\0'}}) {
        table(pad, byte);
        Engine e;
        e.setAutoOpen(false);
        EXPECT_EQ(e.open(at("foreign")), nullptr) << pad;
        EXPECT_EQ(e.error(), eData);
    }
}

TEST_F(Engine_, CreateIndexReplacesTagsAndKeyFunctions) {
    Engine e;
    ASSERT_EQ(e.createTable(at("creditor"), {{"CODE", 'C', 4}, {"OTHER", 'C', 200}}), 0);
    Table* t = e.open(at("creditor"));
    ASSERT_NE(t->createIndex(at("creditor"), {{"OLD", "CODE", ""}, {"EXTRA", "OTHER", ""}}),
              nullptr);
    std::string rec = " 0001" + std::string(200, ' ');
    rec.replace(1 + 4 + 177, 8, "NFL1    ");
    ASSERT_EQ(add(t, rec), 0);
    Index* ix = t->createIndex(at("creditor"),
                               {{"CODE", "CODE", ".NOT.DELETED()"},
                                {"NFLCODE", "TRIM(SUBSTR(OTHER,178,8))", ".NOT.DELETED()"}});
    ASSERT_NE(ix, nullptr);
    EXPECT_EQ(t->tag("OLD"), nullptr);
    EXPECT_EQ(t->tag("EXTRA"), nullptr);
    ASSERT_NE(t->tag("NFLCODE"), nullptr);
    EXPECT_EQ(t->tag("NFLCODE")->keyLen(), 8);
    t->select(t->tag("NFLCODE"));
    EXPECT_EQ(t->seek("NFL1"), kOk);
    EXPECT_EQ(t->createIndex(at("creditor"), {{"BAD", "NOFIELD", ""}}), nullptr);
    EXPECT_EQ(e.error(), eExpr);
    EXPECT_EQ(t->createIndex(at("creditor"), {{"BAD", "CODE", "DELETED()"}}), nullptr);
    // Reopened, the file holds exactly the two tags.
    e.closeAll();
    Table* u = e.open(at("creditor"));
    ASSERT_EQ(u->indexes().size(), 1u);
    EXPECT_EQ(u->indexes()[0]->tags().size(), 2u);
    EXPECT_EQ(u->tag("NFLCODE")->expr(), "TRIM(SUBSTR(OTHER,178,8))");
}

TEST_F(Engine_, NamesAreFoundInAnyCase) {
    Engine e;
    ASSERT_EQ(e.createTable(at("prelim"), {{"CODE", 'C', 4}}), 0);
    Table* t = e.open(at("Prelim"));
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->createIndex(at("PRELIM"), {{"CODE", "code", ""}}), nullptr);
    EXPECT_TRUE(fs::exists(at("PRELIM.vdx")));
    e.closeAll();
    Table* u = e.open(at("PreLim"));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->path(), at("prelim.dbf"));
    EXPECT_NE(u->tag("code"), nullptr);
}

// The programs' save sequence through the legacy names.
TEST_F(Engine_, LegacyCallsWriteRecordSequence) {
    auto cb = code4initVB();
    code4autoOpen(cb.get(), 0);
    code4safety(cb.get(), 0);
    ASSERT_EQ(
        d4create(
            cb.get(), at("cpayment"), {{"CUSTCODE", 'C', 4}, {"DATE", 'D', 8}, {"PAYNUM", 'C', 7}},
            {{"CUST", "CUSTCODE+DATE+PAYNUM", ".NOT.DELETED()"}, {"PAYNUM", "PAYNUM", ""}, {}}),
        0);
    Table* d = d4open(cb.get(), at("cpayment"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->indexes().empty());  // auto-open off
    ASSERT_NE(i4open(d, at("cpayment")), nullptr);
    Tag* cust = d4tag(d, "CUST");
    ASSERT_NE(cust, nullptr);
    EXPECT_EQ(d4tag(d, "NAME"), nullptr);
    d4tagSelect(d, cust);
    char* buf = d4recordLow(d);
    int w = d4recWidth_v(d);
    EXPECT_EQ(w, 20);
    auto save = [&](const std::string& rec, long recNo) {
        d4top(d);
        if (recNo == 0) d4appendStart(d, 0);
        u4ncpy(buf, rec.c_str(), static_cast<unsigned>(w + 1));
        int rc = recNo ? d4writeVB(d, recNo) : d4append(d);
        if (recNo)
            d4goLow(d, recNo, 1);
        else
            d4top(d);
        d4unlock(d);
        return rc;
    };
    EXPECT_EQ(save(" 000220240102      2", 0), 0);
    EXPECT_EQ(save(" 000120240101      1", 0), 0);
    EXPECT_EQ(d4recNoLow(d), 2);  // on the first record in tag order after an append
    EXPECT_EQ(d4seek(d, "0002"), 0);
    long rec = d4recNoLow(d);
    EXPECT_EQ(save("*000220240102      2", rec), 0);
    EXPECT_EQ(d4recNoLow(d), rec);
    EXPECT_EQ(d4deleted(d), 1);
    EXPECT_EQ(d4seek(d, "0002"), 3);
    EXPECT_EQ(d4recordLow(d), buf);  // the buffer keeps its address
    EXPECT_EQ(d4recCountDo(d), 2);
    EXPECT_EQ(d4top(d), 0);
    EXPECT_EQ(d4skip(d, 1), 3);
    EXPECT_EQ(d4eof(d), 1);
    EXPECT_EQ(d4pack(d), 0);
    EXPECT_EQ(d4recCountDo(d), 1);
    EXPECT_EQ(d4reindex(d), 0);
    // With safety on, an existing index is not replaced.
    code4safety(cb.get(), 1);
    EXPECT_EQ(i4create(d, at("cpayment"), {{"X", "PAYNUM", ""}}), nullptr);
    code4safety(cb.get(), 0);
    EXPECT_NE(i4create(d, at("cpayment"), {{"X", "PAYNUM", ""}}), nullptr);
    EXPECT_EQ(d4zap(d), 0);
    EXPECT_EQ(d4recCountDo(d), 0);
    EXPECT_EQ(code4close(cb.get()), 0);
}

// Walks that step on from their kept place see what another engine changed in between, read
// through mappings or through reads alike; records read together by a walk are as the file
// has them after another engine's rewrite.
// Readers of two other engines (one through mappings, one through reads) step back and forth
// while a writer changes the table between their steps; inStretch: each reader's steps run in
// read stretches, which keep the lock from one step to the next until the writer changes.
void Folder::walkWhileAnotherEngineChanges(bool inStretch) {
    const std::string path = at("m");
    Engine w, mappedReader, plainReader;
    plainReader.setMapFiles(false);
    ASSERT_EQ(w.createTable(path, {{"A", 'C', 3}, {"B", 'C', 5}}), 0);
    Table* t = w.open(path);
    ASSERT_NE(t->createIndex(path, {{"AB", "A+B", ".NOT.DELETED()"}}), nullptr);
    std::mt19937 rng(99);
    std::vector<std::string> model;
    auto randomRec = [&] {
        std::string r(9, ' ');
        r[0] = rng() % 10 == 0 ? '*' : ' ';
        for (int i = 1; i < 9; ++i) r[i] = static_cast<char>('A' + rng() % (i < 3 ? 3 : 6));
        return r;
    };
    // Records appended in key order, so that walks meet runs of consecutive records.
    for (int i = 0; i < 1500; ++i) model.push_back(randomRec());
    std::sort(model.begin(), model.end(),
              [](const std::string& a, const std::string& b) { return a.substr(1) < b.substr(1); });
    for (const auto& r : model) ASSERT_EQ(add(t, r), 0);
    auto order = [&] {
        std::vector<std::pair<std::string, long>> v;
        for (std::size_t i = 0; i < model.size(); ++i)
            if (model[i][0] != '*') v.push_back({model[i].substr(1), static_cast<long>(i + 1)});
        std::sort(v.begin(), v.end());
        return v;
    };
    struct Reader {
        Table* t;
        std::pair<std::string, long> at;  // the place as positioned
    };
    std::vector<Reader> readers;
    for (Engine* e : {&mappedReader, &plainReader}) {
        Table* r = e->open(path);
        ASSERT_NE(r, nullptr);
        r->select(r->tag("AB"));
        ASSERT_EQ(r->top(), 0);
        readers.push_back({r, {std::string(r->record().substr(1)), r->recNo()}});
    }
    std::optional<ReadStretch> stretch;
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        if (inStretch && step % 50 == 0) stretch.emplace();
        // Most steps change nothing between skips; some rewrite or append a record.
        if (step % 3 == 0) {
            std::string r = randomRec();
            if (rng() % 4 == 0) {
                ASSERT_EQ(add(t, r), 0);
                model.push_back(r);
            } else {
                long rec = 1 + static_cast<long>(rng() % model.size());
                put(t, r);
                ASSERT_EQ(t->write(rec), 0);
                model[rec - 1] = r;
            }
        }
        const auto v = order();
        for (Reader& rd : readers) {
            const bool forward = rng() % 4 != 0;
            int rc = rd.t->skip(forward ? 1 : -1);
            auto it = std::lower_bound(v.begin(), v.end(), rd.at);
            if (forward) {
                if (it != v.end() && *it == rd.at) ++it;
                if (it == v.end()) {
                    ASSERT_EQ(rc, kEof);
                    ASSERT_EQ(rd.t->top(), 0);
                    it = v.begin();
                } else {
                    ASSERT_EQ(rc, kOk);
                }
            } else if (it == v.begin()) {
                ASSERT_EQ(rc, kBof);
            } else {
                ASSERT_EQ(rc, kOk);
                --it;
            }
            ASSERT_EQ(rd.t->recNo(), it->second);
            ASSERT_EQ(rd.t->record(), model[it->second - 1]);
            rd.at = *it;
        }
    }
}

TEST_F(Engine_, WalksKeepTheirPlaceAndSeeOtherEnginesChanges) {
    walkWhileAnotherEngineChanges(false);
}

TEST_F(Engine_, WalksInReadStretchesSeeOtherEnginesChanges) {
    walkWhileAnotherEngineChanges(true);
}

// Whether another holder could take the table's data lock exclusively now.
bool dataLockFree(const std::string& dbf) {
    os::File probe(dbf, os::File::Mode::ReadWrite);
    if (!probe.lock(kLockData, 1, os::File::Lock::Exclusive, false)) return false;
    probe.unlock(kLockData, 1);
    return true;
}

// A stretch keeps the shared lock between its reads; a change by another engine of the process
// (or by the reading table itself) goes through at once and is seen by the next read; the
// stretch's end lets the lock go.
TEST_F(Engine_, ReadStretchKeepsItsLockUntilAChangeOrItsEnd) {
    Engine a, b;
    Table* ta = payments(a);
    for (const char* n : {"      1", "      2", "      3"})
        ASSERT_EQ(add(ta, pay(' ', "0001", "20240101", n)), 0);
    Table* tb = b.open(at("cpayment"));
    ASSERT_NE(tb, nullptr);
    const std::string dbf = ta->path();
    ta->select(ta->tag("PAYNUM"));
    tb->select(tb->tag("PAYNUM"));
    ::alarm(20);  // a change waiting for this process's own kept lock ends the test here
    {
        ReadStretch stretch;
        ASSERT_EQ(ta->seek("      2"), kOk);
        EXPECT_FALSE(dataLockFree(dbf));
        ASSERT_EQ(ta->skip(1), kOk);
        EXPECT_EQ(ta->record().substr(13, 7), "      3");
        // Another engine of this process changes the table between two reads of the stretch.
        put(tb, pay(' ', "0001", "20240101", "      4"));
        ASSERT_EQ(tb->write(1), 0) << b.errorText();
        EXPECT_TRUE(dataLockFree(dbf));
        ASSERT_EQ(ta->seek("      4"), kOk);
        EXPECT_EQ(ta->recNo(), 1);
        EXPECT_EQ(ta->seek("      1"), kAfter);
        ASSERT_EQ(add(tb, pay(' ', "0002", "20240102", "      5")), 0);
        EXPECT_EQ(ta->recCount(), 4);
        // And the reading table's own change.
        ASSERT_EQ(ta->go(2), kOk);
        put(ta, pay(' ', "0001", "20240101", "      6"));
        ASSERT_EQ(ta->write(2), 0) << a.errorText();
        ASSERT_EQ(tb->seek("      6"), kOk);
        EXPECT_EQ(tb->recNo(), 2);
        ASSERT_EQ(ta->seek("      5"), kOk);
        EXPECT_FALSE(dataLockFree(dbf));
        {
            ReadStretch inner;  // stretches nest: the inner end keeps the outer one's locks
            EXPECT_EQ(ta->skip(1), kOk);
        }
        EXPECT_FALSE(dataLockFree(dbf));
    }
    ::alarm(0);
    EXPECT_TRUE(dataLockFree(dbf));
    // Outside a stretch no lock outlives its call.
    EXPECT_EQ(ta->seek("      3"), kOk);
    EXPECT_TRUE(dataLockFree(dbf));
}

// A program that walks on in one read stretch after another does not keep a saving program out
// beyond the stretch's bound: the save goes through and the walk's next stretch sees it.
TEST_F(Engine_, AWriterOfAnotherProcessGetsInBetweenAReadersStretches) {
    numberedPayments(200);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The reader: walks the whole table over and over in one stretch until it meets the
        // writer's record (gives up after 20 s: the writer was kept out).
        Engine e;
        Table* t = e.open(at("cpayment"));
        if (!t) ::_exit(10);
        t->select(t->tag("PAYNUM"));
        ReadStretch stretch;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool told = false;
        while (std::chrono::steady_clock::now() < end) {
            for (int rc = t->top(); rc == 0; rc = t->skip(1))
                if (t->record().substr(13, 7) == "WRITTEN") ::_exit(0);
            if (!told && ::write(ready[1], "r", 1) == 1) told = true;
        }
        ::_exit(11);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    Engine w;
    Table* t = w.open(at("cpayment"));
    ASSERT_NE(t, nullptr);
    put(t, pay(' ', "0001", "20240101", "WRITTEN"));
    EXPECT_EQ(t->write(100), 0) << w.errorText();
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A process keeping a read lock never waits for another lock: a program that holds table A and
// waits for table B (as a playback locks the tables of a save one after the other) gets B
// while the stretch that kept B waits for A.
TEST_F(Engine_, AStretchThatMustWaitLetsItsKeptLocksGo) {
    for (const char* name : {"ta", "tb"}) {
        Engine e;
        ASSERT_EQ(e.createTable(at(name), {{"A", 'C', 3}}), 0);
        Table* t = e.open(at(name));
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(add(t, " abc"), 0);
    }
    Engine e;
    Table* a = e.open(at("ta"));
    Table* b = e.open(at("tb"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    int held[2], go[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(go), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        e.closeAll();  // the parent's descriptors (and the locks on them) are not the child's
        os::File a(at("ta.dbf"), os::File::Mode::ReadWrite), b(at("tb.dbf"), os::File::Mode::ReadWrite);
        a.lock(kLockData, 1, os::File::Lock::Exclusive, true);
        char c = 'h';
        if (::write(held[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) ::_exit(10);
        ::usleep(100000);  // the parent's stretch keeps B by now
        b.lock(kLockData, 1, os::File::Lock::Exclusive, true);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(held[0], &c, 1), 1);
    ::alarm(20);  // a deadlock ends the test here
    {
        ReadStretch stretch;
        EXPECT_EQ(b->recCount(), 1);
        ASSERT_EQ(::write(go[1], &c, 1), 1);
        EXPECT_EQ(a->go(1), kOk);  // waits for the child, which waits for B
        EXPECT_EQ(b->go(1), kOk);
    }
    ::alarm(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {held[0], held[1], go[0], go[1]}) ::close(fd);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A rebuild that sorts in runs through a temporary file gives the orders a rebuild in memory
// gives, filtered and not, forward and back.
TEST_F(Engine_, RebuildInSortedRunsGivesTheSameOrders) {
    Engine e;
    Table* t = payments(e);
    std::mt19937 rng(5);
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        char cust[5], num[8], date[9];
        std::snprintf(cust, sizeof cust, "%04u", static_cast<unsigned>(rng() % 50));
        std::snprintf(num, sizeof num, "%7u", static_cast<unsigned>(rng() % 900));
        std::snprintf(date, sizeof date, "2024%02u%02u", 1 + static_cast<unsigned>(rng() % 12),
                      1 + static_cast<unsigned>(rng() % 28));
        ASSERT_EQ(add(t, pay(rng() % 7 == 0 ? '*' : ' ', cust, date, num)), 0);
    }
    std::map<std::string, std::vector<long>> inMemory, back;
    for (const char* tag : {"CUST", "DATE", "PAYNUM"}) {
        inMemory[tag] = walk(t, t->tag(tag));
        back[tag] = walkBack(t, t->tag(tag));
        ASSERT_EQ(inMemory[tag], back[tag]);
    }
    e.setRebuildMemory(1);  // runs of the least size: several runs per tag
    ASSERT_EQ(t->reindex(), 0) << e.errorText();
    EXPECT_EQ(t->indexes()[0]->check(), kOk);
    for (const char* tag : {"CUST", "DATE", "PAYNUM"}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(walk(t, t->tag(tag)), inMemory[tag]);
        EXPECT_EQ(walkBack(t, t->tag(tag)), inMemory[tag]);
    }
    EXPECT_EQ(inMemory["PAYNUM"].size(), static_cast<std::size_t>(n));
}
