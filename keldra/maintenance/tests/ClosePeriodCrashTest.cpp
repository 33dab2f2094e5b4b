// A Close Period is whole or not at all after the supervisor program's own restart: the program
// on the demo folder closes the two open weeks and is killed at each file write of the run in
// turn (a forked program, stopped by the host layer's change hook from the run's update lock
// on); then the supervisor program starts again and ends. Every table must then be as it was
// before the run or as the run leaves it, and every index must hold exactly its table's records.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "KillFixture.h"
#include "platform/xbase/testing/KillAtEachWrite.h"
#include "tools/indexcheck/IndexCheck.h"

namespace fs = std::filesystem;

namespace {

// Both open weeks closed, as the period script closes them.
const std::vector<std::string> kClose = {
    "click Command8", "form CPeriod", "expect count Combo1 2", "select Combo1 1",
    "answer yes \"No users should be on system!  Continue?\"",
    "answer ok \"Period(s) have been updated!\"", "click Command1", "expect unloaded CPeriod"};

class ClosePeriodCrash : public KeldraKillFixture {};

// Every fourth write is a kill point: the run writes some ninety times, to the weekend table,
// the customers and their index, and the kinds of write repeat week by week and customer by
// customer.
TEST_F(ClosePeriodCrash, ClosePeriodKilledAtEachFileWriteIsWholeOrAbsentAfterTheRestart) {
    ASSERT_NO_FATAL_FAILURE(settle());
    const auto before = xb::testing::folderContents(tmpl);
    fresh();
    ASSERT_EQ(run(kClose), 0) << lastError;
    const auto after = xb::testing::folderContents(base_ / "data");
    ASSERT_NE(before, after);
    int whole = 0, refused = 0;
    auto judge = [&](int) {
        // The killed program's own restart, and nothing else, before the folder is read.
        EXPECT_EQ(run({}), 0) << lastError;
        EXPECT_FALSE(xb::journalIn((base_ / "data").string() + "/"));
        const auto now = xb::testing::folderContents(base_ / "data");
        const bool ok = now == before || now == after;
        whole += ok;
        EXPECT_TRUE(ok) << "differs from before: " << xb::testing::differing(before, now)
                        << "; from after: " << xb::testing::differing(after, now);
        std::ostringstream out, err;
        const bool indexesOk = indexcheck::run({dataDir()}, out, err) == 0;
        refused += !indexesOk;
        EXPECT_TRUE(indexesOk) << out.str();
    };
    const xb::testing::KillCount n = xb::testing::killAtEachWrite(
        base_ / "data", 1, 4, [&] { fresh(); }, [&] { return run(kClose); }, judge);
    std::printf("kill points: %d (%d with the journal on disk); whole or absent after the "
                "restart: %d; indexes refused or wrong: %d\n",
                n.points, n.journaled, whole, refused);
    EXPECT_GT(n.points, 5);
    EXPECT_GT(n.journaled, 0);
}

}  // namespace
