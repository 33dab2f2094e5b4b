// A file written beside a save stands exactly when the save stands: a save committed puts it in
// place; a save put back, or a program that stops before its commit, leaves none; a program that
// stops between the commit and the rename leaves it for the next start-up to put in place; the
// settling touches only this PC's own new files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/os/File.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Journal.h"
#include "shared/postings/RunFile.h"
#include "shared/postings/UpdateLock.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in a folder, "~" files (new files) included.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class RunFileTest : public ::testing::Test {
  protected:
    std::string DataDir() const { return (dir_ / "data").string() + "/"; }
    fs::path Out() const { return dir_ / "out"; }
    void SetUp() override {
        fs::create_directories(dir_ / "data");
        fs::create_directories(Out());
        std::ofstream(dir_ / "data" / "counter.dat", std::ios::binary) << "0";
    }
    // A save under the lock: the file's bytes, and a write of the data folder beside them.
    void Save(shared::RunFile& file, shared::UpdateLock& lock, const std::string& bytes) {
        ASSERT_TRUE(lock.Held());
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(bytes));
        os::File counter(DataDir() + "counter.dat", os::File::Mode::ReadWrite);
        counter.writeAt(0, "1", 1);
        file.Note();
    }
    std::string Counter() const { return Read(dir_ / "data" / "counter.dat"); }
    // The run in a child that ends at once after step: "note" (before the commit) or "commit"
    // (before the rename).
    void DieAfter(const std::string& step) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            shared::UpdateLock lock(DataDir());
            shared::RunFile file(DataDir(), (Out() / "Cardfast.csv").string());
            Save(file, lock, "charges\r\n");
            if (step == "commit" && lock.Release() != 0) ::_exit(2);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The next start-up: the lock (which puts back a save left half done), then the settling.
    std::vector<std::string> StartUp() {
        shared::UpdateLock lock(DataDir());
        return shared::SettleRunFiles(DataDir(), {Out().string()});
    }

    os::testing::TempFolder folder_{"runfile"};
    fs::path dir_ = folder_.dir();
};

TEST_F(RunFileTest, ACommittedSaveHasItsFileAndASaveNotCommittedHasNone) {
    {
        shared::UpdateLock lock(DataDir());
        shared::RunFile file(DataDir(), (Out() / "Cardfast.csv").string());
        Save(file, lock, "first\r\n");
        // Until the commit the file is under its new name only.
        EXPECT_FALSE(fs::exists(Out() / "Cardfast.csv"));
        EXPECT_TRUE(fs::exists(file.NewPath()));
        ASSERT_EQ(lock.Release(), 0);
        EXPECT_TRUE(file.Finish());
    }
    EXPECT_EQ(Read(Out() / "Cardfast.csv"), "first\r\n");
    EXPECT_EQ(Names(Out()), std::vector<std::string>{"Cardfast.csv"});
    {
        shared::UpdateLock lock(DataDir());
        shared::RunFile file(DataDir(), (Out() / "Cardfast.csv").string());
        Save(file, lock, "second\r\n");
        ASSERT_TRUE(lock.Rollback());
        file.Discard();
    }
    EXPECT_EQ(Read(Out() / "Cardfast.csv"), "first\r\n");
    EXPECT_EQ(Names(Out()), std::vector<std::string>{"Cardfast.csv"});
    EXPECT_TRUE(StartUp().empty());
    EXPECT_EQ(Read(Out() / "Cardfast.csv"), "first\r\n");
}

// A program that stops: before its commit its writes are put back and its new file goes; after
// the commit, the file goes into place.
TEST_F(RunFileTest, AProgramThatStopsIsSettledByTheNextStartUp) {
    const struct {
        const char* step;
        const char* counter;
        bool file;
    } cases[] = {{"note", "0", false}, {"commit", "1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        fs::remove_all(Out());
        fs::create_directories(Out());
        std::ofstream(dir_ / "data" / "counter.dat", std::ios::binary) << "0";
        DieAfter(c.step);
        ASSERT_EQ(Names(Out()).size(), 1u);
        EXPECT_EQ(Names(Out())[0].substr(0, 14), "~Cardfast.csv.");
        const std::vector<std::string> done = StartUp();
        EXPECT_EQ(Counter(), c.counter);
        EXPECT_FALSE(xb::journalIn(DataDir()));
        if (c.file) {
            EXPECT_EQ(done, std::vector<std::string>{(Out() / "Cardfast.csv").string()});
            EXPECT_EQ(Names(Out()), std::vector<std::string>{"Cardfast.csv"});
            EXPECT_EQ(Read(Out() / "Cardfast.csv"), "charges\r\n");
        } else {
            EXPECT_TRUE(done.empty());
            EXPECT_TRUE(Names(Out()).empty());
        }
        // Settled once: a second start-up changes nothing.
        EXPECT_TRUE(StartUp().empty());
    }
}

// The next run into the folder settles what an earlier one left before it notes its own; a new
// file of another PC in the same folder is never touched.
TEST_F(RunFileTest, TheNextRunSettlesFirstAndAnotherPcsFilesStay) {
    DieAfter("commit");
    const std::string other = "~Order.001.0123456789abcdef0123456789abcdef.new";
    std::ofstream(Out() / other) << "another PC's";
    {
        shared::UpdateLock lock(DataDir());
        shared::RunFile file(DataDir(), (Out() / "Bank.aba").string());
        Save(file, lock, "debits\r\n");
        EXPECT_EQ(Read(Out() / "Cardfast.csv"), "charges\r\n");
        ASSERT_EQ(lock.Release(), 0);
        EXPECT_TRUE(file.Finish());
    }
    EXPECT_EQ(Names(Out()), (std::vector<std::string>{"Bank.aba", "Cardfast.csv", other}));
    EXPECT_TRUE(StartUp().empty());
    EXPECT_EQ(Names(Out()), (std::vector<std::string>{"Bank.aba", "Cardfast.csv", other}));
}

// A folder no run of this PC has stood in is not known to a start-up that is not told of it: the
// new file of a first run put back stays (never under the file's name) until the next run into
// the folder.
TEST_F(RunFileTest, AFirstRunPutBackIsClearedByTheNextRunIntoItsFolder) {
    DieAfter("note");
    {
        shared::UpdateLock lock(DataDir());
        EXPECT_TRUE(shared::SettleRunFiles(DataDir()).empty());
    }
    ASSERT_EQ(Names(Out()).size(), 1u);
    {
        shared::UpdateLock lock(DataDir());
        shared::RunFile file(DataDir(), (Out() / "Cardfast.csv").string());
        Save(file, lock, "again\r\n");
        ASSERT_EQ(lock.Release(), 0);
        EXPECT_TRUE(file.Finish());
    }
    EXPECT_EQ(Names(Out()), std::vector<std::string>{"Cardfast.csv"});
    EXPECT_EQ(Read(Out() / "Cardfast.csv"), "again\r\n");
}

// A folder where the file should stand cannot take it: nothing is begun.
TEST_F(RunFileTest, AFolderInTheFilesPlaceRefusesTheRun) {
    fs::create_directories(Out() / "Cardfast.csv");
    shared::RunFile file(DataDir(), (Out() / "Cardfast.csv").string());
    EXPECT_FALSE(file.Open());
    shared::RunFile nowhere(DataDir(), (dir_ / "missing" / "Cardfast.csv").string());
    EXPECT_FALSE(nowhere.Open());
    EXPECT_EQ(Names(Out()), std::vector<std::string>{"Cardfast.csv"});
}

}  // namespace
