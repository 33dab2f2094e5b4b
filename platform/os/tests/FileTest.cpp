#include "platform/os/File.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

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

}  // namespace
