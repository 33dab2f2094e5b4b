// An index whose table's times leave a doubt (a copy or a restore, a change in place by another
// tool, a time in the future) is proven against the records before a seek is answered from it:
// another tool's edit made before a copy (the copy keeping the times) or just after it is found
// by the first call, a copy nobody touched is kept and dated, a change made while an index is
// rebuilt is read again, and a power cut inside a rebuild leaves no index trusted that misses a
// record.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/File.h"
#include "platform/os/SyncHook.h"
#include "platform/os/testing/ServerClockShare.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Bytes.h"
#include "platform/xbase/Engine.h"
#include "platform/xbase/testing/PowerCut.h"

namespace fs = std::filesystem;
using namespace xb;

namespace {

namespace cut = xb::testing::powercut;

const std::vector<Field> kFields = {{"CODE", 'C', 6}, {"NAME", 'C', 20}};
const std::vector<TagDef> kTags = {{"CODE", "CODE", ""}, {"NAME", "NAME+CODE", ".NOT.DELETED()"}};
constexpr int kWidth = 27;

std::string codeOf(int i) {
    char b[12];
    std::snprintf(b, sizeof b, "%06d", i);
    return b;
}

// A folder with the table "cust" (or name) of n records (codes 000001.., names N1..) and its
// index.
void makeTable(const fs::path& dir, int n, const std::string& name = "cust") {
    Engine e;
    ASSERT_EQ(e.createTable((dir / name).string(), kFields), 0);
    Table* t = e.open((dir / name).string());
    ASSERT_NE(t, nullptr);
    for (int i = 1; i <= n; ++i) {
        std::string r = " " + codeOf(i) + "N" + std::to_string(i);
        r.resize(kWidth, ' ');
        t->appendStart();
        std::memcpy(t->buffer(), r.data(), r.size());
        ASSERT_EQ(t->append(), kOk);
    }
    ASSERT_NE(t->createIndex((dir / name).string(), kTags), nullptr) << e.errorText();
}

// Another tool's change in place: record rec's code written over, the table's header and times
// left as the write leaves them.
void editCode(const fs::path& table, int rec, const std::string& code) {
    std::fstream f(table, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char h[12];
    f.read(reinterpret_cast<char*>(h), 12);
    const int hdrLen = h[8] | h[9] << 8, recLen = h[10] | h[11] << 8;
    f.seekp(hdrLen + std::streamoff(rec - 1) * recLen + 1);
    f << code;
}

// Copies a file as "cp -a" does: a new file, its time the source's.
void copyKeepingTimes(const fs::path& from, const fs::path& to) {
    fs::remove(to);
    fs::copy_file(from, to);
    fs::last_write_time(to, fs::last_write_time(from));
}

os::File::Times timesOf(const fs::path& p) {
    os::File f;
    EXPECT_TRUE(f.open(p.string(), os::File::Mode::Read));
    return f.times();
}

// Waits until a file written in dir is dated after file: the file system's clock has left the
// tick of file's last write. Within that tick no time can tell a later change from it (the
// engine README's limit), so an edit said to come after a copy comes after its tick.
void waitPastTimeOf(const fs::path& file, const fs::path& dir) {
    const std::int64_t last = timesOf(file).modified;
    const fs::path probe = dir / "clock.probe";
    for (;;) {
        std::ofstream(probe) << 'x';
        if (timesOf(probe).modified > last) break;
        std::this_thread::yield();
    }
    fs::remove(probe);
}

// Whether a seek of code on the CODE tag finds record rec.
::testing::AssertionResult finds(Table* t, const std::string& code, long rec) {
    t->select(t->tag("CODE"));
    const int rc = t->seek(code);
    if (rc == kOk && t->recNo() == rec) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "seek " << code << ": " << rc << " at " << t->recNo();
}

}  // namespace

// The folder copied file by file, the table and its index in either order, with the times kept
// (cp -a, rsync -a, tar, a backup's restore) or not; another tool rewrites record 2's code in
// place before the copy, at once after it, or not at all. The first seek in the copy finds the
// code where the records have it and not the old one, so a save looking for a free code finds
// it taken; an untouched copy is kept (no rebuild), and its index is dated so that its times say
// nothing against it from then on: the next change in place shows in them.
TEST(IndexProof, AnEditBeforeOrJustAfterACopyIsFoundByTheFirstCall) {
    enum When { Never, BeforeTheCopy, AfterTheCopy };
    struct Case {
        When edit;
        bool indexFirst, keepTimes;
    };
    std::vector<Case> cases;
    for (When w : {Never, BeforeTheCopy, AfterTheCopy})
        for (bool indexFirst : {true, false})
            for (bool keep : {true, false})
                // Not a case: a copy that keeps no times, the table before its index, dates the
                // index after the table as this engine's own writes do, and carries no sign of
                // an edit made in the source before it.
                if (!(w == BeforeTheCopy && !keep && !indexFirst))
                    cases.push_back({w, indexFirst, keep});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("edit " + std::to_string(c.edit) +
                     (c.indexFirst ? ", index first" : ", table first") +
                     (c.keepTimes ? ", times kept" : ", times not kept"));
        os::testing::TempFolder src("proofsrc" + std::to_string(++n)),
            dst("proofdst" + std::to_string(n));
        makeTable(src.dir(), 40);
        if (timesOf(src.dir() / "cust.dbf").born < 0) GTEST_SKIP() << "no birth times here";
        if (c.edit == BeforeTheCopy) editCode(src.dir() / "cust.dbf", 2, "777777");
        std::vector<std::string> order = {"cust.dbf", "cust.vdx"};
        if (c.indexFirst) std::swap(order[0], order[1]);
        for (const std::string& name : order)
            if (c.keepTimes)
                copyKeepingTimes(src.dir() / name, dst.dir() / name);
            else
                fs::copy_file(src.dir() / name, dst.dir() / name);
        if (c.edit == AfterTheCopy) {
            waitPastTimeOf(dst.dir() / order[1], dst.dir());
            editCode(dst.dir() / "cust.dbf", 2, "777777");
        }
        const std::int64_t copied = timesOf(dst.dir() / "cust.vdx").modified;
        int rebuilt = 0;
        Engine e;
        e.setMendHook([&](const std::string&) { ++rebuilt; });
        Table* t = e.open((dst.dir() / "cust").string());
        ASSERT_NE(t, nullptr) << e.errorText();
        const bool edited = c.edit != Never;
        EXPECT_TRUE(finds(t, edited ? "777777" : codeOf(2), 2)) << e.errorText();
        t->select(t->tag("CODE"));
        EXPECT_EQ(t->seek(codeOf(2)), edited ? kAfter : kOk);
        EXPECT_TRUE(finds(t, codeOf(40), 40));
        EXPECT_EQ(e.errorText(), "");
        EXPECT_EQ(rebuilt, edited ? 1 : 0);
        // Proven: dated no older than the table and after its birth.
        const os::File::Times table = timesOf(dst.dir() / "cust.dbf"),
                              index = timesOf(dst.dir() / "cust.vdx");
        EXPECT_GE(index.modified, table.modified);
        EXPECT_GT(index.modified, table.born);
        // Then another change in place, at once after the engine dated the index (or, where the
        // times left no doubt and the index kept the copy's time, after that time's tick): the
        // next program finds it.
        if (index.modified == copied) waitPastTimeOf(dst.dir() / "cust.vdx", dst.dir());
        editCode(dst.dir() / "cust.dbf", 3, "888888");
        Engine next;
        Table* u = next.open((dst.dir() / "cust").string());
        ASSERT_NE(u, nullptr);
        EXPECT_TRUE(finds(u, "888888", 3)) << next.errorText();
        EXPECT_TRUE(finds(u, edited ? "777777" : codeOf(2), 2));
        EXPECT_EQ(u->indexes()[0]->check(), kOk) << next.errorText();
    }
}

