// A save is whole or not at all: the program on the demo folder is killed at each file write of
// a daily sale, a payment and a credit in turn (a forked program, stopped by the host layer's
// change hook from its save's update lock on), then another program state takes the lock. Every
// table and fixed-record file must then be as it was before the save or as the save leaves it,
// all of them the same; a save killed while its journal was on disk is undone with a line in
// the audit file; every index is usable; the program starts again and the same save works.
// A reader that mends an index between the kill and the next save leaves no index corrupt, and
// a flush that fails at each sync of a sale or a payment is never answered "Information Saved!".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "platform/forms/Headless.h"
#include "platform/forms/Script.h"
#include "platform/os/Clock.h"
#include "platform/os/File.h"
#include "platform/os/SyncHook.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Engine.h"
#include "platform/xbase/Journal.h"
#include "platform/xbase/testing/KillAtEachWrite.h"
#include "shared/forms/ScriptRun.h"
#include "shared/postings/UpdateLock.h"
#include "tools/indexcheck/IndexCheck.h"
#include "tools/newdata/NewData.h"
#include "vezo/Forms.h"
#include "vezo/core/Main.h"
#include "vezo/core/State.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kLogin = {"form Form1", "type Text1 \"manager1\"", "press Enter",
                                         "form menu"};

// The three saves, as a user makes them on the demo folder.
const std::vector<std::string> kSale = {
    "click Command1(1)", "form Sales",      "type Sdate \"13-09-2024\"", "press Enter",
    "type Scust \"1\"",  "press Enter",     "type Sprod \"1\"",          "press Enter",
    "type Sqty \"2\"",   "press Enter",     "type Sprod \"2\"",          "press Enter",
    "type Sqty \"1\"",   "press Enter",     "expect count Slist 2",
    "answer OK \"Information Saved!\"",     "click Command5",            "click Command7"};
const std::vector<std::string> kPayment = {
    "click Command1(4)", "form Payments", "type Pdate \"13-09-2024\"", "press Enter",
    "type Text1 \"1\"",  "press Enter",   "select List2 0",            "focus TxtPinfo(1)",
    "answer OK \"Information Saved!\"",   "click Command1",            "click Command4"};
const std::vector<std::string> kCredit = {
    "click Command1(3)",         "form Credits",    "type CrDate \"13-09-2024\"",
    "type Cdeldate \"13-09-2024\"", "type Text3 \"1\"", "press Enter",
    "type Cprod \"1\"",          "press Enter",     "select Combo1 1",
    "type Cqty \"2\"",           "press Enter",     "expect count List1 1",
    "answer OK \"Information Saved!\"",             "click Command1",
    "click Command4"};

std::vector<std::string> script(const std::vector<std::string>& save) {
    std::vector<std::string> s = kLogin;
    s.insert(s.end(), save.begin(), save.end());
    if (!save.empty()) s.push_back("form menu");
    s.push_back("click Mexit");
    return s;
}

// The kill: from the second update lock of the run on (the first is the daily start-up's), the
// writesLeft-th file write ends the process.
int locksSeen = 0, writesLeft = 0;
constexpr int kKilled = 77;
void lockHook(const std::string&) {
    ++locksSeen;
}
void killHook(const std::string&) {
    if (locksSeen >= 2 && --writesLeft == 0) ::_exit(kKilled);
}

