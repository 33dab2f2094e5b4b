// The dump of a small fixture table made with the engine: its exact lines in record order, in
// the order of a tag, only the deleted records, and the refusals; and the built program's exit
// codes. Then damaged indexes, whose walks end with a reason.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/os/testing/RunProgram.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Engine.h"
#include "tools/dbfdump/Dump.h"

namespace fs = std::filesystem;

namespace {

class Dump : public ::testing::Test {
  protected:
    void SetUp() override {
        // customer-like: CODE C4, NAME C8, BAL N6.2; record 2 deleted.
        xb::Engine e;
        ASSERT_EQ(e.createTable(table(), {{"CODE", 'C', 4}, {"NAME", 'C', 8}, {"BAL", 'N', 6, 2}}),
                  0);
        xb::Table* t = e.open(table());
        ASSERT_NE(t, nullptr) << e.errorText();
        ASSERT_NE(t->createIndex((dir / "cust").string(),
                                 {{"NAME", "NAME", ".NOT.DELETED()"}, {"CODE", "CODE", ""}}),
                  nullptr)
            << e.errorText();
        for (const char* r : kRecords) {
            t->appendStart();
            std::memcpy(t->buffer(), r, t->recWidth());
            ASSERT_EQ(t->append(), 0) << e.errorText();
        }
    }
    std::string table() const { return (dir / "cust.dbf").string(); }

    // Runs the dump; out and err receive what it wrote.
    int dump(const std::vector<std::string>& args, std::string& out, std::string& err) {
        dbfdump::Options o;
        std::ostringstream os, es;
        int rc = dbfdump::parseArgs(args, o, es) ? dbfdump::dumpTable(o, os, es) : 64;
        out = os.str();
        err = es.str();
        return rc;
    }

