#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/os/File.h"
#include "platform/os/FileOps.h"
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

}  // namespace
