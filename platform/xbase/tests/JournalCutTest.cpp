// The save journal against what an office meets beside a save: a power cut inside the
// journal's own write and flush (never refused, every save whole or absent, none told saved
// and undone); a playback that cannot write one of its files (nothing written, the journal
// kept, the file named); a dead save's journal carried into a copy of its folder that saved
// since (refused, the copy unchanged); and a folder id file that is not one (refused by name,
// never waited on).
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/os/File.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Internal.h"
#include "platform/xbase/Journal.h"
#include "platform/xbase/SaveBatch.h"
#include "platform/xbase/testing/PowerCut.h"

namespace fs = std::filesystem;
using namespace xb;
namespace cut = xb::testing::powercut;

namespace {

const std::vector<Field> kFields = {{"ID", 'C', 6}, {"NAME", 'C', 100}};
const std::vector<TagDef> kTags = {{"ID", "ID", ""}, {"NAME", "NAME+ID", ".NOT.DELETED()"}};
constexpr int kWidth = 107;

std::string recordOf(int id, const std::string& name) {
    char b[12];
    std::snprintf(b, sizeof b, "%06d", id % 1000000);
    std::string r = std::string(" ") + b + name;
    r.resize(kWidth, ' ');
    return r;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Every file of a folder as it is, byte for byte (a large file by its size).
std::map<std::string, std::string> raw(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file())
            out[e.path().filename().string()] =
                e.file_size() > (64u << 20) ? std::to_string(e.file_size()) : bytesOf(e.path());
    return out;
}

// Every file but the journal and the folder's id, the bytes a playback moves on masked (the
// table header's date and change counter, the index header's generation, table counter and
// checksum).
std::map<std::string, std::string> files(const fs::path& folder) {
    std::map<std::string, std::string> out = raw(folder);
    out.erase(kJournalName);
    out.erase(kFolderIdName);
    for (auto& [n, b] : out) {
        auto mask = [&](std::size_t off, std::size_t len) {
            for (std::size_t i = off; i < off + len && i < b.size(); ++i) b[i] = 0;
        };
        if (n.ends_with(".dbf")) mask(1, 3), mask(16, 4);
        if (n.ends_with(".vdx")) mask(12, 4), mask(20, 4), mask(36, 4), mask(44, 20);
    }
    return out;
}

// The names of the files whose contents differ.
std::string differing(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string out;
    for (const auto& [n, v] : a)
        if (!b.count(n) || b.at(n) != v) out += n + " ";
    for (const auto& [n, v] : b)
        if (!a.count(n)) out += n + " ";
    return out;
}

void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    // With the files' times, as a backup's copy keeps them.
    for (const auto& e : fs::directory_iterator(from)) {
        fs::copy_file(e.path(), to / e.path().filename());
        fs::last_write_time(to / e.path().filename(), fs::last_write_time(e.path()));
    }
}

