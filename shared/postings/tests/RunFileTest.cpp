// A file written beside a save stands exactly when the save stands: a save committed puts it in
// place; a save put back, or a program that stops before its commit, leaves none; a program that
// stops between the commit and the rename leaves it for the next start-up to put in place; the
// settling touches only this PC's own new files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "platform/os/File.h"
#include "platform/os/SyncHook.h"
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

void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::string HostField(const std::string& what = "") {
    char h[256] = {};
    ::gethostname(h, sizeof h - 1);
    std::string f = std::string(h) + (what.empty() ? "" : " " + what);
    f.resize(64, ' ');
    return f;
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
    // during: called before the note, after (with noted true).
    void Save(shared::RunFile& file, shared::UpdateLock& lock, const std::string& bytes,
              bool payments = false, const std::function<void(bool noted)>& during = {}) {
        ASSERT_TRUE(lock.Held());
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(bytes));
        os::File counter(DataDir() + "counter.dat", os::File::Mode::ReadWrite);
        counter.writeAt(0, "1", 1);
        if (during) during(false);
        file.Note(payments);
        if (during) during(true);
    }
    std::string Counter() const { return Read(dir_ / "data" / "counter.dat"); }
    // The run in a child that ends at once after step: "note" (before the commit) or "commit"
    // (before the rename).
    void DieAfter(const std::string& step, const fs::path& into = {}, bool payments = false,
                  const std::function<void(bool noted)>& during = {}) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            shared::UpdateLock lock(DataDir());
            shared::RunFile file(DataDir(),
                                 ((into.empty() ? Out() : into) / "Cardfast.csv").string());
            Save(file, lock, "charges\r\n", payments, during);
            if (step == "commit" && lock.Release() != 0) ::_exit(2);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The next start-up: the lock (which puts back a save left half done), then the settling.
    shared::SettledRuns Settle() {
        shared::UpdateLock lock(DataDir());
        return shared::SettleRunFiles(DataDir(), {Out().string()});
    }
    // A run into the folder that stands and is finished.
    void RunWhole(const std::string& bytes, const fs::path& into = {}) {
        shared::UpdateLock lock(DataDir());
        shared::RunFile file(DataDir(), ((into.empty() ? Out() : into) / "Cardfast.csv").string());
        Save(file, lock, bytes);
        ASSERT_EQ(lock.Release(), 0);
        ASSERT_TRUE(file.Finish());
    }
    std::vector<std::string> StartUp() {
        std::vector<std::string> placed;
        for (const shared::SettledFile& f : Settle().placed) placed.push_back(f.path);
        return placed;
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
        EXPECT_TRUE(shared::SettleRunFiles(DataDir()).placed.empty());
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

// runfile.dat rewritten after a run stopped past its commit (by another PC, by a copy put back,
// or lost): the waiting file is never removed for it; each start-up and run into the folder
// leaves it and a start-up tells where it waits. A save put back is still known as such (its
// file goes), and runfile.dat does not grow from run to run.
TEST_F(RunFileTest, ARewrittenRunfileNeverRemovesAWaitingFile) {
    const std::string notes = DataDir() + shared::kRunFileNotes;
    const auto otherRun = [](std::string r) {
        r[509] = r[509] == '0' ? '1' : '0';
        return r;
    };
    const struct {
        const char* what;
        std::function<void(const std::string& before, const std::string& now)> rewrite;
    } cases[] = {
        {"the note naming another run of this PC",
         [&](const std::string&, const std::string& now) { Write(notes, otherRun(now)); }},
        {"the copy from before the run put back",
         [&](const std::string& before, const std::string&) { Write(notes, before); }},
        {"an older build's note of another run",
         [&](const std::string&, const std::string& now) {
             Write(notes, otherRun(now).replace(0, 64, HostField()));
         }},
        {"runfile.dat removed", [&](const std::string&, const std::string&) { fs::remove(notes); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "data");
        fs::remove_all(Out());
        SetUp();
        RunWhole("earlier\r\n");
        const std::string before = Read(notes);
        DieAfter("commit");
        ASSERT_EQ(Names(Out()).size(), 2u);
        const fs::path waiting = Out() / Names(Out())[1];
        c.rewrite(before, Read(notes));
        for (int startUp = 0; startUp < 2; ++startUp) {
            const shared::SettledRuns got = Settle();
            EXPECT_TRUE(got.placed.empty());
            EXPECT_TRUE(got.refused.empty());
            ASSERT_EQ(got.waiting.size(), 1u);
            EXPECT_EQ(got.waiting[0].path, waiting.string());
            EXPECT_EQ(got.waiting[0].name, "Cardfast.csv");
            EXPECT_EQ(Read(waiting), "charges\r\n");
            EXPECT_EQ(Read(Out() / "Cardfast.csv"), "earlier\r\n");
        }
        RunWhole("later\r\n");
        EXPECT_EQ(Read(waiting), "charges\r\n");
        EXPECT_EQ(Read(Out() / "Cardfast.csv"), "later\r\n");
    }
    // Beside a note of an earlier run, a save put back still takes its file away.
    fs::remove_all(dir_ / "data");
    fs::remove_all(Out());
    SetUp();
    RunWhole("earlier\r\n");
    DieAfter("note");
    ASSERT_EQ(Names(Out()).size(), 2u);
    const shared::SettledRuns got = Settle();
    EXPECT_TRUE(got.waiting.empty() && got.placed.empty() && got.refused.empty());
    EXPECT_EQ(Names(Out()), std::vector<std::string>{"Cardfast.csv"});
    EXPECT_EQ(Read(Out() / "Cardfast.csv"), "earlier\r\n");
    for (int i = 0; i < 3; ++i) RunWhole("again\r\n");
    EXPECT_EQ(fs::file_size(notes), 512u);
}

// The start-up tells what the run it finished did, as its note says (an older build's says not).
TEST_F(RunFileTest, TheNoteSaysWhetherTheRunEnteredPayments) {
    using P = shared::RunPayments;
    const struct {
        bool payments, older;
        P told;
    } cases[] = {
        {true, false, P::Entered}, {false, false, P::NotEntered}, {true, true, P::NotNoted}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.told));
        fs::remove_all(dir_ / "data");
        fs::remove_all(Out());
        SetUp();
        DieAfter("commit", {}, c.payments);
        const std::string notes = DataDir() + shared::kRunFileNotes;
        if (c.older) Write(notes, Read(notes).replace(0, 64, HostField()));
        const shared::SettledRuns got = Settle();
        ASSERT_EQ(got.placed.size(), 1u);
        EXPECT_EQ(got.placed[0].payments, c.told);
        EXPECT_EQ(got.placed[0].name, "Cardfast.csv");
    }
}