namespace {

// Another tool writing the table while an index is rebuilt: at each flush of the index file
// (the rebuild's), record 5's code rewritten, at the first flush only or at every one.
fs::path editedTable;
int editsLeft = 0, editsMade = 0;
int editAtIndexFlush(const std::string& path) {
    if (path.ends_with(".vdx") && editsLeft != 0) {
        --editsLeft;
        editCode(editedTable, 5, "9" + codeOf(++editsMade).substr(1));
    }
    return 0;
}

}  // namespace

// A change another tool makes while the engine rebuilds an index (after the look that began the
// rebuild, before its end) is never taken as seen: the rebuild reads the table again and the
// seek finds the change; a table changed at every try is refused with that cause, and the next
// call once the tool is done rebuilds it and finds the last change.
TEST(IndexProof, AChangeMadeWhileAnIndexIsRebuiltIsReadAgain) {
    for (const bool everyTry : {false, true}) {
        SCOPED_TRACE(everyTry ? "changed at every try" : "changed once");
        os::testing::TempFolder folder(everyTry ? "proofrb2" : "proofrb1");
        makeTable(folder.dir(), 60);
        editedTable = folder.dir() / "cust.dbf";
        // An edit that leaves the index behind its records: the first seek rebuilds it.
        editCode(editedTable, 4, "444444");
        Engine e;
        Table* t = e.open((folder.dir() / "cust").string());
        ASSERT_NE(t, nullptr);
        editsMade = 0;
        editsLeft = everyTry ? -1 : 1;
        os::setSyncHook(editAtIndexFlush);
        t->select(t->tag("CODE"));
        const int rc = t->seek("444444");
        os::setSyncHook(nullptr);
        ASSERT_GE(editsMade, 1);
        const std::string last = "9" + codeOf(editsMade).substr(1);
        if (!everyTry) {
            EXPECT_EQ(rc, kOk) << e.errorText();
            EXPECT_TRUE(finds(t, last, 5)) << e.errorText();
        } else {
            EXPECT_EQ(rc, eIndex);
            EXPECT_NE(
                e.errorText().find("was changed by another program while its index was rebuilt"),
                std::string::npos)
                << e.errorText();
            EXPECT_TRUE(finds(t, last, 5)) << e.errorText();
        }
        EXPECT_TRUE(finds(t, "444444", 4));
        t->select(t->tag("CODE"));
        EXPECT_EQ(t->seek(codeOf(5)), kAfter);
        EXPECT_EQ(t->indexes()[0]->check(), kOk) << e.errorText();
    }
}

