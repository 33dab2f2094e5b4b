// The index check on a data folder made by newdata (every table ok), and on a small fixture
// table damaged behind its index's back: appended to without the index, its record count or
// records written directly into the .dbf, the index file replaced by junk. Also the built
// program's exit codes. Then damaged copies, never crashing the check.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "platform/os/testing/RunProgram.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Engine.h"
#include "tools/indexcheck/IndexCheck.h"
#include "tools/newdata/NewData.h"

namespace fs = std::filesystem;

namespace {

class IndexCheck : public ::testing::Test {
  protected:
    std::string at(const std::string& name) const { return (dir / name).string(); }

    // cust.dbf: CODE C4, NAME C8; tags NAME (not deleted) and CODE (all); record 2 deleted.
    void makeFixture() {
        xb::Engine e;
        ASSERT_EQ(e.createTable(at("cust.dbf"), {{"CODE", 'C', 4}, {"NAME", 'C', 8}}), 0);
        xb::Table* t = e.open(at("cust.dbf"));
        ASSERT_NE(t, nullptr) << e.errorText();
        ASSERT_NE(
            t->createIndex(at("cust"), {{"NAME", "NAME", ".NOT.DELETED()"}, {"CODE", "CODE", ""}}),
            nullptr)
            << e.errorText();
        for (const char* r : {" 0003Carter  ", "*0001Adams   ", " 0002Baker   ", " 0004Dodd    "})
            ASSERT_EQ(add(*t, r), 0) << e.errorText();
    }
    static int add(xb::Table& t, const std::string& rec) {
        t.appendStart();
        std::memcpy(t.buffer(), rec.data(), t.recWidth());
        return t.append();
    }
    // Writes bytes into the .dbf at an offset, as a program that ignores the index would.
    void poke(std::streamoff off, const std::string& bytes) {
        std::fstream f(at("cust.dbf"), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(off);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The same, then a byte of the index written over with itself: a change the times cannot
    // show (the index's last write after it, as where the change came within the file system's
    // clock tick of the index's last write), which only the walks see. (A time set back after
    // the change would show: the table's status change time would be after its index.)
    void pokeUnseen(std::streamoff off, const std::string& bytes) {
        poke(off, bytes);
        std::fstream f(at("cust.vdx"), std::ios::in | std::ios::out | std::ios::binary);
        char c = 0;
        f.seekg(0);
        f.get(c);
        f.seekp(0);
        f.put(c);
    }
    // Offset of column col (1 = deletion flag) of record rec: header 32 + 2 fields + 1.
    static std::streamoff cell(long rec, int col) {
        return 32 + 2 * 32 + 1 + (rec - 1) * 13 + col - 1;
    }

    int check(const std::vector<std::string>& args, std::string& out, std::string& err) {
        std::ostringstream os, es;
        int rc = indexcheck::run(args, os, es);
        out = os.str();
        err = es.str();
        return rc;
    }

    os::testing::TempFolder folder_{"indexcheck"};
    fs::path dir = folder_.dir();
};

TEST_F(IndexCheck, AFolderMadeByNewdataIsOk) {
    newdata::Settings s;
    s.folder = (dir / "data").string();
    s.demo = true;
    s.today = "20260609";
    std::vector<newdata::User> users;
    std::ostringstream err0;
    ASSERT_EQ(newdata::makeDataFolder(s, users, err0), 0) << err0.str();

    std::string out, err;
    EXPECT_EQ(check({s.folder}, out, err), 0) << out << err;
    std::istringstream lines(out);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
        EXPECT_EQ(line.rfind(s.folder + "/", 0), 0u) << line;
        EXPECT_TRUE(line.ends_with(".dbf: ok")) << line;
    }
    EXPECT_GT(n, 10) << out;
    // A trailing separator names the same folder.
    std::string out2;
    EXPECT_EQ(check({s.folder + "/"}, out2, err), 0);
    EXPECT_EQ(out2, out);
}

TEST_F(IndexCheck, ReportsWhatIsWrongWithEachTable) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string says;  // the line after "PATH: "
    };
    auto rebuild = [](const std::string& cause) {
        return "index does not match its table: " + cause + ": rebuild it";
    };
    const std::string changedAfter = "the table file was modified after it (a change in place)";
    // The folder copied (the index first, then the table: the table made after the index),
    // with the files' times (as cp -a, rsync -a and a backup's restore keep them) or without,
    // then bytes written into the table in place gap seconds after its making (its time set
    // where that write leaves it). Untouched, a copy with its times keeps them, one without
    // is dated within the tick of its making.
    auto copied = [&](bool keepTimes, int gap, std::streamoff off, const std::string& bytes) {
        for (const char* name : {"cust.vdx", "cust.dbf"}) {
            fs::copy_file(at(name), at(std::string("copy-") + name));
            fs::remove(at(name));
        }
        for (const char* name : {"cust.vdx", "cust.dbf"}) {
            fs::copy_file(at(std::string("copy-") + name), at(name));
            if (keepTimes)
                fs::last_write_time(at(name), fs::last_write_time(at(std::string("copy-") + name)));
            fs::remove(at(std::string("copy-") + name));
        }
        struct statx sx {};
        ASSERT_EQ(::statx(AT_FDCWD, at("cust.dbf").c_str(), 0, STATX_BTIME, &sx), 0);
        if (gap == 0 && keepTimes) return;
        if (!bytes.empty()) poke(off, bytes);
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {static_cast<time_t>(sx.stx_btime.tv_sec + gap),
                                    static_cast<long>(sx.stx_btime.tv_nsec)}};
        ASSERT_EQ(::utimensat(AT_FDCWD, at("cust.dbf").c_str(), times, 0), 0);
    };
    const std::string copyCause =
        "the table file was made after its last write (a copy or a restore), so its times "
        "cannot show a change in place, and ";
    Case cases[] = {
        {"untouched", [] {}, "ok"},
        {"appended to with the index closed",
         [&] {
             xb::Engine e;
             e.setAutoOpen(false);
             xb::Table* t = e.open(at("cust.dbf"));
             ASSERT_NE(t, nullptr);
             ASSERT_EQ(add(*t, " 0005Evans   "), 0);
         },
         rebuild("it was made for 4 records, the table has 5")},
        {"a record and the record count written into the .dbf",
         [&] {
             poke(cell(5, 1), " 0005Evans   \x1a");
             poke(4, std::string("\x05\0\0\0", 4));
         },
         rebuild("it was made for 4 records, the table has 5")},
        {"the record count lowered in the .dbf", [&] { poke(4, std::string("\x03\0\0\0", 4)); },
         rebuild("it was made for 4 records, the table has 3")},
        {"the change counter moved in the .dbf", [&] { poke(16, std::string("\x63\0\0\0", 4)); },
         rebuild("the table's change counter differs from the index's")},
        // Written in place without the change marker, after the index: the engine sees it by
        // the files' times.
        {"a key changed in the .dbf after the index was written",
         [&] {
             poke(cell(1, 2), "0009");
             fs::last_write_time(at("cust.dbf"), fs::last_write_time(at("cust.vdx")) +
                                                     std::chrono::milliseconds(200));
         },
         rebuild(changedAfter + ", and tag CODE: record 1 is not under its key")},
        // Only the times moved: the entries, compared with the records, are all there.
        {"the .dbf's time set after the index's",
         [&] {
             fs::last_write_time(at("cust.dbf"), fs::last_write_time(at("cust.vdx")) +
                                                     std::chrono::milliseconds(200));
         },
         "ok"},
        {"copied with its times, untouched since", [&] { copied(true, 0, 0, ""); }, "ok"},
        {"copied without times, untouched since", [&] { copied(false, 0, 0, ""); }, "ok"},
        {"copied with its times, then a key changed 1 s after",
         [&] { copied(true, 1, cell(1, 2), "0009"); },
         rebuild(copyCause + "tag CODE: record 1 is not under its key")},
        {"copied with its times, then a record deleted 3 s after",
         [&] { copied(true, 3, cell(3, 1), "*"); },
         rebuild(copyCause + "tag NAME: holds record 3 its filter leaves out")},
        {"copied without times, then a key changed 1 s after",
         [&] { copied(false, 1, cell(1, 2), "0009"); },
         rebuild(copyCause + "tag CODE: record 1 is not under its key")},
        {"copied without times, then a record deleted 3 s after",
         [&] { copied(false, 3, cell(3, 1), "*"); },
         rebuild(copyCause + "tag NAME: holds record 3 its filter leaves out")},
        // Changed, then the table's time set back to its index's (as a tool that keeps a
        // file's time does): its status change time, which nobody can set, tells it.
        {"a key changed in the .dbf, its time then set back to its index's",
         [&] {
             // After the tick of the index's last write, so that the status change time shows.
             for (const auto last = fs::last_write_time(at("cust.vdx"));;) {
                 std::ofstream(at("clock.probe")) << 'x';
                 if (fs::last_write_time(at("clock.probe")) > last) break;
             }
             fs::remove(at("clock.probe"));
             poke(cell(1, 2), "0009");
             fs::last_write_time(at("cust.dbf"), fs::last_write_time(at("cust.vdx")));
         },
         rebuild("the files' times were set after their last write (a copy or a restore that "
                 "kept them), so they cannot show a change in place, and tag CODE: record 1 is "
                 "not under its key")},
        // ... and where the times cannot tell: only the walks can.
        {"a key changed in the .dbf", [&] { pokeUnseen(cell(1, 2), "0009"); },
         "tag CODE: out of order at record 4"},
        {"a record deleted in the .dbf", [&] { pokeUnseen(cell(3, 1), "*"); },
         "tag NAME: holds record 3 its filter leaves out"},
        {"a record undeleted in the .dbf", [&] { pokeUnseen(cell(2, 1), " "); },
         "tag NAME: missing record 2"},
        {"names changed in the .dbf",
         [&] {
             poke(cell(1, 6), "Aaron   ");
             pokeUnseen(cell(4, 6), "Aa      ");
         },
         "tag NAME: out of order at 2 records (first 1)"},
        {"a zero byte in a record", [&] { pokeUnseen(cell(3, 8), std::string(1, '\0')); },
         "record 3 is damaged (zero bytes): rebuild the indexes to mend what can be"},
        {"the index replaced by junk",
         [&] { std::ofstream(at("cust.vdx"), std::ios::trunc) << "hello"; },
         at("cust.vdx") + ": not an index file of this engine"},
        {"no index", [&] { fs::remove(at("cust.vdx")); }, "ok (no index)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(at("cust.dbf"));
        fs::remove(at("cust.vdx"));
        makeFixture();
        c.damage();
        std::string out, err;
        bool ok = c.says.starts_with("ok");
        EXPECT_EQ(check({at("cust.dbf")}, out, err), ok ? 0 : 1);
        EXPECT_EQ(out, at("cust.dbf") + ": " + c.says + "\n");
        EXPECT_EQ(err, "");
    }
}