class SaveCrash : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(tmpl);
        newdata::Settings set;
        set.folder = tmpl.string();
        set.demo = true;
        set.today = "20240913";
        std::vector<newdata::User> users;
        std::ostringstream err;
        ASSERT_EQ(newdata::makeDataFolder(set, users, err), 0) << err.str();
        // The day's start-up once, so that a run of the program changes only what it saves.
        ASSERT_EQ(run(tmpl, script({})), 0) << lastError;
    }

    // Runs the program with the script on folder; 0 when the script ran through.
    int run(const fs::path& folder, const std::vector<std::string>& lines) {
        os::Clock clock(os::DateTime{2024, 9, 13, 8, 0, 0, 0});
        forms::Headless rt;
        forms::Driver d{rt};
        vezo::State s(folder.string() + "/", clock, rt);
        s.PrinterCfg = folder.string() + "/printer.cfg";
        shared::AddScriptPrinters(s.Printers);
        vezo::RegisterForms(s);
        forms::Script sc(d, lines);
        std::ostringstream err;
        int rc = sc.run([&] { vezo::Main(s); }, err);
        if (rc != 0) lastError = err.str();
        prompts.clear();
        for (const auto& m : d.messages()) prompts.push_back(m.prompt);
        return rc;
    }

    std::string audit(const fs::path& folder) const {
        std::string all;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".aud") {
                std::ifstream in(e.path(), std::ios::binary);
                all.append(std::istreambuf_iterator<char>(in), {});
            }
        return all;
    }

    // The template copied to folder, the program run there in a child killed at the at-th write
    // of its save: the child's exit code (kKilled, or 0 when the run got through; -1: no exit).
    int killedAt(const fs::path& folder, const std::vector<std::string>& lines, int at) {
        fs::remove_all(folder);
        fs::copy(tmpl, folder, fs::copy_options::recursive);
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            locksSeen = 0;
            writesLeft = at;
            os::File::setChangeHook(killHook);
            xb::UpdateFile::setTakenHook(lockHook);
            ::_exit(run(folder, lines) == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Kills the program at each write of the save in turn and checks what it leaves.
    void killAtEachWrite(const std::vector<std::string>& save) {
        const auto lines = script(save);
        const auto before = xb::testing::folderContents(tmpl);
        fs::remove_all(work);
        fs::copy(tmpl, work, fs::copy_options::recursive);
        ASSERT_EQ(run(work, lines), 0) << lastError;
        const auto after = xb::testing::folderContents(work);
        ASSERT_NE(before, after);
        int points = 0, journaled = 0, mends = 0;
        for (int at = 1;; ++at) {
            SCOPED_TRACE("killed at write " + std::to_string(at));
            const int code = killedAt(work, lines, at);
            ASSERT_TRUE(code == 0 || code == kKilled) << "the program failed";
            if (code == 0) break;
            ++points;
            const bool journal = xb::journalIn(work.string() + "/");
            journaled += journal;
            // Another program state takes the lock: a save cut short is undone.
            const std::string auditBefore = audit(work);
            { shared::UpdateLock lock(work.string() + "/"); ASSERT_TRUE(lock.Held()) << lock.Error(); }
            EXPECT_FALSE(xb::journalIn(work.string() + "/"));
            const auto now = xb::testing::folderContents(work);
            const bool asBefore = now == before, asAfter = now == after;
            EXPECT_TRUE(asBefore || asAfter)
                << "differs from before: " << xb::testing::differing(before, now)
                << "; from after: " << xb::testing::differing(after, now);
            const bool undone = audit(work).size() > auditBefore.size();
            if (undone) {
                EXPECT_TRUE(journal);
                EXPECT_TRUE(asBefore);
                EXPECT_NE(audit(work).find("Save Undone    20"), std::string::npos);
            }
            mends += xb::testing::indexesUsable(work);
            // The program starts and the same save works again.
            EXPECT_EQ(run(work, lines), 0) << lastError;
            if (HasFatalFailure()) return;
        }
        std::printf("kill points: %d (%d with the save's journal on disk); indexes rebuilt: %d\n",
                    points, journaled, mends);
        EXPECT_GT(points, 10);
        EXPECT_GT(journaled, 0);
        EXPECT_EQ(mends, 0);
    }

    // The tables whose index does not hold exactly its table's records (every tag walked).
    static std::string corruptIndexes(const fs::path& folder) {
        std::ostringstream out, err;
        if (indexcheck::run({folder.string()}, out, err) == 0) return "";
        std::istringstream lines(out.str());
        std::string bad;
        for (std::string l; std::getline(lines, l);)
            if (!l.ends_with(": ok")) bad += l + "\n";
        return bad;
    }

    os::testing::TempFolder folder_{"vezo-crash"};
    fs::path tmpl = folder_.dir() / "template", work = folder_.dir() / "work";
    std::string lastError;
    std::vector<std::string> prompts;  // the message boxes of the last run
};

TEST_F(SaveCrash, DailySaleKilledAtEachFileWrite) {
    killAtEachWrite(kSale);
}

TEST_F(SaveCrash, PaymentKilledAtEachFileWrite) {
    killAtEachWrite(kPayment);
}

TEST_F(SaveCrash, CreditKilledAtEachFileWrite) {
    killAtEachWrite(kCredit);
}

// A sale stopped while its journal is on disk, then a table it changed turned into a folder, a
// pipe or a link (to the table moved aside): the next start-up names that table and the way
// out, and ends with nothing changed (the link's target untouched). With the table put back in
// its place, the next start-up puts the save back: every file as before the sale, every index
// holding exactly its table's records, and the sale saved again.
TEST_F(SaveCrash, AStoppedSavesFileNoLongerAFileIsNamedAndPutBackOnceItIsAgain) {
    const auto lines = script(kSale);
    const auto before = xb::testing::folderContents(tmpl);
    const fs::path killed = folder_.dir() / "killed";
    // The first write at which the sale dies with its journal on disk and a table changed.
    std::string table;
    for (int at = 1; table.empty(); ++at) {
        ASSERT_LT(at, 200) << "no write left the journal and a changed table";
        ASSERT_EQ(killedAt(killed, lines, at), kKilled);
        if (!xb::journalIn(killed.string() + "/")) continue;
        const auto now = xb::testing::folderContents(killed);
        for (const auto& [name, bytes] : before)
            if (name.ends_with(".dbf") && now.count(name) && now.at(name) != bytes) table = name;
    }
    const fs::path aside = folder_.dir() / "aside.dbf";
    struct Kind {
        const char* what;
        const char* why;
    };
    const Kind kinds[] = {{"a folder", "a folder, not a file"},
                          {"a pipe", "not a regular file (a pipe, a device or a socket), which is not opened"},
                          {"a link", "a link to another file, which is not followed"}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        fs::remove_all(work);
        fs::copy(killed, work, fs::copy_options::recursive);
        const fs::path file = work / table;
        fs::rename(file, aside);
        const std::string what = k.what;
        if (what == "a folder")
            fs::create_directory(file);
        else if (what == "a pipe")
            ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0);
        else
            fs::create_symlink(aside, file);
        const std::string kept = [&] {
            std::ifstream in(aside, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), {});
        }();
        const auto stuck = xb::testing::folderContents(work);
        EXPECT_NE(run(work, script({})), 0);
        const std::string text = "The save journal " + work.string() + "/" + xb::kJournalName +
                                 " cannot be played back: " + file.string() +
                                 " is no longer a file (" + k.why +
                                 ").  Nothing has been changed.  Make it the file again (remove "
                                 "what stands in its place and put the file back), then start a "
                                 "program on the data folder.";
        EXPECT_NE(std::find(prompts.begin(), prompts.end(), text), prompts.end())
            << (prompts.empty() ? "" : prompts.back());
        EXPECT_TRUE(xb::journalIn(work.string() + "/"));
        EXPECT_EQ(xb::testing::folderContents(work), stuck);
        {
            std::ifstream in(aside, std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), kept);
        }
        // The table put back in its place: the next start-up puts the save back.
        fs::remove(file);
        fs::rename(aside, file);
        const std::string auditBefore = audit(work);
        EXPECT_EQ(run(work, script({})), 0) << lastError;
        EXPECT_FALSE(xb::journalIn(work.string() + "/"));
        const auto now = xb::testing::folderContents(work);
        EXPECT_TRUE(now == before) << "differs from before: " << xb::testing::differing(before, now);
        EXPECT_NE(audit(work).substr(auditBefore.size()).find("Save Undone    20"), std::string::npos);
        EXPECT_EQ(corruptIndexes(work), "");
        EXPECT_EQ(run(work, lines), 0) << lastError;
        EXPECT_EQ(corruptIndexes(work), "");
    }
}