// A power cut at each write and flush of a rebuild (each page written since its file's last
// flush on disk or not, the new size or the old, in several ways): the next program's seeks find
// every record under its key, from an index that was whole or that it rebuilt, never one whose
// header was kept over pages the disk lost. The rebuild is made for the table's change counter
// (another tool rewrote every code and moved the counter), and after the cut the files' times
// are left saying nothing against the index, so that only what the disk kept decides.
TEST(IndexProof, APowerCutInARebuildLeavesNoIndexThatMissesARecord) {
    os::testing::TempFolder base("proofcut");
    const fs::path tmpl = base.dir() / "template", work = base.dir() / "work";
    fs::create_directories(tmpl);
    constexpr int kRecords = 600;
    makeTable(tmpl, kRecords);
    // Every code rewritten in place by another tool, and the change counter moved: the old
    // index's pages hold none of them.
    for (int r = 1; r <= kRecords; ++r) editCode(tmpl / "cust.dbf", r, "X" + codeOf(r).substr(1));
    {
        std::fstream f(tmpl / "cust.dbf", std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(16);
        unsigned char c[4];
        f.read(reinterpret_cast<char*>(c), 4);
        ++c[0];
        f.seekp(16);
        f.write(reinterpret_cast<const char*>(c), 4);
    }
    auto fresh = [&] {
        fs::remove_all(work);
        fs::copy(tmpl, work);
        for (const char* name : {"cust.dbf", "cust.vdx"})
            fs::last_write_time(work / name, fs::last_write_time(tmpl / name));
    };
    // The rebuild in a child: armed to cut at point (-1: none), the cut made after the seek
    // returned when the point was not met; exits with the number of writes and flushes when not
    // armed.
    auto rebuildIn = [&](int point, unsigned seed) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            cut::arm(work, point, seed);
            Engine e;
            Table* t = e.open((work / "cust").string());
            if (!t) ::_exit(1);
            t->select(t->tag("CODE"));
            if (t->seek("X00001") != kOk) ::_exit(1);
            if (point < 0) ::_exit(std::min(cut::events(), 200));
            cut::cutNow();
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    fresh();
    const int events = rebuildIn(-1, 0);
    ASSERT_GT(events, 3);
    ASSERT_LT(events, 200);
    for (unsigned seed : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u})
        for (int point = 0; point <= events; ++point) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", cut at " + std::to_string(point));
            fresh();
            ASSERT_EQ(rebuildIn(point, seed), cut::kCut);
            {
                const os::File::Times tt = timesOf(work / "cust.dbf");
                fs::last_write_time(work / "cust.dbf", fs::last_write_time(tmpl / "cust.dbf"));
                os::File ix;
                ASSERT_TRUE(ix.open((work / "cust.vdx").string(), os::File::Mode::Read));
                ASSERT_TRUE(
                    ix.setModified(std::max(timesOf(work / "cust.dbf").modified, tt.born + 1)));
            }
            Engine e;
            Table* t = e.open((work / "cust").string());
            ASSERT_NE(t, nullptr) << e.errorText();
            for (int r = 1; r <= kRecords; r += 7)
                ASSERT_TRUE(finds(t, "X" + codeOf(r).substr(1), r)) << e.errorText();
            EXPECT_EQ(t->indexes()[0]->check(), kOk) << e.errorText();
        }
}