// A file made unwritable for this process: immutable for root (whom a mode does not stop),
// read-only for anyone else. ok() false where neither can be done here.
class Unwritable {
  public:
    explicit Unwritable(fs::path p) : p_(std::move(p)) {
        if (::geteuid() != 0) {
            fs::permissions(p_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            ok_ = true;
            return;
        }
        ok_ = immutable(true);
        root_ = ok_;
    }
    ~Unwritable() { release(); }
    bool ok() const { return ok_; }
    void release() {
        if (!ok_) return;
        if (root_)
            immutable(false);
        else
            fs::permissions(p_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read);
        ok_ = false;
    }

  private:
    bool immutable(bool on) {
        const int fd = ::open(p_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
    fs::path p_;
    bool ok_ = false, root_ = false;
};

// A folder in memory where the host has one (its flushes cost nothing), for tests that run a
// save many times; removed by the process that made it.
class QuickFolder {
  public:
    explicit QuickFolder(const std::string& name) : owner_(::getpid()) {
        std::error_code ec;
        const fs::path shm = "/dev/shm";
        dir_ = (fs::is_directory(shm, ec) ? shm : fs::temp_directory_path()) /
               (name + "_" + std::to_string(owner_));
        fs::remove_all(dir_, ec);
        fs::create_directories(dir_);
    }
    ~QuickFolder() {
        std::error_code ec;
        if (::getpid() == owner_) fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }
    std::string slash() const { return dir_.string() + "/"; }

  private:
    pid_t owner_;
    fs::path dir_;
};

class JournalCut : public ::testing::Test {
  protected:
    void SetUp() override { make(dir()); }

    // A folder the programs save into: a table of 30 records with its index, a fixed-record
    // file, the lock file.
    static void make(const std::string& folder) {
        Engine e;
        ASSERT_EQ(e.createTable(folder + "stock", kFields), 0);
        Table* t = e.open(folder + "stock");
        for (int i = 1; i <= 30; ++i) put(t, recordOf(i, "N" + std::to_string(i * 37 % 100))), t->append();
        ASSERT_NE(t->createIndex(folder + "stock", kTags), nullptr) << e.errorText();
        os::File f(folder + "count.dat", os::File::Mode::Create);
        f.writeAt(0, "AAAAAAAAAABBBBBBBBBBCCCCCCCCCC", 30);
        os::File lock(folder + kLockName, os::File::Mode::Create);
    }
    std::string dir() const { return folder_.dir().string() + "/"; }
    std::string at(const std::string& n) const { return dir() + n; }
    static void put(Table* t, const std::string& r) { std::memcpy(t->buffer(), r.data(), r.size()); }

    // The save: appends that split leaves, rewrites that move keys, a fixed-record file
    // overwritten and grown. False when a call failed.
    static bool save(Table* t, const std::string& folder, int appends, const std::string& tag) {
        const int from = static_cast<int>(t->recCount()) + 1;
        for (int i = from; i < from + appends; ++i) {
            put(t, recordOf(i, tag + std::to_string(i)));
            if (t->append() != 0) return false;
        }
        for (int i = 1; i <= 5; ++i) {
            put(t, recordOf(i, tag + "M" + std::to_string(i)));
            if (t->write(i) != 0) return false;
        }
        os::File f(folder + "count.dat", os::File::Mode::ReadWrite);
        f.writeAt(10, tag.substr(0, 1) == "A" ? "XXXXXXXXXX" : "YYYYYYYYYY", 10);
        f.writeAt(40, "EEEEEEEEEE", 10);
        return true;
    }
    // Saves of the other kinds the programs make: the table zapped and filled again, deleted
    // records packed away, appends alone, a fixed-record file only grown at its end.
    enum class Kind { Mixed, ZapAndFill, Pack, AppendOnly, GrowFile };
    static bool saveOf(Kind k, Table* t, const std::string& folder, const std::string& tag) {
        auto append = [&](int from, int n) {
            for (int i = from; i < from + n; ++i) {
                put(t, recordOf(i, tag + std::to_string(i)));
                if (t->append() != 0) return false;
            }
            return true;
        };
        switch (k) {
            case Kind::Mixed:
                return save(t, folder, 40, tag);
            case Kind::ZapAndFill:
                return t->zap() == 0 && append(1, 12);
            case Kind::Pack:
                for (int i = 2; i <= 20; i += 3) {
                    std::string r = recordOf(i, "GONE");
                    r[0] = '*';
                    put(t, r);
                    if (t->write(i) != 0) return false;
                }
                return t->pack() == 0;
            case Kind::AppendOnly:
                return append(static_cast<int>(t->recCount()) + 1, 5);
            case Kind::GrowFile: {
                os::File f(folder + "count.dat", os::File::Mode::ReadWrite);
                const std::string line = tag + " LINE OF THE SAVE";
                f.writeAt(f.size(), line.data(), line.size());
                return true;
            }
        }
        return false;
    }
    // A process that runs a save of that kind under a journal and dies after its changes
    // were written.
    static void diedWith(const std::string& folder, Kind k) {
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            Engine e;
            Table* t = e.open(folder + "stock");
            SaveJournal j;
            j.begin(folder);
            const bool saved = t && saveOf(k, t, folder, "A");
            writeHeldChanges();
            ::_exit(saved ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(journalIn(folder));
    }
    static void committed(const std::string& folder, int appends, const std::string& tag) {
        Engine e;
        Table* t = e.open(folder + "stock");
        ASSERT_NE(t, nullptr) << e.errorText();
        SaveJournal j;
        j.begin(folder);
        ASSERT_TRUE(save(t, folder, appends, tag)) << e.errorText();
        ASSERT_EQ(j.commit().code, 0);
    }
    // A process that runs the save under a journal and dies after its changes were written,
    // or (killAt > 0) at that write of the table in their write-out.
    static inline int writesLeft = 0;
    static void diedInSave(const std::string& folder, int appends = 40, int killAt = 0) {
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            Engine e;
            Table* t = e.open(folder + "stock");
            SaveJournal j;
            j.begin(folder);
            const bool saved = t && save(t, folder, appends, "A");
            writesLeft = killAt;
            if (killAt > 0)
                os::File::setChangeHook([](const std::string& path) {
                    if (path.ends_with("stock.dbf") && --writesLeft == 0) ::_exit(0);
                });
            writeHeldChanges();
            ::_exit(saved && killAt == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(journalIn(folder));
    }
    void fresh() {
        fs::remove_all(folder_.dir());
        fs::create_directories(folder_.dir());
        make(dir());
    }

    os::testing::TempFolder folder_{"xbjcut"};
};

// Power cuts at every write and flush of a save (of the journal only, for a save of many
// batches), each leaving the pages written since each file's last flush on disk in several
// ways: the next playback never refuses the journal, and leaves the save whole or absent; a
// save told saved stands.
TEST_F(JournalCut, APowerCutInsideTheJournalsWriteAndFlushLeavesEverySaveWholeOrAbsent) {
    QuickFolder model{"xbjcut-model"}, work{"xbjcut-work"};
    const std::string modelDir = model.slash(), workDir = work.slash();
    struct Run {
        const char* what;
        bool idle;          // the folder has the idle journal (and its id) of an earlier save
        std::size_t bound;  // batch bound (0: the usual)
        const char* only;   // count only this file's writes and flushes (and the folder's)
        unsigned from, seeds;  // the ways of the pages tried (PowerCut.h)
        int stride;            // every stride-th write or flush cut
        Kind kind = Kind::Mixed;
    };
    const Run runs[] = {
        {"the first save of a folder", false, 0, kJournalName, 0, 4, 1},
        {"a save beside the idle journal", true, 0, kJournalName, 0, 8, 1},
        {"a save of many batches", true, 128 * 1024, kJournalName, 0, 4, 1},
        {"at every few writes of any file", true, 0, "", 3, 2, 5},
        {"a save that zaps and fills the table again", true, 0, "", 1, 3, 1, Kind::ZapAndFill},
        {"a save that packs", true, 0, "", 1, 3, 1, Kind::Pack},
        {"a save that only appends", true, 0, "", 1, 3, 1, Kind::AppendOnly},
        {"a save that only grows a fixed-record file", true, 0, "", 1, 3, 1, Kind::GrowFile},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.what);
        fs::remove_all(model.dir());
        fs::create_directories(model.dir());
        make(modelDir);
        if (r.idle) committed(modelDir, 3, "B");
        // The save once without a cut: its writes and flushes counted, the folder after it.
        copyFolder(model.dir(), work.dir());
        // An index the save rewrites whole is put back marked for its rebuild: the tables and
        // other files are compared, the index read through the engine.
        const bool rebuilds = r.kind == Kind::ZapAndFill || r.kind == Kind::Pack;
        auto compared = [&](const fs::path& f) {
            auto out = files(f);
            if (rebuilds) out.erase("stock.vdx");
            return out;
        };
        const auto before = compared(work.dir());
        int events = 0;
        {
            Engine e;
            Table* t = e.open(workDir + "stock");
            ASSERT_NE(t, nullptr);
            setBatchBound(r.bound ? r.bound : std::size_t(32) << 20);
            cut::arm(work.dir(), -1, 0, r.only);
            SaveJournal j;
            j.begin(workDir);
            ASSERT_TRUE(saveOf(r.kind, t, workDir, "A"));
            ASSERT_EQ(j.commit().code, 0);
            events = cut::events();
            cut::disarm();
        }
        const auto after = compared(work.dir());
        ASSERT_NE(before, after);
        ASSERT_GT(events, 4);
        int undone = 0, stood = 0;
        std::vector<int> points;
        for (int p = 0; p < events; p += r.stride) points.push_back(p);
        points.push_back(events);  // none: the save is told saved, then the cut
        for (int point : points)
            for (unsigned seed = r.from; seed < r.from + r.seeds; ++seed) {
                SCOPED_TRACE("cut at " + std::to_string(point) + " of " + std::to_string(events) + ", way " +
                             std::to_string(seed));
                copyFolder(model.dir(), work.dir());
                std::fflush(nullptr);
                pid_t child = ::fork();
                if (child == 0) {
                    cut::arm(work.dir(), point, seed, r.only);
                    Engine e;
                    Table* t = e.open(workDir + "stock");
                    SaveJournal j;
                    j.begin(workDir);
                    if (!t || !saveOf(r.kind, t, workDir, "A") || j.commit().code != 0) ::_exit(1);
                    cut::cutNow();  // told saved: then the cut
                }
                int status = 0;
                ::waitpid(child, &status, 0);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == cut::kCut);
                const PlayBack pb = playBack(workDir);
                EXPECT_FALSE(pb.refused) << pb.text;
                EXPECT_EQ(pb.code, 0) << pb.text;
                EXPECT_FALSE(journalIn(workDir));
                const auto now = compared(work.dir());
                EXPECT_TRUE(now == before || now == after) << "changed: " << differing(now, before);
                if (rebuilds) {
                    Engine e;
                    Table* t = e.open(workDir + "stock");
                    ASSERT_NE(t, nullptr) << e.errorText();
                    t->select(t->tag("ID"));  // record 3 is there before and after each save
                    EXPECT_EQ(t->seek("000003"), kOk) << e.errorText();
                }
                if (point == events) {
                    EXPECT_EQ(differing(now, after), "") << "told saved";
                }
                undone += now == before;
                stood += now == after;
            }
        // Both ends were met.
        EXPECT_GT(undone, 0);
        EXPECT_GT(stood, 0);
    }
    setBatchBound(std::size_t(32) << 20);
}

// A playback killed, or cut by power, at each of its writes and flushes leaves the journal,
// which the next playback takes (never refused: the counters the cut one wrote are its own)
// and plays back whole.
TEST_F(JournalCut, APlaybackCutShortIsPlayedAgainWhole) {
    QuickFolder model{"xbjcut-model"}, work{"xbjcut-work"};
    make(model.slash());
    const auto before = files(model.dir());
    diedInSave(model.slash());
    int events = 0;
    copyFolder(model.dir(), work.dir());
    cut::arm(work.dir(), -1, 0);
    ASSERT_TRUE(playBack(work.slash()).undone);
    events = cut::events();
    cut::disarm();
    ASSERT_GT(events, 4);
    for (int point = 0; point < events; ++point)
        for (unsigned seed : {1u, 3u, 4u}) {  // 1: every write on disk, as a kill leaves them
            SCOPED_TRACE("cut at " + std::to_string(point) + ", way " + std::to_string(seed));
            copyFolder(model.dir(), work.dir());
            std::fflush(nullptr);
            pid_t child = ::fork();
            if (child == 0) {
                cut::arm(work.dir(), point, seed);
                playBack(work.slash());
                ::_exit(1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == cut::kCut);
            const PlayBack pb = playBack(work.slash());
            EXPECT_FALSE(pb.refused) << pb.text;
            EXPECT_EQ(pb.code, 0) << pb.text;
            EXPECT_FALSE(journalIn(work.slash()));
            EXPECT_EQ(differing(files(work.dir()), before), "");
        }
}

// A playback that cannot open one of the files it must put back for writing (a table, its
// index, a fixed-record file) writes none of them and keeps the journal; the text names the
// file, and an open of a table refuses with it. Once the file can be written, the journal is
// played back whole.
TEST_F(JournalCut, APlaybackThatCannotWriteOneOfItsFilesWritesNone) {
    for (const char* name : {"stock.dbf", "stock.vdx", "count.dat"}) {
        SCOPED_TRACE(name);
        fresh();
        const auto before = files(folder_.dir());
        diedInSave(dir());
        const auto left = raw(folder_.dir());
        Unwritable lock(at(name));
        if (!lock.ok()) GTEST_SKIP() << "no file can be made unwritable here";
        const PlayBack pb = playBack(dir());
        EXPECT_TRUE(pb.refused);
        EXPECT_EQ(pb.code, eData);
        EXPECT_EQ(pb.text.rfind("The save journal " + at(kJournalName) + " cannot be played back: " + at(name) +
                                    " cannot be written (",
                                0),
                  0u)
            << pb.text;
        EXPECT_NE(pb.text.find("Nothing has been changed."), std::string::npos) << pb.text;
        EXPECT_EQ(raw(folder_.dir()), left);
        {
            Engine e;
            EXPECT_EQ(e.open(at("stock")), nullptr);
            EXPECT_NE(e.errorText().find(at(name) + " cannot be written"), std::string::npos) << e.errorText();
        }
        EXPECT_EQ(raw(folder_.dir()), left);
        lock.release();
        const PlayBack back = playBack(dir());
        EXPECT_EQ(back.code, 0) << back.text;
        EXPECT_TRUE(back.undone);
        EXPECT_EQ(files(folder_.dir()), before);
    }
}

// A dead save that made a table and its index (and changed the folder's others): a playback
// by another user, to whom the made files are read-only while the folder and the files it
// puts back are writable, plays the save back and removes them; with the folder itself
// read-only to that user it is refused naming the folder, nothing written.
TEST_F(JournalCut, AFileTheDeadSaveMadeNeedsOnlyItsFolderWritable) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        bool folderWritable;
    };
    for (const Case c : {Case{"the folder writable", true}, Case{"the folder read-only", false}}) {
        SCOPED_TRACE(c.what);
        fresh();
        const auto before = files(folder_.dir());
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            Engine e;
            Table* t = e.open(at("stock"));
            SaveJournal j;
            j.begin(dir());
            bool ok = t && save(t, dir(), 10, "A") && e.createTable(at("fresh"), kFields) == 0;
            Table* f = ok ? e.open(at("fresh")) : nullptr;
            ok = f && f->createIndex(at("fresh"), kTags);
            if (ok) put(f, recordOf(1, "NEW")), ok = f->append() == 0;
            writeHeldChanges();
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(journalIn(dir()));
        // The maker's files read-only to the next user; the others writable by anyone.
        const auto rw = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
        const auto ro = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
        for (const auto& e : fs::directory_iterator(folder_.dir())) fs::permissions(e.path(), rw);
        for (const char* n : {"fresh.dbf", "fresh.vdx"}) fs::permissions(at(n), ro);
        const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                              fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
        fs::permissions(folder_.dir(), c.folderWritable ? fs::perms::all : readOnly);
        const auto left = raw(folder_.dir());
        // The playback: as another user (root cannot be refused a write).
        std::fflush(nullptr);
        child = ::fork();
        if (child == 0) {
            if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            const PlayBack pb = playBack(dir());
            if (c.folderWritable) ::_exit(pb.code == 0 && pb.undone ? 0 : 1);
            const bool named = pb.text.find(" cannot be played back: " + dir() +
                                            " cannot be written (") != std::string::npos;
            ::_exit(pb.refused && named ? 0 : 2);
        }
        ::waitpid(child, &status, 0);
        fs::permissions(folder_.dir(), fs::perms::owner_all);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        if (c.folderWritable) {
            EXPECT_FALSE(journalIn(dir()));
            for (const char* n : {"fresh.dbf", "fresh.vdx"}) EXPECT_FALSE(fs::exists(at(n))) << n;
            EXPECT_EQ(differing(files(folder_.dir()), before), "");
        } else {
            EXPECT_EQ(raw(folder_.dir()), left);
        }
    }
}

// Two copies of one folder (one folder id): a dead save's journal from one, carried into the
// other after a save was committed there, is refused and changes nothing, whether the copy's
// save moved the table's counter past the dead save's or left it inside the counters the dead
// save noted, and whether the dead save died after its write-out or half way through it; in
// its own folder it is played back.
TEST_F(JournalCut, ADeadSavesJournalCarriedIntoACopyThatSavedSinceIsRefused) {
    os::testing::TempFolder copy{"xbjcut-copy"};
    const std::string copyDir = copy.dir().string() + "/";
    struct Case {
        const char* what;
        int copyAppends, deadAppends, killAt;
    };
    const Case cases[] = {
        {"the copy saved more", 120, 40, 0},
        {"the copy saved less: its counter among the dead save's", 10, 120, 0},
        {"the dead save killed half way through its write-out", 10, 120, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        committed(dir(), 1, "B");  // the folder's id made
        copyFolder(folder_.dir(), copy.dir());
        const auto before = files(folder_.dir());
        committed(copyDir, c.copyAppends, "C");
        diedInSave(dir(), c.deadAppends, c.killAt);
        fs::copy_file(at(kJournalName), copyDir + kJournalName,
                      fs::copy_options::overwrite_existing);
        const auto copyLeft = raw(copy.dir());
        const PlayBack pb = playBack(copyDir);
        EXPECT_TRUE(pb.refused);
        EXPECT_EQ(
            pb.text,
            "The save journal " + copyDir + kJournalName +
                " does not match the files of this data folder (copied from another folder, or "
                "files put back from a copy), so it cannot be played back.  Nothing has been "
                "changed.  Restore the whole data folder, this journal with it, from a backup taken "
                "while no program was saving (with every program closed).");
        EXPECT_EQ(raw(copy.dir()), copyLeft);
        {
            Engine e;  // nor does an open of a table of the copy play it
            EXPECT_EQ(e.open(copyDir + "stock"), nullptr);
        }
        EXPECT_EQ(raw(copy.dir()), copyLeft);
        const PlayBack own = playBack(dir());
        EXPECT_EQ(own.code, 0) << own.text;
        EXPECT_TRUE(own.undone);
        EXPECT_EQ(files(folder_.dir()), before);
    }
}

// A dead save that zapped, packed or only appended to the table, or only grew a fixed-record
// file, its journal carried into a copy of the folder whose own save (of the same kind, and a
// record rewritten) was committed since: refused, the copy byte for byte as it was; in its own
// folder played back.
TEST_F(JournalCut, ADeadZapPackOrAppendIsRefusedOverACopysOwnSave) {
    os::testing::TempFolder copy{"xbjcut-copy"};
    const std::string copyDir = copy.dir().string() + "/";
    for (const Kind k : {Kind::ZapAndFill, Kind::Pack, Kind::AppendOnly, Kind::GrowFile}) {
        SCOPED_TRACE(static_cast<int>(k));
        fresh();
        committed(dir(), 1, "B");  // the folder's id made
        copyFolder(folder_.dir(), copy.dir());
        const auto before = files(folder_.dir());
        {
            Engine e;
            Table* t = e.open(copyDir + "stock");
            ASSERT_NE(t, nullptr);
            SaveJournal j;
            j.begin(copyDir);
            ASSERT_TRUE(saveOf(k, t, copyDir, "C"));
            put(t, recordOf(1, "THE COPY'S OWN"));
            ASSERT_EQ(t->write(1), 0);
            ASSERT_EQ(j.commit().code, 0);
        }
        diedWith(dir(), k);
        fs::copy_file(at(kJournalName), copyDir + kJournalName, fs::copy_options::overwrite_existing);
        const auto copyLeft = raw(copy.dir());
        const PlayBack pb = playBack(copyDir);
        EXPECT_TRUE(pb.refused);
        EXPECT_NE(pb.text.find(" does not match the files of this data folder"), std::string::npos) << pb.text;
        EXPECT_EQ(differing(raw(copy.dir()), copyLeft), "");
        const PlayBack own = playBack(dir());
        EXPECT_EQ(own.code, 0) << own.text;
        EXPECT_TRUE(own.undone);
        auto tables = files(folder_.dir());
        auto was = before;
        tables.erase("stock.vdx"), was.erase("stock.vdx");  // rewritten whole by a zap or pack
        EXPECT_EQ(differing(tables, was), "");
    }
}

// A dead save's journal over its own files put back as new files of the same bytes (every
// file copied again in place, as "rsync -a -I" or a restore does: new inode numbers in the
// folder the save saw): played back, the files the save made removed.
TEST_F(JournalCut, AJournalOverItsOwnFilesPutBackAsNewFilesIsPlayedBack) {
    committed(dir(), 1, "B");
    const auto before = files(folder_.dir());
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        Engine e;
        Table* t = e.open(at("stock"));
        SaveJournal j;
        j.begin(dir());
        bool ok = t && save(t, dir(), 20, "A") && e.createTable(at("fresh"), kFields) == 0;
        Table* f = ok ? e.open(at("fresh")) : nullptr;
        if (f) put(f, recordOf(1, "NEW")), ok = f->append() == 0;
        writeHeldChanges();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const fs::path saved = folder_.dir().string() + "-saved";
    copyFolder(folder_.dir(), saved);
    for (const auto& e : fs::directory_iterator(saved)) {
        const fs::path to = folder_.dir() / e.path().filename();
        fs::copy_file(e.path(), to.string() + ".new");
        fs::rename(to.string() + ".new", to);
    }
    fs::remove_all(saved);
    const PlayBack pb = playBack(dir());
    EXPECT_EQ(pb.code, 0) << pb.text;
    EXPECT_TRUE(pb.undone);
    EXPECT_FALSE(fs::exists(at("fresh.dbf")));
    EXPECT_EQ(differing(files(folder_.dir()), before), "");
}

// A folder of restricted deletion (mode 1777, the sticky bit), the files of one user, the
// playback by another: a file the dead save made that this user may not remove is named and
// nothing is written; with no such file the save is played back and the journal, which this
// user may write but not remove, is left as the idle journal. Needs root to make the files of
// two users (done as uids 65533 and 65534 in forked children).
TEST_F(JournalCut, ASaveInAFolderOfRestrictedDeletionIsPlayedOnlyWhereItsFilesCanBeRemoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "two users' files need root to make";
    struct Case {
        const char* what;
        bool makes;  // the dead save made a table (to be removed)
    };
    for (const Case c : {Case{"a made file of the other user", true}, Case{"no file made", false}}) {
        SCOPED_TRACE(c.what);
        fresh();
        committed(dir(), 1, "B");
        const auto before = files(folder_.dir());
        // The folder shared by all, deletion restricted; the dead save run as uid 65534.
        fs::permissions(folder_.dir(), fs::perms::all | fs::perms::sticky_bit);
        for (const auto& e : fs::directory_iterator(folder_.dir()))
            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            ::umask(0);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
            Engine e;
            Table* t = e.open(at("stock"));
            SaveJournal j;
            j.begin(dir());
            bool ok = t && save(t, dir(), 10, "A");
            if (ok && c.makes) ok = e.createTable(at("fresh"), kFields) == 0;
            writeHeldChanges();
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(journalIn(dir()));
        const auto left = raw(folder_.dir());
        child = ::fork();
        if (child == 0) {
            if (::setgid(65533) != 0 || ::setuid(65533) != 0) ::_exit(3);
            const PlayBack pb = playBack(dir());
            if (c.makes)
                ::_exit(pb.refused && pb.text.find(" cannot be played back: " + at("fresh.dbf") +
                                                   " cannot be removed (") != std::string::npos
                            ? 0
                            : 2);
            ::_exit(pb.code == 0 && pb.undone ? 0 : 4);
        }
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        if (c.makes) {
            EXPECT_EQ(raw(folder_.dir()), left);
        } else {
            EXPECT_FALSE(journalIn(dir()));
            EXPECT_EQ(fs::file_size(at(kJournalName)), kIdleJournalSize);
            EXPECT_EQ(differing(files(folder_.dir()), before), "");
        }
        fs::permissions(folder_.dir(), fs::perms::owner_all);
    }
}

// The folder's id under its name as a pipe, a folder, a file of another size: a save's first
// change fails naming it, and a playback refuses naming it; neither waits, nothing changes.
TEST_F(JournalCut, AFolderIdThatIsNotAFileOf16BytesIsRefusedByName) {
    const std::string idPath = at(kFolderIdName);
    const std::string refusal = idPath + " is not the data folder's id (a file of 16 bytes)";
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(idPath.c_str(), 0644), 0); }},
        {"a folder", [&] { fs::create_directory(idPath); }},
        {"a file of 17 bytes", [&] { std::ofstream(idPath) << std::string(17, 'i'); }},
        {"a large sparse file",
         [&] {
             std::ofstream(idPath) << "x";
             fs::resize_file(idPath, std::uintmax_t(1) << 32);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A save.
        fresh();
        c.plant();
        const auto before = files(folder_.dir());
        {
            Engine e;
            Table* t = e.open(at("stock"));
            ASSERT_NE(t, nullptr);
            SaveJournal j;
            j.begin(dir());
            put(t, recordOf(1, "CHANGED"));
            EXPECT_NE(t->write(1), 0);
            EXPECT_NE(e.errorText().find(refusal), std::string::npos) << e.errorText();
            j.rollback();
        }
        EXPECT_EQ(files(folder_.dir()), before);
        // A playback.
        fresh();
        diedInSave(dir());
        fs::remove(idPath);
        c.plant();
        const auto left = raw(folder_.dir());
        const PlayBack pb = playBack(dir());
        EXPECT_TRUE(pb.refused);
        EXPECT_NE(pb.text.find(refusal), std::string::npos) << pb.text;
        EXPECT_EQ(raw(folder_.dir()), left);
        fs::remove_all(idPath);
    }
}

}  // namespace