// Two users of one PC: a start-up settles its user's folders and leaves the other user's notes
// untold (the note names its user, or its folder is there); a note of this user's whose folder
// is gone is told once and dropped.
TEST_F(RunFileTest, AnotherUsersNotesAreLeftUntoldAndAGoneFolderIsToldOnce) {
    const fs::path theirs = dir_ / "theirs", old = dir_ / "old", gone = dir_ / "gone";
    for (const fs::path& f : {theirs, old, gone}) fs::create_directories(f);
    const std::string notes = DataDir() + shared::kRunFileNotes;
    RunWhole("old\r\n", old);
    RunWhole("gone\r\n", gone);
    DieAfter("commit", theirs);
    // The other user's note says whose it is; an older build's note says nothing, and its
    // folder is there.
    std::string all = Read(notes);
    ASSERT_EQ(all.size(), 3u * 512);
    all.replace(1024, 64, HostField("n" + std::to_string(::geteuid() + 1)));
    all.replace(0, 64, HostField());
    Write(notes, all);
    fs::remove_all(gone);
    const auto settle = [&](const fs::path& folder) {
        shared::UpdateLock lock(DataDir());
        return shared::SettleRunFiles(DataDir(), {folder.string()});
    };
    shared::SettledRuns got = settle(Out());
    ASSERT_EQ(got.refused.size(), 1u);
    EXPECT_EQ(got.refused[0], notes + " notes a run in " + gone.string() +
                                  ", which is no longer on this PC: the note was dropped.");
    EXPECT_EQ(Names(theirs).size(), 1u);  // the other user's run, left waiting for them
    got = settle(Out());
    EXPECT_TRUE(got.refused.empty() && got.placed.empty() && got.waiting.empty());
    // The other user's start-up finishes their run.
    got = settle(theirs);
    EXPECT_TRUE(got.refused.empty());
    EXPECT_EQ(got.placed.size(), 1u);
    EXPECT_EQ(Names(theirs), std::vector<std::string>{"Cardfast.csv"});
}