// Damaged copies of a table of a few index pages: the check always ends with a verdict, and any
// damage to the index's header or pages is reported, whatever bytes it hits.
TEST_F(IndexCheck, DamagedCopiesAreReportedNeverCrashed) {
    makeFixture();
    {
        xb::Engine e;
        xb::Table* t = e.open(at("cust.dbf"));
        for (int i = 0; i < 600; ++i) {
            char r[16];
            std::snprintf(r, sizeof r, "%c%04d%-8d", i % 7 ? ' ' : '*', 9999 - i, i * 37 % 1000);
            ASSERT_EQ(add(*t, r), 0);
        }
    }
    auto read = [&](const char* f) {
        std::ifstream in(at(f), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string dbf = read("cust.dbf"), vdx = read("cust.vdx");
    ASSERT_GE(vdx.size(), 4u * 4096);
    const std::size_t header = 64 + 2 * 256;  // the index header with its two tags
    std::mt19937 rng(21);
    for (int round = 0; round < 400; ++round) {
        std::string d = dbf, x = vdx;
        bool inIndex = round % 2 == 0;
        std::string& target = inIndex ? x : d;
        bool counts = false;  // the damage is in bytes the index check must notice
        for (int n = 1 + rng() % 3; n > 0; --n) {
            std::size_t off = rng() % 3 == 0 ? rng() % std::min<std::size_t>(target.size(), 4200)
                                             : rng() % target.size();
            target[off] = static_cast<char>(target[off] ^ (1 + rng() % 255));
            counts = counts || (inIndex && (off < header || off >= 4096));
        }
        std::ofstream(at("cust.dbf"), std::ios::binary | std::ios::trunc) << d;
        std::ofstream(at("cust.vdx"), std::ios::binary | std::ios::trunc) << x;
        indexcheck::Verdict v = indexcheck::checkTable(at("cust.dbf"));
        if (counts) {
            EXPECT_FALSE(v.problems.empty()) << "round " << round;
        }
    }
}

TEST_F(IndexCheck, OneLinePerTableAndFailsWhenAnyIsWrong) {
    makeFixture();
    fs::create_directories(dir / "empty");
    std::string out, err;
    EXPECT_EQ(check({dir.string(), at("nosuch.dbf")}, out, err), 1);
    EXPECT_EQ(out.rfind(at("cust.dbf") + ": ok\n" + at("nosuch.dbf") + ": cannot open ", 0), 0u)
        << out;
    EXPECT_EQ(check({(dir / "empty").string()}, out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("no tables"), std::string::npos) << err;
    EXPECT_EQ(check({}, out, err), 64);
    EXPECT_NE(err.find("usage: indexcheck"), std::string::npos) << err;
}

TEST_F(IndexCheck, TheProgramExitsNonZeroWhenATableIsWrong) {
    const std::string exe = std::string(VIDI_BINARY_DIR) + "/tools/indexcheck/indexcheck";
    if (!fs::exists(exe)) GTEST_SKIP() << "indexcheck not built";
    auto run = [&](const std::string& args, std::string& out) {
        return os::testing::RunProgram(exe, args, out);
    };
    makeFixture();
    std::string out;
    EXPECT_EQ(run(dir.string(), out), 0);
    EXPECT_EQ(out, at("cust.dbf") + ": ok\n");
    pokeUnseen(cell(3, 1), "*");
    EXPECT_EQ(run(dir.string(), out), 1);
    EXPECT_NE(out.find("its filter leaves out"), std::string::npos) << out;
}

}  // namespace
