#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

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

}  // namespace