// A copy whose files this user may write but not own (another user's, as in a folder put back by
// an administrator and shared by several): the proof of the first user who may write it dates
// the index now, which the system lets any writer do, so it holds for every user and process
// after it (the index's times say nothing against it: no second proof), and another tool's change
// in place after it is still found, by the prover and by the others.
TEST(IndexProof, AProofMadeByAUserWhoMayWriteTheFilesHoldsForEveryUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of another owner";
    os::testing::TempFolder src("proofownsrc"), dst("proofowndst");
    makeTable(src.dir(), 30);
    for (const char* name : {"cust.vdx", "cust.dbf"}) {
        copyKeepingTimes(src.dir() / name, dst.dir() / name);
        fs::permissions(dst.dir() / name,
                        fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                           fs::perms::others_exec));
    }
    fs::permissions(dst.dir(), fs::perms::all);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        os::File probe;
        if (!probe.open((dst.dir() / "cust.vdx").string(), os::File::Mode::ReadWrite) ||
            probe.setModified(0))
            ::_exit(3);  // an explicit date would not be refused here
        Engine e;
        Table* t = e.open((dst.dir() / "cust").string());
        if (!t) ::_exit(4);
        for (int i = 0; i < 3; ++i)
            if (!finds(t, codeOf(7), 7)) ::_exit(5);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "this file system lets any writer date a file";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Dated by the other user's proof: after the table's times, and by a date its status change
    // time agrees with (no time set in the past), so no program doubts it again.
    const os::File::Times table = timesOf(dst.dir() / "cust.dbf"),
                          index = timesOf(dst.dir() / "cust.vdx");
    EXPECT_GT(index.modified, table.born);
    EXPECT_GE(index.modified, table.changed);
    EXPECT_EQ(index.changed, index.modified);
    {
        Engine e;
        Table* t = e.open((dst.dir() / "cust").string());
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(finds(t, codeOf(7), 7)) << e.errorText();
    }
    EXPECT_EQ(timesOf(dst.dir() / "cust.vdx").modified, index.modified);
    // Another tool's change in place after the proof: found by this user and by the other.
    editCode(dst.dir() / "cust.dbf", 8, "808080");
    {
        Engine e;
        Table* t = e.open((dst.dir() / "cust").string());
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(finds(t, "808080", 8)) << e.errorText();
    }
    editCode(dst.dir() / "cust.dbf", 9, "909090");
    std::fflush(nullptr);
    const pid_t other = ::fork();
    if (other == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        Engine e;
        Table* t = e.open((dst.dir() / "cust").string());
        if (!t || !finds(t, "909090", 9) || !finds(t, "808080", 8) || !e.errorText().empty())
            ::_exit(6);
        ::_exit(0);
    }
    ::waitpid(other, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace {

// Sets a file's time to ns (whole seconds model a file system that keeps no finer times).
void setTime(const fs::path& p, std::int64_t ns) {
    os::File f;
    ASSERT_TRUE(f.open(p.string(), os::File::Mode::ReadWrite));
    ASSERT_TRUE(f.setModified(ns));
}

}  // namespace

// Whole-second times without a birth time (a file system made with small inodes, FAT): a copy
// that keeps the times (cp -p) puts the table and its index into whole seconds, so that an edit
// made in the source just after the index's last write, or in the copy just after the copy, can
// be dated in the index's own second or the next one. Modelled in place (the table's birth is
// older than everything here, as where none is kept): both files' times set to whole seconds,
// the table's edited before or after. The first call finds each edit, and an untouched copy is
// kept and not doubted again.
TEST(IndexProof, OnWholeSecondTimesAnEditInOrJustAfterTheIndexsSecondIsFound) {
    constexpr std::int64_t kSecond = 1'000'000'000;
    enum When { Never, BeforeTheCopy, AfterTheCopy };
    struct Case {
        When edit;
        int seconds;  // the table's time, whole seconds after the index's
    };
    const Case cases[] = {{Never, 0}, {BeforeTheCopy, 0}, {BeforeTheCopy, 1}, {AfterTheCopy, 0},
                          {AfterTheCopy, 1}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("edit " + std::to_string(c.edit) + ", table " + std::to_string(c.seconds) +
                     " s after the index");
        os::testing::TempFolder folder("proofsec" + std::to_string(++n));
        makeTable(folder.dir(), 40);
        const fs::path table = folder.dir() / "cust.dbf", index = folder.dir() / "cust.vdx";
        // A second after the table's birth (its files were made within the last one).
        const std::int64_t second = (timesOf(index).modified / kSecond + 1) * kSecond;
        ASSERT_GT(second, timesOf(table).born);
        // Not in the future once set.
        while (std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count() <= second + c.seconds * kSecond + kSecond)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (c.edit == BeforeTheCopy) editCode(table, 2, "777777");
        setTime(index, second);
        setTime(table, second);
        if (c.edit == AfterTheCopy) editCode(table, 2, "777777");
        setTime(table, second + c.seconds * kSecond);
        int rebuilt = 0;
        Engine e;
        e.setMendHook([&](const std::string&) { ++rebuilt; });
        Table* t = e.open((folder.dir() / "cust").string());
        ASSERT_NE(t, nullptr) << e.errorText();
        const bool edited = c.edit != Never;
        EXPECT_TRUE(finds(t, edited ? "777777" : codeOf(2), 2)) << e.errorText();
        EXPECT_TRUE(finds(t, codeOf(40), 40));
        EXPECT_EQ(rebuilt, edited ? 1 : 0);
        const std::int64_t dated = timesOf(index).modified;
        Engine next;
        Table* u = next.open((folder.dir() / "cust").string());
        ASSERT_NE(u, nullptr);
        EXPECT_TRUE(finds(u, edited ? "777777" : codeOf(2), 2)) << next.errorText();
        EXPECT_EQ(timesOf(index).modified, dated);  // nothing left to prove
    }
}

// A copy whose index has a page damaged: the proof finds it and the index is rebuilt, as a copy's
// index was rebuilt before it was proven, not refused. So is one whose leaves are whole but whose
// root branch routes part of the keys to the wrong leaf (a separator moved, the page sealed
// again): a walk of the leaves reads every entry, but a seek would not find them.
TEST(IndexProof, ACopiedIndexWithADamagedPageIsRebuilt) {
    struct Case {
        const char* what;
        int records;
        void (*damage)(std::string& vdx);
    };
    const Case cases[] = {
        {"a byte of a leaf", 30, [](std::string& x) { x.replace(4096 + 100, 7, "garbage"); }},
        {"a separator of the root branch", 1000,
         [](std::string& x) {
             auto* h = reinterpret_cast<unsigned char*>(x.data());
             unsigned char* p = h + std::size_t(get32(h + 64 + 12)) * 4096;
             ASSERT_EQ(p[0], 2);  // a branch
             ASSERT_GE(get16(p + 2), 2);
             std::memcpy(p + 16 + 14, "999990", 6);  // entry 1's key
             put32(p + 12, 0);
             put32(p + 12, checksum(p, 4096));
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        os::testing::TempFolder src("proofdmgsrc" + std::to_string(++n)),
            dst("proofdmgdst" + std::to_string(n));
        makeTable(src.dir(), c.records);
        for (const char* name : {"cust.vdx", "cust.dbf"})
            copyKeepingTimes(src.dir() / name, dst.dir() / name);
        {
            const auto when = fs::last_write_time(dst.dir() / "cust.vdx");
            std::string x;
            {
                std::ifstream in(dst.dir() / "cust.vdx", std::ios::binary);
                x.assign(std::istreambuf_iterator<char>(in), {});
            }
            c.damage(x);
            std::ofstream(dst.dir() / "cust.vdx", std::ios::binary) << x;
            fs::last_write_time(dst.dir() / "cust.vdx", when);
        }
        int rebuilt = 0;
        Engine e;
        e.setMendHook([&](const std::string&) { ++rebuilt; });
        Table* t = e.open((dst.dir() / "cust").string());
        ASSERT_NE(t, nullptr);
        for (int r = 1; r <= c.records; r += 13)
            EXPECT_TRUE(finds(t, codeOf(r), r)) << e.errorText();
        EXPECT_TRUE(finds(t, codeOf(c.records), c.records)) << e.errorText();
        EXPECT_EQ(rebuilt, 1);
        EXPECT_EQ(t->indexes()[0]->check(), kOk) << e.errorText();
    }
}

namespace {

// The comparisons of an index with its records made by the engines of this process.
int compares = 0;
void countCompares(Engine::ProofStep step, const std::string&) {
    if (step == Engine::ProofStep::Comparing) ++compares;
}

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// A copy on a share whose server dates the files by its own clock: even with this machine's clock
// (the server's status change a moment after the date this machine sends, or its clock 3 s
// behind or ahead), in 2 s steps as FAT keeps them, or with the table dated an hour ahead, which
// nobody dates again on a share. Three PCs open the copy in turn: the first compares it once,
// the others trust what it kept; another tool's edit at once after the proof is found by the
// next PC, and what that PC rebuilt is compared by nobody again.
TEST(IndexProof, OnAShareThatDatesFilesByItsOwnClockACopyIsComparedOnceAndEveryEditFound) {
    constexpr std::int64_t kMs = 1'000'000, kSecond = 1000 * kMs;
    struct Case {
        const char* what;
        std::int64_t offset, step, lag;
        bool future;
    };
    const Case cases[] = {
        {"the server's clock as this machine's", 0, 1, kMs, false},
        {"the server's clock 3 s behind", -3 * kSecond, 1, kMs, false},
        {"the server's clock 3 s ahead", 3 * kSecond, 1, kMs, false},
        {"times in 2 s steps", 0, 2 * kSecond, 0, false},
        {"the table dated an hour ahead", 0, 1, kMs, true},
    };
    Engine::setProofHook(countCompares);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        os::testing::TempFolder src("proofsharesrc" + std::to_string(++n)),
            dst("proofsharedst" + std::to_string(n));
        makeTable(src.dir(), 40);
        // A backup of an hour ago, its times kept by the copy.
        for (const char* name : {"cust.dbf", "cust.vdx"}) {
            setTime(src.dir() / name, nowNs() - 3600 * kSecond);
            copyKeepingTimes(src.dir() / name, dst.dir() / name);
        }
        if (c.future) setTime(dst.dir() / "cust.dbf", nowNs() + 3600 * kSecond);
        os::testing::ServerClockShare share(dst.dir().string(), c.offset, c.step, c.lag);
        compares = 0;
        int rebuilt = 0;
        auto opened = [&](int pc, const std::string& code, long rec) {
            share.pc(pc);
            Engine e;
            e.setMendHook([&](const std::string&) { ++rebuilt; });
            Table* t = e.open((dst.dir() / "cust").string());
            EXPECT_NE(t, nullptr) << e.errorText();
            if (t) {
                EXPECT_TRUE(finds(t, code, rec)) << e.errorText();
            }
            EXPECT_EQ(e.errorText(), "");
        };
        for (int pc = 0; pc < 3; ++pc) opened(pc, codeOf(2), 2);
        EXPECT_EQ(compares, 1);
        EXPECT_EQ(rebuilt, 0);
        editCode(dst.dir() / "cust.dbf", 3, "888888");
        opened(1, "888888", 3);
        EXPECT_EQ(rebuilt, 1);
        const int before = compares;
        opened(2, "888888", 3);
        opened(0, codeOf(4), 4);
        EXPECT_EQ(compares, before);
    }
    Engine::setProofHook(nullptr);
}

namespace {

// What the programs started together tell each other, in memory they share: per table, how many
// came to its proof lock and how many compared.
struct Together {
    std::atomic<int> waiting[3], comparing[3];
};
Together* together = nullptr;
constexpr int kPrograms = 4;
const char* const kTables[3] = {"cust", "prod", "round"};

int tableOf(const std::string& indexPath) {
    for (int i = 0; i < 3; ++i)
        if (indexPath.ends_with(std::string("/") + kTables[i] + ".vdx")) return i;
    return 0;
}

// A comparison goes on only once every program has come to the table's proof: so all of them
// meet the table unproven at once, whatever the machine's speed.
void meetAtTheProof(Engine::ProofStep step, const std::string& indexPath) {
    const int i = tableOf(indexPath);
    if (step == Engine::ProofStep::Waiting) {
        ++together->waiting[i];
        return;
    }
    ++together->comparing[i];
    for (int looks = 0; together->waiting[i] < kPrograms && looks < 60'000; ++looks)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

// An office's programs started together on a fresh copy of the folder (a restore kept the times):
// each uses every table, all meeting each table unproven at once. Between them they compare each
// table once, rebuild nothing, and every seek finds its record.
TEST(IndexProof, ProgramsStartingTogetherOnAFreshCopyCompareEachTableOnce) {
    os::testing::TempFolder src("proofallsrc"), dst("proofalldst");
    for (const char* name : kTables) {
        makeTable(src.dir(), 60, name);
        for (const char* ext : {".vdx", ".dbf"})
            copyKeepingTimes(src.dir() / (std::string(name) + ext),
                             dst.dir() / (std::string(name) + ext));
    }
    void* shared = ::mmap(nullptr, sizeof(Together), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    together = new (shared) Together{};
    Engine::setProofHook(meetAtTheProof);
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        const pid_t child = ::fork();
        if (child == 0) {
            int rebuilt = 0;
            Engine e;
            e.setMendHook([&](const std::string&) { ++rebuilt; });
            for (const char* name : kTables) {
                Table* t = e.open((dst.dir() / name).string());
                if (!t || !finds(t, codeOf(7), 7) || !e.errorText().empty()) ::_exit(1);
            }
            ::_exit(rebuilt == 0 ? 0 : 2);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Engine::setProofHook(nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(together->comparing[i].load(), 1) << kTables[i];
        EXPECT_GE(together->waiting[i].load(), kPrograms) << kTables[i];
    }
    ::munmap(shared, sizeof(Together));
    together = nullptr;
}