// A reader already running (its tables open before the kill, so opening finds nothing) uses
// every index between the kill and the next save: an index the killed sale left behind is
// mended only after the dead save is played back, so no old page of the journal goes into a
// rebuilt index. After the next save every table is as before or after and every index holds
// exactly its table's records.
TEST_F(SaveCrash, AReaderMendingBetweenTheKillAndTheNextSaveLeavesNoIndexCorrupt) {
    const auto lines = script(kSale);
    const auto before = xb::testing::folderContents(tmpl);
    fs::remove_all(work);
    fs::copy(tmpl, work, fs::copy_options::recursive);
    ASSERT_EQ(run(work, lines), 0) << lastError;
    const auto after = xb::testing::folderContents(work);
    std::unique_ptr<xb::Engine> reader;
    std::vector<xb::Table*> open;
    int readerMends = 0, corrupt = 0;
    auto fresh = [&] {
        reader.reset();
        open.clear();
        fs::remove_all(work);
        fs::copy(tmpl, work, fs::copy_options::recursive);
        reader = std::make_unique<xb::Engine>();
        reader->setMendHook([&](const std::string&) { ++readerMends; });
        for (const char* t : {"invprod", "product", "customer", "truck", "genled", "summary"})
            if (xb::Table* tab = reader->open((work / t).string())) open.push_back(tab);
    };
    auto judge = [&](int) {
        for (xb::Table* t : open)
            for (const auto& ix : t->indexes()) EXPECT_EQ(ix->check(), xb::kOk) << reader->errorText();
        // The next save.
        { shared::UpdateLock lock(work.string() + "/"); ASSERT_TRUE(lock.Held()) << lock.Error(); }
        const auto now = xb::testing::folderContents(work);
        EXPECT_TRUE(now == before || now == after)
            << "differs from before: " << xb::testing::differing(before, now)
            << "; from after: " << xb::testing::differing(after, now);
        const std::string bad = corruptIndexes(work);
        corrupt += !bad.empty();
        EXPECT_EQ(bad, "");
    };
    const xb::testing::KillCount n = xb::testing::killAtEachWrite(
        work, 1, 1, fresh, [&] { return run(work, lines); }, judge);
    reader.reset();
    std::printf("kill points: %d (%d with the journal on disk); reader mends: %d; corrupt: %d\n",
                n.points, n.journaled, readerMends, corrupt);
    EXPECT_GT(n.points, 10);
}