// The disk as a power cut leaves it: each folder with the names it had at its last flush, each
// file with the bytes it had at its last flush (a file never flushed is empty).
struct Disk {
    std::map<std::string, std::map<std::string, ino_t>> names;  // by folder
    std::map<ino_t, std::string> bytes;
};
Disk disk;
std::string FolderKey(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return fs::path(p).lexically_normal().string();
}
int KeepFlushed(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return 0;
    if (S_ISDIR(st.st_mode)) {
        auto& names = disk.names[FolderKey(path)];
        names.clear();
        for (const auto& e : fs::directory_iterator(path)) {
            struct stat f {};
            if (::lstat(e.path().c_str(), &f) == 0) names[e.path().filename().string()] = f.st_ino;
        }
    } else {
        disk.bytes[st.st_ino] = Read(path);
    }
    return 0;
}
void PowerCut(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        const auto names = disk.names[FolderKey(folder.string())];
        for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
        for (const auto& [name, ino] : names)
            std::ofstream(folder / name, std::ios::binary) << disk.bytes[ino];
    }
}

// A power cut once the run is told saved (before its file is put in place, and after): the
// payments and their file both stand, the file in place after the next start-up. The save makes
// runfile.dat; its name must reach the disk before the save is told saved.
TEST_F(RunFileTest, APowerCutAfterTheRunIsToldSavedLeavesTheFileWithItsSave) {
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "after the file was put in place"
                              : "before the file was put in place");
        fs::remove_all(dir_ / "data");
        fs::remove_all(Out());
        SetUp();
        {
            // An earlier save: the journal is there, idle, and its name on disk.
            shared::UpdateLock lock(DataDir());
            os::File counter(DataDir() + "counter.dat", os::File::Mode::ReadWrite);
            counter.writeAt(0, "0", 1);
            ASSERT_EQ(lock.Release(), 0);
        }
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            disk = {};
            for (const fs::path& f : {dir_ / "data", Out()}) {
                KeepFlushed(f.string());
                for (const auto& e : fs::directory_iterator(f)) KeepFlushed(e.path().string());
            }
            os::setSyncHook(KeepFlushed);
            {
                shared::UpdateLock lock(DataDir());
                shared::RunFile file(DataDir(), (Out() / "Cardfast.csv").string());
                if (!file.Open() || !file.Write("charges\r\n")) ::_exit(1);
                os::File counter(DataDir() + "counter.dat", os::File::Mode::ReadWrite);
                counter.writeAt(0, "1", 1);
                file.Note();
                if (lock.Release() != 0) ::_exit(2);
                if (finished && !file.Finish()) ::_exit(3);
                file.Discard();
            }
            os::setSyncHook(nullptr);
            PowerCut({dir_ / "data", Out()});
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        const std::vector<std::string> placed = StartUp();
        EXPECT_EQ(Counter(), "1");
        EXPECT_EQ(Names(Out()), std::vector<std::string>{"Cardfast.csv"});
        EXPECT_EQ(Read(Out() / "Cardfast.csv"), "charges\r\n");
        EXPECT_EQ(placed.size(), finished ? 0u : 1u);
    }
}

