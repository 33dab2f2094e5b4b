// A look at a byte-range lock that takes nothing: what another handle holds is seen as it
// conflicts (an exclusive lock against both kinds, a shared one against an exclusive only),
// and the look leaves the range as free as it found it.
#include <gtest/gtest.h>

#include "platform/os/File.h"
#include "platform/os/testing/TempFolder.h"

TEST(File, ALockLookSeesOnlyTheLocksInItsWayAndTakesNothing) {
    os::testing::TempFolder t{"os"};
    const std::string p = (t.dir() / "lock.tst").string();
    os::File holder(p, os::File::Mode::Create), looker(p, os::File::Mode::Read);
    using L = os::File::Lock;
    EXPECT_TRUE(looker.lockFree(0, 100, L::Exclusive));
    ASSERT_TRUE(holder.lock(10, 5, L::Exclusive, false));
    EXPECT_FALSE(looker.lockFree(0, 100, L::Shared));
    EXPECT_FALSE(looker.lockFree(12, 1, L::Exclusive));
    EXPECT_TRUE(looker.lockFree(15, 100, L::Shared));
    EXPECT_TRUE(holder.lockFree(0, 100, L::Exclusive));  // a handle's own lock is not in its way
    holder.unlock(10, 5);
    ASSERT_TRUE(holder.lock(10, 5, L::Shared, false));
    EXPECT_TRUE(looker.lockFree(0, 100, L::Shared));
    EXPECT_FALSE(looker.lockFree(0, 100, L::Exclusive));
    holder.unlock(10, 5);
    // The looks took nothing: the holder may take the whole range exclusive.
    EXPECT_TRUE(holder.lock(0, 100, L::Exclusive, false));
}
