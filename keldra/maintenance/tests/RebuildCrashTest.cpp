// Rebuild Indexes cut short: the supervisor program rebuilds every index of the demo folder and
// is killed at file writes of the run in turn (a forked program, stopped by the host layer's
// change hook from the run's update lock on); then it starts again and ends. The tables must be
// as they were, and every index either match its table in every tag or be refused as not whole
// (never taken as matching when it does not), and match once its first use has rebuilt it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "KillFixture.h"
#include "keldra/config/State.h"
#include "platform/xbase/testing/KillAtEachWrite.h"
#include "tools/indexcheck/IndexCheck.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kRebuild = {
    "click Command5", "form Util",
    "answer ok \"About to Rebuild Files..\\rNo other users can be on system!\"", "click Command3",
    "expect text Label2 \"Status:   \\r Rebuild Complete.\"", "click Command5"};

class RebuildCrash : public KeldraKillFixture {};

// Every twelfth write is a kill point: the run writes each index's header, its pages in blocks and
// its header again, table after table, and the journal before each index.
TEST_F(RebuildCrash, RebuildIndexesKilledAtEachFileWriteLeavesNoIndexTakenAsMatchingWrongly) {
    ASSERT_NO_FATAL_FAILURE(settle());
    const auto before = xb::testing::folderContents(tmpl);
    int marked = 0;
    auto judge = [&](int) {
        // The killed program's own restart, which plays its journal back and tells that the
        // rebuild was cut short (its mark stays until a rebuild ends). Killed before the mark
        // was written (at the save's first write, its journal's), the run had changed nothing
        // and the restart has nothing to tell.
        const bool markWritten = fs::exists(base_ / "data" / keldra::kRebuildMark);
        if (markWritten)
            EXPECT_EQ(run({}, {"answer OK \"" + std::string(keldra::kRebuildCutShort) + "\""}), 0)
                << lastError;
        else
            EXPECT_EQ(run({}), 0) << lastError;
        EXPECT_FALSE(xb::journalIn((base_ / "data").string() + "/"));
        auto now = xb::testing::folderContents(base_ / "data");
        EXPECT_EQ(now.erase(keldra::kRebuildMark), markWritten ? 1u : 0u);
        EXPECT_EQ(now, before) << xb::testing::differing(before, now);
        // Read only: an index is whole and matching, or refused as not whole.
        std::ostringstream out, err;
        if (indexcheck::run({dataDir()}, out, err) != 0)
            for (const auto& e : fs::directory_iterator(base_ / "data")) {
                if (e.path().extension() != ".dbf") continue;
                const indexcheck::Verdict v = indexcheck::checkTable(e.path().string());
                for (const std::string& p : v.problems)
                    EXPECT_NE(p.find("does not match its table"), std::string::npos)
                        << e.path().filename() << ": " << p;
            }
        // The first use rebuilds what was left marked; then every tag matches its table.
        marked += xb::testing::indexesUsable(base_ / "data");
        std::ostringstream out2, err2;
        EXPECT_EQ(indexcheck::run({dataDir()}, out2, err2), 0) << out2.str();
    };
    const xb::testing::KillCount n = xb::testing::killAtEachWrite(
        base_ / "data", 1, 12, [&] { fresh(); }, [&] { return run(kRebuild); }, judge);
    std::printf("kill points: %d (%d with the journal on disk); indexes rebuilt on first use: %d\n",
                n.points, n.journaled, marked);
    EXPECT_GT(n.points, 5);
    EXPECT_GT(n.journaled, 0);
    EXPECT_GT(marked, 0);
    // The run that went through ended its mark: the next start-up says nothing.
    EXPECT_FALSE(fs::exists(base_ / "data" / keldra::kRebuildMark));
    EXPECT_EQ(run({}), 0) << lastError;
}

}  // namespace