// Notes planted in runfile.dat, and runfile.dat itself planted as what it is not: a note is
// followed only for a folder of this PC's, once a folder, and for a run of this PC's; anything
// else changes nothing and is told (but a note of a folder that is there, not of this user's:
// that is left for its user untold). A start-up never waits on the file.
TEST_F(RunFileTest, PlantedNotesAndFilesAreRefusedAndChangeNothing) {
    const fs::path elsewhere = dir_ / "elsewhere";
    struct Case {
        const char* what;
        std::function<void(std::string& rec, const std::string& notes)> plant;
        const char* told;
        bool placed;  // the run's own waiting file still goes into place
    };
    // rec: the run's own note; the folder field is its columns 64 to 477, the run the last 32
    // before the line's end.
    const auto withFolder = [](std::string rec, const std::string& folder) {
        return rec.replace(64, 414, (folder + std::string(414, ' ')).substr(0, 414));
    };
    const auto append = [](const std::string& notes, const std::string& rec) {
        std::ofstream(notes, std::ios::binary | std::ios::app) << rec;
    };
    const std::vector<Case> cases = {
        {"a folder not of this PC",
         [&](std::string& rec, const std::string& notes) {
             append(notes, withFolder(rec, elsewhere.string()));
             const std::string run = rec.substr(478, 32);
             std::ofstream(elsewhere / ("~victim.txt." + run + ".new")) << "planted";
         },
         "", true},
        {"a folder no longer on this PC",
         [&](std::string& rec, const std::string& notes) {
             append(notes, withFolder(rec, (dir_ / "gone").string()));
         },
         "which is no longer on this PC: the note was dropped", true},
        {"a second note of the folder",
         [&](std::string& rec, const std::string& notes) {
             std::string again = rec;
             again[509] = again[509] == '0' ? '1' : '0';
             append(notes, again);
         },
         "holds a second note for", true},
        {"a run not of this PC first",
         [&](std::string& rec, const std::string& notes) {
             std::string other = rec;
             other.replace(478, 16, "0123456789abcdef");
             const std::string mine = Read(notes);
             std::ofstream(notes, std::ios::binary | std::ios::trunc) << other << mine;
         },
         "a run that is not of this PC", true},
        {"runfile.dat a FIFO",
         [&](std::string&, const std::string& notes) {
             fs::remove(notes);
             ASSERT_EQ(::mkfifo(notes.c_str(), 0666), 0);
         },
         "not a regular file", false},
        {"runfile.dat a folder",
         [&](std::string&, const std::string& notes) {
             fs::remove(notes);
             fs::create_directories(notes);
         },
         "a folder, not a file", false},
        {"runfile.dat a sparse file of 10 GB",
         [&](std::string&, const std::string& notes) {
             fs::resize_file(notes, std::uint64_t(10) << 30);
         },
         "larger than such a file can be", false},
        {"runsaved.dat a sparse file of 10 GB",
         [&](std::string&, const std::string&) {
             fs::resize_file(DataDir() + "runsaved.dat", std::uint64_t(10) << 30);
         },
         "larger than such a file can be", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "data");
        fs::remove_all(Out());
        fs::remove_all(elsewhere);
        SetUp();
        fs::create_directories(elsewhere);
        std::ofstream(elsewhere / "victim.txt") << "the user's own";
        DieAfter("commit");
        const std::string notes = DataDir() + shared::kRunFileNotes;
        std::string rec = Read(notes);
        ASSERT_EQ(rec.size(), 512u);
        c.plant(rec, notes);
        const std::vector<std::string> waiting = Names(Out());
        const shared::SettledRuns got = Settle();
        ASSERT_EQ(got.refused.size(), *c.told ? 1u : 0u);
        if (*c.told) {
            EXPECT_NE(got.refused[0].find(c.told), std::string::npos) << got.refused[0];
        }
        EXPECT_EQ(Read(elsewhere / "victim.txt"), "the user's own");
        EXPECT_EQ(Names(elsewhere).size(),
                  std::string(c.what) == "a folder not of this PC" ? 2u : 1u);
        EXPECT_TRUE(got.waiting.empty());
        if (c.placed) {
            EXPECT_EQ(got.placed.size(), 1u);
            EXPECT_EQ(Names(Out()), std::vector<std::string>{"Cardfast.csv"});
        } else {
            EXPECT_TRUE(got.placed.empty());
            EXPECT_EQ(Names(Out()), waiting);
            // A run noted there fails its save rather than guess.
            shared::UpdateLock lock(DataDir());
            shared::RunFile file(DataDir(), (Out() / "Bank.aba").string());
            ASSERT_TRUE(file.Open());
            ASSERT_TRUE(file.Write("debits\r\n"));
            EXPECT_THROW(file.Note(), os::Error);
            lock.Rollback();
        }
    }
}