    static constexpr const char* kRecords[] = {
        " 0003Carter   12.50",
        "*0001Adams     0.00",
        " 0002Baker   -30.00",
        "*0004Abbot     1.00",
    };
    os::testing::TempFolder folder_{"dbfdump"};
    fs::path dir = folder_.dir();
};

const std::string kFields =
    "Field       Width Column\n"
    "CODE            4      2\n"
    "NAME            8      6\n"
    "BAL             6     14\n"
    "\n";

TEST_F(Dump, PrintsTheFieldsThenTheRecordsInTheOrderAsked) {
    struct Case {
        std::vector<std::string> args;
        std::string records;
    } cases[] = {
        {{},
         " 0003Carter   12.50\n*0001Adams     0.00\n 0002Baker   -30.00\n*0004Abbot     1.00\n"},
        {{"--deleted"}, "*0001Adams     0.00\n*0004Abbot     1.00\n"},
        // The NAME tag leaves deleted records out; CODE holds them all.
        {{"--tag", "name"}, " 0002Baker   -30.00\n 0003Carter   12.50\n"},
        {{"--tag", "CODE"},
         "*0001Adams     0.00\n 0002Baker   -30.00\n 0003Carter   12.50\n*0004Abbot     1.00\n"},
        {{"--deleted", "--tag", "CODE"}, "*0001Adams     0.00\n*0004Abbot     1.00\n"},
        {{"--tag", "NAME", "--deleted"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{table()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string out, err;
        EXPECT_EQ(dump(args, out, err), 0) << err;
        EXPECT_EQ(out, kFields + c.records) << testing::PrintToString(c.args);
        EXPECT_EQ(err, "");
    }
}

TEST_F(Dump, RefusesWhatItCannotDumpWithAReason) {
    struct Case {
        std::vector<std::string> args;
        int rc;
        std::string says;
    } cases[] = {
        {{(dir / "nosuch.dbf").string()}, 1, "dbfdump: cannot open "},
        {{table(), "--tag", "BAL"}, 1, "no tag BAL"},
        {{}, 64, "usage: dbfdump"},
        {{table(), "--tag"}, 64, "usage: dbfdump"},
        {{table(), "--bogus"}, 64, "usage: dbfdump"},
        {{table(), table()}, 64, "usage: dbfdump"},
    };
    for (const auto& c : cases) {
        std::string out, err;
        EXPECT_EQ(dump(c.args, out, err), c.rc) << testing::PrintToString(c.args);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    // A tag of an index that no longer matches its table: said so, not walked.
    {
        xb::Engine e;
        e.setAutoOpen(false);
        xb::Table* t = e.open(table());
        ASSERT_NE(t, nullptr);
        t->appendStart();
        std::memcpy(t->buffer(), " 0005Dodd      2.00", t->recWidth());
        ASSERT_EQ(t->append(), 0);
    }
    std::string out, err;
    EXPECT_EQ(dump({table(), "--tag", "CODE"}, out, err), 1);
    EXPECT_NE(err.find("does not match its table"), std::string::npos) << err;
    // Record order still dumps the table, new record included.
    EXPECT_EQ(dump({table(), "--deleted"}, out, err), 0) << err;
    EXPECT_EQ(dump({table()}, out, err), 0) << err;
    EXPECT_NE(out.find(" 0005Dodd      2.00\n"), std::string::npos) << out;
}

// Damaged copies of the index: a tag walk prints at most the table's records and ends, with the
// damage reported; a loop in the leaf chain included.
// A table cut off inside its last record: the whole records are dumped, the damage is said
// and the exit is not 0.
TEST_F(Dump, AShortTableIsSaidAndFails) {
    const auto size = fs::file_size(table());
    fs::resize_file(table(), size - 1 - 7);  // the end mark and 7 of the last record's 19 bytes
    std::string out, err;
    EXPECT_EQ(dump({table()}, out, err), 1);
    EXPECT_EQ(out, kFields + " 0003Carter   12.50\n*0001Adams     0.00\n 0002Baker   -30.00\n");
    EXPECT_EQ(err, "dbfdump: " + table() +
                       ": shorter than its header says: 4 records counted, 3 whole in the file and "
                       "12 bytes of a cut-off one\n");
}

// A record holding a zero byte, which the programs cannot read: dumped as it is, named after
// the dump, and the exit is not 0.
TEST_F(Dump, ADamagedRecordIsNamedAndFails) {
    {
        std::fstream f(table(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(32 + 3 * 32 + 1 + 2 * 19 + 7);  // inside record 3's NAME
        f.put('\0');
    }
    std::string out, err;
    EXPECT_EQ(dump({table()}, out, err), 1);
    EXPECT_NE(out.find(std::string(" 0002Ba\0er   -30.00\n", 20)), std::string::npos) << out;
    EXPECT_EQ(err, "dbfdump: " + table() + ": record 3 is damaged (it holds zero bytes)\n");
}

TEST_F(Dump, DamagedIndexesEndTheWalkWithAReason) {
    {
        xb::Engine e;
        xb::Table* t = e.open(table());
        for (int i = 0; i < 400; ++i) {
            char r[24];
            std::snprintf(r, sizeof r, " %04d%-8d%6.2f", 9999 - i, i * 37 % 1000, i / 100.0);
            std::memcpy(t->buffer(), r, t->recWidth());
            ASSERT_EQ(t->append(), 0);
        }
    }
    const std::string vdx = folder_.get("cust.vdx");
    ASSERT_GE(vdx.size(), 4u * 4096);
    std::mt19937 rng(9);
    for (int round = 0; round < 200; ++round) {
        std::string x = vdx;
        for (int n = 1 + rng() % 3; n > 0; --n) {
            std::size_t off = 4096 + rng() % (x.size() - 4096);
            x[off] = static_cast<char>(x[off] ^ (1 + rng() % 255));
        }
        folder_.put("cust.vdx", x);
        // The damage is in one tag's pages or the other's.
        int failed = 0;
        for (const char* tag : {"NAME", "CODE"}) {
            std::string out, err;
            int rc = dump({table(), "--tag", tag}, out, err);
            EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 4 + 404 + 1);
            if (rc == 0) continue;
            ++failed;
            EXPECT_NE(err.find("rebuild the index"), std::string::npos) << err;
        }
        EXPECT_GE(failed, 1) << "round " << round;
    }
}

TEST_F(Dump, TheProgramPrintsToStandardOutputAndExitsNonZeroOnFailure) {
    const std::string exe = std::string(VIDI_BINARY_DIR) + "/tools/dbfdump/dbfdump";
    if (!fs::exists(exe)) GTEST_SKIP() << "dbfdump not built";
    auto run = [&](const std::string& args, std::string& out) {
        return os::testing::RunProgram(exe, args, out);
    };
    std::string out;
    EXPECT_EQ(run(table() + " --tag NAME", out), 0);
    EXPECT_EQ(out, kFields + " 0002Baker   -30.00\n 0003Carter   12.50\n");
    EXPECT_NE(run((dir / "nosuch.dbf").string(), out), 0);
    EXPECT_NE(out.find("cannot open"), std::string::npos) << out;
    EXPECT_EQ(run("", out), 64);
}

}  // namespace
