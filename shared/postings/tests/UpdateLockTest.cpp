// The update lock between two program states of one process, between two processes on one data
// folder, with a holder that dies, and on the failures that must not be waited on.
#include "shared/postings/UpdateLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/SyncHook.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Journal.h"
#include "platform/xbase/SaveBatch.h"

namespace fs = std::filesystem;

namespace {

class UpdateLockTest : public ::testing::Test {
protected:
    std::string DataDir() const { return dir_.string() + "/"; }

    os::testing::TempFolder folder_{"shared"};
    fs::path dir_ = folder_.dir();
};

// Records what the user is shown, and runs a step in place of each pause.
struct Ui {
    std::vector<std::string> status, messages;
    int sleeps = 0;
    std::function<void(int)> onSleep;
    shared::LockUpdateUi hooks() {
        return {[this](const std::string& t) { status.push_back(t); },
                [this](const std::string& t) { messages.push_back(t); },
                [this](int ms) {
                    EXPECT_EQ(ms, shared::kLockPollMs);
                    ++sleeps;
                    if (onSleep) onSleep(sleeps);
                },
                {}};
    }
};

TEST_F(UpdateLockTest, FreeLockIsTakenAtOnceAndReleasedByTheGuard) {
    Ui ui;
    {
        shared::UpdateLock lock = shared::LockUpdate(DataDir(), ui.hooks());
        ASSERT_TRUE(lock.Held());
        EXPECT_TRUE(fs::exists(dir_ / "Update.tst"));
    }
    EXPECT_EQ(ui.sleeps, 0);
    EXPECT_TRUE(ui.status.empty());
    EXPECT_TRUE(ui.messages.empty());
    // Released at the end of the scope: another party takes it without waiting.
    Ui again;
    shared::UpdateLock second(DataDir(), again.hooks());
    EXPECT_TRUE(second.Held());
    EXPECT_EQ(again.sleeps, 0);
}

// Two program states in one process: the second waits while the first holds, says another user
// is saving once the wait lasts, and goes on at the next try after the first releases.
TEST_F(UpdateLockTest, SecondPartyInTheSameProcessWaitsUntilTheFirstReleases) {
    shared::UpdateLock first(DataDir());
    ASSERT_TRUE(first.Held());
    Ui ui;
    ui.onSleep = [&](int n) {
        if (n == 3) first.Release();
    };
    shared::UpdateLock second(DataDir(), ui.hooks());
    EXPECT_TRUE(second.Held());
    EXPECT_EQ(ui.sleeps, 3);
    EXPECT_EQ(ui.status, (std::vector<std::string>{shared::kLockWaitText, ""}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(UpdateLockTest, ShortWaitIsNotShown) {
    shared::UpdateLock first(DataDir());
    Ui ui;
    ui.onSleep = [&](int) { first.Release(); };
    shared::UpdateLock second(DataDir(), ui.hooks());
    EXPECT_TRUE(second.Held());
    EXPECT_EQ(ui.sleeps, 1);
    EXPECT_TRUE(ui.status.empty());
}

// A child process holds the lock until told to close it; the parent waits for it and takes the
// lock at its first try after the release.
TEST_F(UpdateLockTest, SecondProcessWaitsAndProceedsAfterTheFirstReleases) {
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        shared::UpdateLock held(DataDir());
        char c = held.Held() ? 'L' : 'F';
        (void)!::write(toParent[1], &c, 1);
        (void)!::read(toChild[0], &c, 1);
        held.Release();
        c = 'R';
        (void)!::write(toParent[1], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'L');
    Ui ui;
    ui.onSleep = [&](int n) {
        if (n == 2) {
            char go = 'g';
            ASSERT_EQ(::write(toChild[1], &go, 1), 1);
            char r = 0;
            ASSERT_EQ(::read(toParent[0], &r, 1), 1);
            ASSERT_EQ(r, 'R');
        }
    };
    shared::UpdateLock mine(DataDir(), ui.hooks());
    EXPECT_TRUE(mine.Held());
    EXPECT_EQ(ui.sleeps, 2);  // the try after the release succeeds: within one poll of 500 ms
    EXPECT_EQ(ui.status.front(), shared::kLockWaitText);
    int st = 0;
    ::waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st));
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);
}

// A holder that dies (killed, no clean-up) releases the lock with its files.
TEST_F(UpdateLockTest, HolderThatDiesReleasesTheLock) {
    int toParent[2];
    ASSERT_EQ(::pipe(toParent), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        shared::UpdateLock held(DataDir());
        char c = held.Held() ? 'L' : 'F';
        (void)!::write(toParent[1], &c, 1);
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'L');
    Ui ui;
    ui.onSleep = [&](int n) {
        if (n == 1) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    };
    shared::UpdateLock mine(DataDir(), ui.hooks());
    EXPECT_TRUE(mine.Held());
    EXPECT_EQ(ui.sleeps, 1);
    ::close(toParent[0]);
    ::close(toParent[1]);
}

// Failures other than another holder are reported once and not waited on.
TEST_F(UpdateLockTest, OtherFailuresAreReportedAndNotWaitedOn) {
    fs::create_directory(dir_ / "lockdir");
    fs::create_directory(dir_ / "lockdir" / "Update.tst");  // a folder cannot be opened for writing
    struct Case {
        const char* what;
        std::string dataDir;
    } cases[] = {
        {"missing data folder", DataDir() + "nowhere/"},
        {"lock file not writable", DataDir() + "lockdir/"},
        {"lock file a link", DataDir() + "linked/"},
    };
    // A link planted as the lock file: never opened through, its target kept as it was.
    fs::create_directory(dir_ / "linked");
    std::ofstream(dir_ / "profile") << "the user's own";
    fs::create_symlink(dir_ / "profile", dir_ / "linked" / "Update.tst");
    for (const auto& c : cases) {
        Ui ui;
        shared::UpdateLock lock(c.dataDir, ui.hooks());
        EXPECT_FALSE(lock.Held()) << c.what;
        EXPECT_EQ(ui.sleeps, 0) << c.what;
        ASSERT_EQ(ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(ui.messages[0], lock.Error()) << c.what;
        EXPECT_NE(lock.Error().find("Update.tst"), std::string::npos) << c.what;
        EXPECT_NE(lock.Error().find("Nothing has been saved"), std::string::npos) << c.what;
    }
    EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
    {
        Ui ui;
        shared::UpdateLock lock(DataDir() + "linked/", ui.hooks());
        EXPECT_EQ(lock.Error(), "Could Not Open " + DataDir() +
                                    "linked/Update.tst (a link to another file, which is not "
                                    "followed)!  Nothing has been saved.");
    }
    std::ifstream in(dir_ / "profile");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the user's own");
}

// The lock file is taken as it is: its bytes are never cut (nothing reads them).
TEST_F(UpdateLockTest, TheLockFileIsNotCut) {
    std::ofstream(dir_ / "Update.tst") << "left by another program";
    Ui ui;
    {
        shared::UpdateLock lock(DataDir(), ui.hooks());
        ASSERT_TRUE(lock.Held());
    }
    std::ifstream in(dir_ / "Update.tst");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "left by another program");
}

// What a save under the lock wrote goes back when the save fails (Rollback), when an exception
// leaves it, or when the program dies in it (undone by the next holder, with an audit line);
// a released save stays. The save: a fixed-record file overwritten and grown, its changes
// written to the file (the end of a batch: held in memory until then).
TEST_F(UpdateLockTest, ASaveIsWholeOrNotAtAll) {
    const std::string file = DataDir() + "number.dat";
    auto bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    auto save = [&] {
        os::FileTable files;
        files.open(1, file, os::OpenFor::Random, 4);
        files.putLong(1, 2, 99);
        files.putLong(1, 5, 7);
        files.close(1);
        xb::writeHeldChanges();
    };
    std::ofstream(file, std::ios::binary) << std::string("\1\0\0\0\2\0\0\0", 8);
    const std::string before = bytes();
    {
        shared::UpdateLock lock(DataDir());
        save();
        EXPECT_NE(bytes(), before);
        lock.Rollback();
        EXPECT_FALSE(lock.Held());
    }
    EXPECT_EQ(bytes(), before);
    try {
        shared::UpdateLock lock(DataDir());
        save();
        throw std::runtime_error("the save stops");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(xb::journalIn(dir_.string() + "/"));

    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        shared::UpdateLock lock(DataDir());
        save();
        ::_exit(0);  // dies holding the lock, its save not ended
    }
    ::waitpid(pid, nullptr, 0);
    EXPECT_TRUE(xb::journalIn(dir_.string() + "/"));
    EXPECT_NE(bytes(), before);
    int undone = 0;
    {
        shared::LockUpdateUi ui;
        ui.undone = [&] { ++undone; };
        shared::UpdateLock next(DataDir(), ui);
        ASSERT_TRUE(next.Held());
    }
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(xb::journalIn(dir_.string() + "/"));

    {
        shared::UpdateLock lock(DataDir());
        save();
    }
    EXPECT_EQ(bytes().size(), 20u);
    EXPECT_FALSE(xb::journalIn(dir_.string() + "/"));
    {
        shared::UpdateLock again(DataDir());  // nothing to undo: no line
    }
    EXPECT_EQ(undone, 1);
}

// A save ended by its guard, whose commit fails (a write refused where the held changes reach
// the file), is put back and told through the ui's message; one ended by its commit is told by
// the caller only.
TEST_F(UpdateLockTest, ACommitThatFailsAtTheGuardsEndIsTold) {
    const std::string file = DataDir() + "number.dat";
    std::ofstream(file, std::ios::binary) << std::string(8, '\1');
    struct FailNumbers {
        static void Hook(const std::string& path) {
            if (path.ends_with("/number.dat")) throw os::Error("write", path, EIO);
        }
    };
    for (bool explicitEnd : {false, true}) {
        SCOPED_TRACE(explicitEnd ? "ended by Release" : "ended by the guard");
        Ui ui;
        {
            shared::UpdateLock lock(DataDir(), ui.hooks());
            os::FileTable files;
            files.open(1, file, os::OpenFor::Random, 4);
            files.putLong(1, 2, 99);
            files.close(1);
            os::File::setChangeHook(&FailNumbers::Hook);
            if (explicitEnd) {
                EXPECT_NE(lock.Release(), 0);
            }
        }
        os::File::setChangeHook(nullptr);
        EXPECT_EQ(ui.messages.size(), explicitEnd ? 0u : 1u);
        if (!explicitEnd && !ui.messages.empty()) {
            EXPECT_EQ(ui.messages[0].rfind("Could not write number", 0), 0u) << ui.messages[0];
        }
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), std::string(8, '\1'));
    }
}

// A flush that fails on the folder itself (its list of names, flushed with the new journal)
// names the folder, never an empty name.
TEST_F(UpdateLockTest, AFailedFlushOfTheFolderNamesTheFolder) {
    const std::string file = DataDir() + "number.dat";
    std::ofstream(file, std::ios::binary) << std::string(8, '\1');
    struct FailFolder {
        static int Hook(const std::string& path) { return fs::is_directory(path) ? EBADF : 0; }
    };
    shared::UpdateLock lock(DataDir());
    ASSERT_TRUE(lock.Held());
    os::FileTable files;
    files.open(1, file, os::OpenFor::Random, 4);
    files.putLong(1, 2, 99);
    files.close(1);
    os::setSyncHook(&FailFolder::Hook);
    EXPECT_NE(lock.Release(), 0);
    os::setSyncHook(nullptr);
    EXPECT_EQ(lock.Error().rfind("Could not write " + dir_.string(), 0), 0u) << lock.Error();
    EXPECT_NE(lock.Error().find("(Bad file descriptor)!"), std::string::npos) << lock.Error();
}

}  // namespace