// runfile.dat put back from a copy taken while a run was under way: a copy from before the run's
// note (it holds the run's waiting record) over a run that stood, and one from after the note
// (it names the run) over a run put back. Neither removes the run's file, nor puts it in place:
// it is kept and told at each start-up, and the next run into the folder leaves it.
TEST_F(RunFileTest, RunfilePutBackFromACopyOfTheRunKeepsItsFileAndTells) {
    const std::string notes = DataDir() + shared::kRunFileNotes;
    const struct {
        const char* what;
        bool noted;        // the copy taken after the run's note
        const char* step;  // where the run stopped
        const char* counter;
    } cases[] = {{"before the note, the run stood", false, "commit", "1"},
                 {"after the note, the run put back", true, "note", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "data");
        fs::remove_all(Out());
        SetUp();
        RunWhole("earlier\r\n");
        Write(dir_ / "data" / "counter.dat", "0");
        const std::string copy = (dir_ / "runfile.copy").string();
        DieAfter(c.step, {}, true, [&](bool noted) {
            if (noted == c.noted) fs::copy_file(notes, copy, fs::copy_options::overwrite_existing);
        });
        ASSERT_EQ(Names(Out()).size(), 2u);
        const fs::path waiting = Out() / Names(Out())[1];
        { shared::UpdateLock lock(DataDir()); }  // a save left half done is put back
        EXPECT_EQ(Counter(), c.counter);
        fs::copy_file(copy, notes, fs::copy_options::overwrite_existing);
        for (int startUp = 0; startUp < 2; ++startUp) {
            const shared::SettledRuns got = Settle();
            EXPECT_TRUE(got.placed.empty());
            EXPECT_TRUE(got.refused.empty());
            EXPECT_TRUE(got.lost.empty());
            ASSERT_EQ(got.waiting.size(), 1u);
            EXPECT_EQ(got.waiting[0].path, waiting.string());
            EXPECT_EQ(Read(waiting), "charges\r\n");
            EXPECT_EQ(Read(Out() / "Cardfast.csv"), "earlier\r\n");
        }
        RunWhole("later\r\n");
        EXPECT_EQ(Read(waiting), "charges\r\n");
        EXPECT_EQ(Read(Out() / "Cardfast.csv"), "later\r\n");
    }
}

// A run stood and stopped before its file went into place, then its folder was moved away (gone,
// or made anew and empty, or no longer the folder this PC uses): the next start-up tells where
// the file was last and that it was not sent, with what the note says of the payments, once;
// the file moved with the folder is untouched.
TEST_F(RunFileTest, AWaitingFileWhoseFolderMovedAwayIsToldOnce) {
    const fs::path moved = dir_ / "moved";
    const struct {
        const char* what;
        bool remade;      // the folder made anew
        bool stillOwn;    // the start-up still settles the folder
        std::size_t told;  // the note dropped as no longer on this PC
    } cases[] = {{"gone", false, true, 0}, {"made anew", true, true, 0},
                 {"gone and no longer this PC's folder", false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "data");
        fs::remove_all(Out());
        fs::remove_all(moved);
        SetUp();
        DieAfter("commit", {}, true);
        ASSERT_EQ(Names(Out()).size(), 1u);
        const std::string newName = Names(Out())[0];
        fs::rename(Out(), moved);
        if (c.remade) fs::create_directories(Out());
        for (int startUp = 0; startUp < 2; ++startUp) {
            shared::UpdateLock lock(DataDir());
            const shared::SettledRuns got = shared::SettleRunFiles(
                DataDir(), {c.stillOwn ? Out().string() : (dir_ / "private").string()});
            EXPECT_TRUE(got.placed.empty());
            EXPECT_TRUE(got.waiting.empty());
            EXPECT_EQ(got.refused.size(), startUp == 0 ? c.told : 0u);
            if (startUp > 0) {
                EXPECT_TRUE(got.lost.empty());
                continue;
            }
            ASSERT_EQ(got.lost.size(), 1u);
            EXPECT_EQ(got.lost[0].path, (Out() / newName).string());
            EXPECT_EQ(got.lost[0].name, "Cardfast.csv");
            EXPECT_EQ(got.lost[0].payments, shared::RunPayments::Entered);
            EXPECT_EQ(got.lost[0].date.size(), 0u);  // the test's runs carry no date
        }
        EXPECT_EQ(Names(moved), std::vector<std::string>{newName});
        EXPECT_EQ(Read(moved / newName), "charges\r\n");
    }
    // A run that finished leaves nothing to tell when its folder goes.
    fs::remove_all(dir_ / "data");
    fs::remove_all(Out());
    fs::remove_all(moved);
    SetUp();
    RunWhole("sent\r\n");
    fs::rename(Out(), moved);
    const shared::SettledRuns got = Settle();
    EXPECT_TRUE(got.lost.empty() && got.waiting.empty() && got.refused.empty());
    EXPECT_EQ(fs::file_size(DataDir() + "runsaved.dat"), 0u);
}

}  // namespace