// A flush that fails (EIO) at each sync made while the sale's or the payment's journal is on
// disk, in turn: the save is answered with its failure, never "Information Saved!", and the
// folder is as before with no journal left. The last, the flush of the journal's cut: the save
// stands, told first that the disk did not confirm it, and no journal is left.
int syncsLeft = 0;
bool cutFailed = false;
fs::path syncFolder;
int failingSync(const std::string& path) {
    const bool cut =
        fs::path(path).filename() == xb::kJournalName && !xb::journalIn(syncFolder.string() + "/");
    if (syncsLeft <= 0 || (!cut && !xb::journalIn(syncFolder.string() + "/"))) return 0;
    if (--syncsLeft != 0) return 0;
    cutFailed = cut;
    return EIO;
}

TEST_F(SaveCrash, AFailedFlushAtEachSyncOfASaleOrAPaymentIsNeverAnsweredSaved) {
    for (const auto* save : {&kSale, &kPayment}) {
        std::vector<std::string> lines = script(*save);
        for (auto& l : lines)
            if (l == "answer OK \"Information Saved!\"") l = "answer OK";
        const auto before = xb::testing::folderContents(tmpl);
        fs::remove_all(work);
        fs::copy(tmpl, work, fs::copy_options::recursive);
        ASSERT_EQ(run(work, lines), 0) << lastError;
        const auto after = xb::testing::folderContents(work);
        int points = 0, saved = 0, unconfirmed = 0;
        for (int at = 1;; ++at) {
            SCOPED_TRACE("sync " + std::to_string(at) + " failed");
            fs::remove_all(work);
            fs::copy(tmpl, work, fs::copy_options::recursive);
            syncFolder = work;
            syncsLeft = at;
            cutFailed = false;
            os::setSyncHook(failingSync);
            run(work, lines);  // the form may stay with its lines after a failed save
            os::setSyncHook(nullptr);
            const bool failed = syncsLeft == 0;
            if (!failed) {
                EXPECT_NE(std::find(prompts.begin(), prompts.end(), "Information Saved!"), prompts.end());
                break;
            }
            ++points;
            const auto told = std::find(prompts.begin(), prompts.end(), "Information Saved!");
            const auto now = xb::testing::folderContents(work);
            EXPECT_FALSE(xb::journalIn(work.string() + "/"));
            EXPECT_EQ(corruptIndexes(work), "");
            if (cutFailed) {
                // The save stands; the disk's failure told before the save goes on as saved.
                ++unconfirmed;
                const std::string text =
                    shared::UnconfirmedText(work.string() + "/" + xb::kJournalName, EIO);
                const auto warned = std::find(prompts.begin(), prompts.end(), text);
                EXPECT_NE(warned, prompts.end());
                EXPECT_LT(warned, told);
                EXPECT_FALSE(fs::exists(work / xb::kJournalName));
                EXPECT_TRUE(now == after)
                    << "differs from after: " << xb::testing::differing(after, now);
                continue;
            }
            const bool toldSaved = told != prompts.end();
            saved += toldSaved;
            EXPECT_FALSE(toldSaved);
            EXPECT_TRUE(now == before)
                << "differs from before: " << xb::testing::differing(before, now);
        }
        std::printf("failed flush points: %d; answered saved: %d; unconfirmed: %d\n", points, saved,
                    unconfirmed);
        EXPECT_GT(points, 5);
        EXPECT_EQ(unconfirmed, 1);
    }
}

