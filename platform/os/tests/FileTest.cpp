#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/testing/CachingShare.h"
#include "platform/os/testing/TempFolder.h"

namespace {

TEST(File, TwoHandlesLockAgainstEachOtherAndSeeWrites) {
    os::testing::TempFolder t{"os"};
    auto path = t / "locks.bin";
    os::File a(path, os::File::Mode::Truncate);
    os::File b(path, os::File::Mode::ReadWrite);
    a.writeAt(10, "abc", 3);
    char buf[4] = {};
    EXPECT_EQ(b.readAt(10, buf, 4), 3u);
    EXPECT_STREQ(buf, "abc");
    ASSERT_TRUE(a.lock(0, 1, os::File::Lock::Exclusive, false));
    EXPECT_FALSE(b.lock(0, 1, os::File::Lock::Shared, false));
    {
        os::File c(path, os::File::Mode::Read);  // closing another descriptor keeps a's lock
    }
    EXPECT_FALSE(b.lock(0, 1, os::File::Lock::Exclusive, false));
    a.unlock(0, 1);
    EXPECT_TRUE(b.lock(0, 1, os::File::Lock::Exclusive, false));
}

TEST(File, MissingFileReportsErrno) {
    os::testing::TempFolder t{"os"};
    try {
        os::File f(t / "nope/missing.bin", os::File::Mode::Read);
        FAIL();
    } catch (const os::Error& e) {
        EXPECT_EQ(e.err(), ENOENT);
    }
}

// A Create open tells whether it made the file; no other open or mode does.
TEST(File, ACreateOpenTellsWhetherItMadeTheFile) {
    os::testing::TempFolder t{"os"};
    const std::string p = (t.dir() / "a.dat").string();
    os::File f;
    ASSERT_TRUE(f.open(p, os::File::Mode::Create));
    EXPECT_TRUE(f.made());
    for (os::File::Mode m : {os::File::Mode::Create, os::File::Mode::ReadWrite, os::File::Mode::Truncate}) {
        os::File g;
        ASSERT_TRUE(g.open(p, m));
        EXPECT_FALSE(g.made());
    }
    os::File moved(std::move(f));
    EXPECT_TRUE(moved.made());
}

TEST(File, RenameNewRefusesATargetOfAnyLetterCase) {
    os::testing::TempFolder t{"os"};
    t.put("sa990715.odb", "new");
    t.put("SA990715.OLD", "old");
    EXPECT_FALSE(os::renameNew(t / "sa990715.odb", t / "sa990715.old"));
    EXPECT_EQ(t.get("SA990715.OLD"), "old");
    EXPECT_EQ(t.get("sa990715.odb"), "new");
    EXPECT_TRUE(os::renameNew(t / "sa990715.odb", t / "sa990715.ol1"));
    EXPECT_EQ(t.get("sa990715.ol1"), "new");
    EXPECT_FALSE(t.exists("sa990715.odb"));
    EXPECT_THROW(os::renameNew(t / "missing.odb", t / "missing.old"), os::Error);
}

// On a share whose client keeps a cache (the model of one), a PC reads its old copy of a page
// and nothing past the size it last saw, until it drops the page (widened to the whole page)
// and asks for the size; a page it read at the old end holds zeros where another PC appended.
TEST(CachingShare, APcReadsItsOldCopyUntilItDropsItAndAsksTheSize) {
    os::testing::TempFolder t{"os"};
    const std::string path = t / "t.dat";
    t.put("t.dat", std::string(8192, 'a'));
    os::testing::CachingShare share(t.path());
    auto text = [](const os::File& f, std::uint64_t off, std::size_t n) {
        std::string s(n, '?');
        s.resize(f.readAt(off, s.data(), n));
        return s;
    };
    share.pc(1);
    os::File one(path, os::File::Mode::ReadWrite);
    EXPECT_FALSE(one.onLocalDisk());
    EXPECT_EQ(text(one, 4094, 4), "aaaa");  // pages 0 and 1 in PC 1's cache
    share.pc(2);
    os::File two(path, os::File::Mode::ReadWrite);
    two.writeAt(100, "BB", 2);
    two.writeAt(5000, "CC", 2);
    two.writeAt(8192, "DDDD", 4);
    share.pc(1);
    EXPECT_EQ(text(one, 100, 2), "aa");
    EXPECT_EQ(text(one, 8190, 6), "aa");  // the size it saw ends the file
    one.dropCached(101, 1);               // page 0 whole, page 1 kept
    EXPECT_EQ(text(one, 100, 2), "BB");
    EXPECT_EQ(text(one, 5000, 2), "aa");
    EXPECT_GT(share.staleReads(), 0);
    EXPECT_EQ(one.size(), 8196u);
    EXPECT_EQ(text(one, 8192, 4), "DDDD");
    share.pc(2);
    two.writeAt(8196, "EE", 2);
    share.pc(1);
    EXPECT_EQ(one.size(), 8198u);
    EXPECT_EQ(text(one, 8194, 4), std::string("DD\0\0", 4));
    one.dropCached(0, 0);
    EXPECT_EQ(text(one, 5000, 2), "CC");
    EXPECT_EQ(text(one, 8194, 4), "DDEE");
}

// On a local disk dropping the system's copy changes nothing a read sees, and a size asked by
// path is the handle's.
TEST(File, DropCachedAndSizeByPathOnALocalDisk) {
    os::testing::TempFolder t{"os"};
    t.put("l.dat", "hello");
    os::File f(t / "l.dat", os::File::Mode::ReadWrite);
    f.dropCached(0, 0);
    char b[5];
    ASSERT_EQ(f.readAt(0, b, 5), 5u);
    EXPECT_EQ(std::string(b, 5), "hello");
    std::uint64_t n = 0;
    int err = 0;
    ASSERT_TRUE(os::fileSize(t / "l.dat", &n, &err));
    EXPECT_EQ(n, f.size());
    EXPECT_FALSE(os::fileSize(t / "none.dat", &n, &err));
    EXPECT_EQ(err, ENOENT);
}

// A FIFO or a folder planted as a name is refused at once by every way a file is opened, named
// in the message; a FIFO would otherwise hold an open to read until a writer came.
TEST(File, ANameThatIsNotARegularFileIsRefusedWithoutWaiting) {
    os::testing::TempFolder t{"os-kinds"};
    ASSERT_EQ(::mkfifo((t / "runfile.dat").c_str(), 0666), 0);
    std::filesystem::create_directories(t / "Update.id");
    const struct {
        const char* name;
        int err;
        const char* says;
    } kinds[] = {{"runfile.dat", ESPIPE, "not a regular file"}, {"Update.id", EISDIR, "a folder"}};
    for (const auto& k : kinds)
        for (os::File::Mode mode : {os::File::Mode::Read, os::File::Mode::ReadWrite,
                                    os::File::Mode::Create, os::File::Mode::Truncate}) {
            SCOPED_TRACE(std::string(k.name) + " mode " + std::to_string(static_cast<int>(mode)));
            os::File f;
            int err = 0;
            EXPECT_FALSE(f.open(t / k.name, mode, &err));
            EXPECT_EQ(err, k.err);
            try {
                os::File g(t / k.name, mode);
                ADD_FAILURE() << "not refused";
            } catch (const os::Error& e) {
                EXPECT_NE(std::string(e.what()).find(std::string(k.name) + ": " + k.says),
                          std::string::npos)
                    << e.what();
            }
        }
    EXPECT_THROW(os::copyFile(t / "runfile.dat", t / "copy.dat"), os::Error);
    // A regular file opens as before, and blocks as usual once open.
    t.put("plain.dat", "bytes");
    os::File f(t / "plain.dat", os::File::Mode::ReadWrite);
    char b[5];
    EXPECT_EQ(f.readAt(0, b, 5), 5u);
}

// A symbolic link planted as a name is never followed: every way a file is opened, copied,
// written whole or renamed refuses it with ELOOP and a message naming it, and the file it
// points at keeps its bytes.
TEST(File, ALinkAsTheNameIsNeverFollowed) {
    os::testing::TempFolder t{"os-links"};
    struct Case {
        const char* what;
        const char* link;  // the name planted as a link to the user's file
        std::function<void()> act;
        int err = ELOOP;  // a new file's name is taken (by the link), whatever it points at
    };
    const std::vector<Case> cases = {
        {"open to read", "a.dbf", [&] { os::File(t / "a.dbf", os::File::Mode::Read); }},
        {"open to change", "a.dbf", [&] { os::File(t / "a.dbf", os::File::Mode::ReadWrite); }},
        {"open or create", "Update.tst", [&] { os::File(t / "Update.tst", os::File::Mode::Create); }},
        {"open emptied", "report41.txt", [&] { os::File(t / "report41.txt", os::File::Mode::Truncate); }},
        {"open new", "a.new", [&] { os::File(t / "a.new", os::File::Mode::New); }, EEXIST},
        {"copy from", "out.xml", [&] { os::copyFile(t / "out.xml", t / "sent.xml"); }},
        {"copy onto", "sent.xml", [&] { os::copyFile(t / "plain.txt", t / "sent.xml"); }},
        {"write whole", "Parm.cfg", [&] { os::writeWholeFile(t / "Parm.cfg", "line 6\r\n"); }},
        {"rename", "work.xml", [&] { os::renameFile(t / "work.xml", t / "final.xml"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.put("mine.txt", "the user's own");
        t.put("plain.txt", "plain");
        std::filesystem::remove(t / c.link);
        std::filesystem::create_symlink(t / "mine.txt", t / c.link);
        try {
            c.act();
            ADD_FAILURE() << "not refused";
        } catch (const os::Error& e) {
            EXPECT_EQ(e.err(), c.err);
            if (c.err == ELOOP) {
                EXPECT_NE(std::string(e.what()).find(std::string(c.link) +
                                                     ": a link to another file, which is not followed"),
                          std::string::npos)
                    << e.what();
            }
        }
        EXPECT_EQ(t.get("mine.txt"), "the user's own");
        EXPECT_TRUE(std::filesystem::is_symlink(t / c.link));
        std::filesystem::remove(t / c.link);
    }
    // A link left as the new name beside the file is removed, not written through: the file is
    // written whole all the same.
    t.put("Parm.cfg", "old");
    std::filesystem::create_symlink(t / "mine.txt", t / "Parm.cfg.new");
    os::writeWholeFile(t / "Parm.cfg", "new");
    EXPECT_EQ(t.get("Parm.cfg"), "new");
    EXPECT_FALSE(std::filesystem::exists(t / "Parm.cfg.new"));
    EXPECT_EQ(t.get("mine.txt"), "the user's own");
    std::filesystem::create_symlink(t / "mine.txt", t / "sent.xml.new");
    os::copyFile(t / "plain.txt", t / "sent.xml");
    EXPECT_EQ(t.get("sent.xml"), "plain");
    EXPECT_EQ(t.get("mine.txt"), "the user's own");
}

}  // namespace

namespace {
int hookCalls = 0;
void countHook(const std::string&) { ++hookCalls; }
}  // namespace

// A write through a writable mapping is the file's at once for every other handle, is told to
// the change hook as a write is, and one the system refuses (here the file cut under the
// mapping, as a full disk refuses a page) goes through the file instead of ending the program;
// a read of a page cut away ends nothing either: it finds zeros and the mapping says so, until
// mapped again. A fault of a mapping not made here still ends the process.
TEST(File, AWriteThroughAMappingIsTheFilesAndOneTheSystemRefusesGoesThroughTheFile) {
    os::testing::TempFolder t{"os-map"};
    const std::string path = t / "pages.bin";
    os::File f(path, os::File::Mode::Truncate);
    const std::string zeros(8192, '\0');
    f.writeAt(0, zeros.data(), zeros.size());
    os::FileMap map;
    ASSERT_TRUE(map.map(f, 8192, true));
    ASSERT_TRUE(map.writable());
    os::File other(path, os::File::Mode::ReadWrite);
    os::File::setChangeHook(countHook);
    hookCalls = 0;
    f.writeMapped(map, 4100, "abc", 3);
    EXPECT_EQ(hookCalls, 1);
    char got[4] = {};
    EXPECT_EQ(other.readAt(4100, got, 3), 3u);
    EXPECT_STREQ(got, "abc");
    EXPECT_EQ(other.size(), 8192u);

    // Cut by another handle: the mapped page is gone, the write reaches the file by a write.
    other.truncate(0);
    hookCalls = 0;
    f.writeMapped(map, 5000, "xyz", 3);
    EXPECT_EQ(hookCalls, 1);
    os::File::setChangeHook(nullptr);
    EXPECT_EQ(other.size(), 5003u);
    std::memset(got, 0, sizeof got);
    EXPECT_EQ(other.readAt(5000, got, 3), 3u);
    EXPECT_STREQ(got, "xyz");

    // A read-only handle's mapping is never writable.
    os::File ro(path, os::File::Mode::Read);
    os::FileMap readOnly;
    ASSERT_TRUE(readOnly.map(ro, 4096, true));
    EXPECT_FALSE(readOnly.writable());

    // A read of the mapping past the file's end: zeros, told by lost(), which a new mapping of
    // a larger length keeps and only unmap forgets; mapped again, the file's bytes.
    EXPECT_FALSE(map.lost());
    other.truncate(0);
    EXPECT_EQ(map.data()[6000], 0);
    EXPECT_TRUE(map.lost());
    ASSERT_TRUE(map.map(f, 12288, true));
    EXPECT_TRUE(map.lost());
    map.unmap();
    EXPECT_FALSE(map.lost());
    other.writeAt(6000, "q", 1);
    ASSERT_TRUE(map.map(f, 8192, true));
    EXPECT_EQ(map.data()[6000], 'q');
    EXPECT_FALSE(map.lost());

    // A mapping made by other code, cut under it: the fault still ends the process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        const struct rlimit noCore = {0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        void* raw = ::mmap(nullptr, 8192, PROT_READ, MAP_SHARED, other.fd(), 0);
        if (raw == MAP_FAILED) ::_exit(3);
        other.truncate(0);
        (void)static_cast<const volatile unsigned char*>(raw)[6000];
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // (Ended by the signal, or by a sanitizer's handler that was there before.)
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the fault was swallowed";
    EXPECT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "the fault came again and again";
}

// A write through a mapping lands as a write does wherever it falls: inside the file, at its
// end, past its end within the last page the mapping shows, past that page, and over a file
// another handle cut short; each file as its twin written by writeAt.
TEST(File, AWriteThroughAMappingPastTheFilesEndExtendsItAsAWriteDoes) {
    os::testing::TempFolder t{"os-mapend"};
    struct Case {
        const char* what;
        std::uint64_t size, off;
        std::uint64_t cutTo;  // cut by another handle first (the size when none)
    };
    const Case cases[] = {
        {"inside", 6000, 100, 6000},      {"at the end", 6000, 5998, 6000},
        {"past the end, last page", 6000, 6001, 6000}, {"past the last page", 6000, 9000, 6000},
        {"after a cut to a page's middle", 8192, 7000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string a = t / "mapped.bin", b = t / "written.bin";
        os::File fa(a, os::File::Mode::Truncate), fb(b, os::File::Mode::Truncate);
        const std::string fill(c.size, 'f');
        fa.writeAt(0, fill.data(), fill.size());
        fb.writeAt(0, fill.data(), fill.size());
        os::FileMap map;
        ASSERT_TRUE(map.map(fa, 16384, true));
        if (c.cutTo != c.size) {
            os::File(a, os::File::Mode::ReadWrite).truncate(c.cutTo);
            os::File(b, os::File::Mode::ReadWrite).truncate(c.cutTo);
            EXPECT_EQ(fa.size(), c.cutTo);  // the size taken, as a caller takes it under its lock
        }
        fa.writeMapped(map, c.off, "xyz", 3);
        fb.writeAt(c.off, "xyz", 3);
        EXPECT_EQ(t.get("mapped.bin"), t.get("written.bin"));
    }
}

// A SIGBUS handler the program installs, before the first store or after it, with sigaction or
// signal, is the one asked for and gets every SIGBUS that no mapping made here met; a store or
// a read of a page cut away still ends in the file or in zeros told, never in the program's
// handler. Each in a child of its own, several threads reading a cut mapping at once.
namespace {
// 1 once the child's last step, a fault of a mapping made by other code, comes.
volatile sig_atomic_t lastStep = 0;
void onProgramBus(int) {
    ::_exit(40 + lastStep);
}
}  // namespace

TEST(File, AHandlerInstalledAfterTheFirstStoreGetsOnlyTheOtherFaults) {
    os::testing::TempFolder t{"os-bus"};
    enum class How { SigactionAfter, SignalAfter, SigactionBefore };
    for (How how : {How::SigactionAfter, How::SignalAfter, How::SigactionBefore}) {
        SCOPED_TRACE(static_cast<int>(how));
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(20);
            const struct rlimit noCore = {0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            auto install = [&] {
                if (how == How::SignalAfter) {
                    if (std::signal(SIGBUS, onProgramBus) == SIG_ERR) ::_exit(2);
                    return;
                }
                struct sigaction sa {};
                sa.sa_handler = onProgramBus;
                sigemptyset(&sa.sa_mask);
                if (::sigaction(SIGBUS, &sa, nullptr) != 0) ::_exit(2);
            };
            if (how == How::SigactionBefore) install();
            const std::string path = t / "pages.bin";
            os::File f(path, os::File::Mode::Truncate);
            const std::string fill(16384, 'f');
            f.writeAt(0, fill.data(), fill.size());
            os::FileMap map;
            if (!map.map(f, 16384, true)) ::_exit(3);
            f.writeMapped(map, 10, "a", 1);
            if (how != How::SigactionBefore) install();
            // Asked back, the program's own handler.
            struct sigaction now {};
            if (::sigaction(SIGBUS, nullptr, &now) != 0 || now.sa_handler != onProgramBus) ::_exit(4);
            os::File other(path, os::File::Mode::ReadWrite);
            other.truncate(0);
            f.writeMapped(map, 9000, "b", 1);  // the store refused goes through the file
            char got = 0;
            if (other.readAt(9000, &got, 1) != 1 || got != 'b') ::_exit(5);
            // Reads of pages cut away, from several threads at once.
            other.truncate(0);
            std::vector<std::thread> readers;
            std::atomic<int> sum{0};
            for (int i = 0; i < 4; ++i)
                readers.emplace_back([&, i] { sum += map.data()[4096 * i + 100]; });
            for (auto& r : readers) r.join();
            if (sum != 0 || !map.lost()) ::_exit(6);
            // A fault no mapping of ours met: the program's handler.
            other.writeAt(0, fill.data(), fill.size());
            void* raw = ::mmap(nullptr, 16384, PROT_READ, MAP_SHARED, other.fd(), 0);
            if (raw == MAP_FAILED) ::_exit(8);
            other.truncate(0);
            lastStep = 1;
            (void)static_cast<const volatile unsigned char*>(raw)[9000];
            ::_exit(9);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 41);
    }
}