// A change cut short between the customer table and its index (the table rewritten without
// the index): the index is only behind, so the program rebuilds it at its first use and starts
// (no "Could Not Open Index for customer"), noting the rebuild in the audit file.
TEST_F(SaveCrash, AnIndexBehindItsTableIsRebuiltAndTheProgramStarts) {
    {
        xb::Engine e;
        e.setAutoOpen(false);
        xb::Table* t = e.open((tmpl / "customer").string());
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->go(1), 0);
        ASSERT_EQ(t->write(1), 0);
    }
    EXPECT_EQ(run(tmpl, script({})), 0) << lastError;
    const std::string lines = audit(tmpl);
    EXPECT_NE(lines.find("08:00    Index Rebuilt  20240913customer.vdx"), std::string::npos) << lines;
    EXPECT_EQ(xb::testing::indexesUsable(tmpl), 0);
}

// A customer table dated in the future (a PC whose clock runs ahead): its index is checked
// against its records, found whole and kept (no rebuild), the table dated back to the clock,
// and the program starts; it starts again with nothing left to check.
TEST_F(SaveCrash, ATableDatedInTheFutureIsCheckedNotRebuiltAndTheProgramStarts) {
    const fs::path dbf = tmpl / "customer.dbf";
    fs::last_write_time(dbf, fs::last_write_time(dbf) + std::chrono::hours(24 * 365 * 70));
    auto rebuilds = [&] {
        const std::string lines = audit(tmpl);
        std::size_t n = 0;
        for (std::size_t at = 0; (at = lines.find("Index Rebuilt", at)) != std::string::npos; ++at)
            ++n;
        return n;
    };
    EXPECT_EQ(run(tmpl, script({})), 0) << lastError;
    EXPECT_EQ(rebuilds(), 0u);
    EXPECT_LT(fs::last_write_time(dbf), fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_EQ(run(tmpl, script({})), 0) << lastError;
    EXPECT_EQ(rebuilds(), 0u);
    EXPECT_EQ(xb::testing::indexesUsable(tmpl), 0);
}

}  // namespace
