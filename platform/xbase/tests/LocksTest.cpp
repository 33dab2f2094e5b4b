// Changes outside a save beside another process's save: a change call of a process that runs
// no save waits while a save of another process runs in the folder, so that it never lands
// under that save's journal; when the save dies its playback comes first and the change stands
// after it, and when it commits the change lands after it.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>

#include "platform/os/File.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Engine.h"
#include "platform/xbase/Journal.h"
#include "platform/xbase/SaveBatch.h"

using namespace xb;

namespace {

const std::vector<Field> kFields = {{"ID", 'C', 6}, {"NAME", 'C', 20}};
const std::vector<TagDef> kTags = {{"ID", "ID", ""}, {"NAME", "NAME+ID", ".NOT.DELETED()"}};
constexpr int kWidth = 27;

std::string recordOf(int id, const std::string& name) {
    char b[8];
    std::snprintf(b, sizeof b, "%06d", id % 1000000);
    std::string r = std::string(" ") + b + name;
    r.resize(kWidth, ' ');
    return r;
}

void put(Table* t, const std::string& r) {
    std::memcpy(t->buffer(), r.data(), r.size());
}

// A folder the programs save into: a table of 30 records with its index, and the lock file.
struct Folder {
    explicit Folder(const std::string& prefix) : temp(prefix) {
        Engine e;
        EXPECT_EQ(e.createTable(at("stock"), kFields), 0);
        Table* t = e.open(at("stock"));
        for (int i = 1; i <= 30; ++i) put(t, recordOf(i, "N" + std::to_string(i))), t->append();
        EXPECT_NE(t->createIndex(at("stock"), kTags), nullptr) << e.errorText();
        os::File lock(at(kLockName), os::File::Mode::Create);
    }
    std::string at(const std::string& n) const { return (temp.dir() / n).string(); }
    std::string dir() const { return temp.dir().string() + "/"; }
    os::testing::TempFolder temp;
};

// A save of another process changes record 1 and appends record 31, its batch held back or
// written out, while this process (its table open before the save) rewrites record 2; the save
// then dies or commits. Or the save has changed nothing yet when the rewrite is asked (it has
// only begun: its mark on the journal is all there is to see), and changes the records once it
// is told to end.
TEST(ChangeOutsideASave, WaitsForAnotherProcessesSaveAndStandsWhetherItDiesOrCommits) {
    struct Case {
        bool writtenOut, dies, changedFirst = true;
    };
    int n = 0;
    for (const Case c :
         {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false},
          Case{true, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(std::string(c.changedFirst ? "" : "nothing changed yet, then ") +
                     (c.writtenOut ? "batch written out" : "batch held") +
                     (c.dies ? ", the save dies" : ", the save commits"));
        const Folder f("xblocks" + std::to_string(++n));
        auto at = [&](const std::string& name) { return f.at(name); };
        auto dir = [&] { return f.dir(); };
        Engine w;
        Table* t = w.open(at("stock"));
        ASSERT_NE(t, nullptr);
        int ready[2], end[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(end), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            UpdateFile lock;
            Engine e;
            Table* s = e.open(at("stock"));
            if (!lock.take(dir()) || !s) ::_exit(1);
            SaveJournal j;
            j.begin(dir());
            auto change = [&] {
                put(s, recordOf(1, "SAVED"));
                if (s->write(1) != 0) ::_exit(1);
                put(s, recordOf(31, "NEW"));
                if (s->append() != 0) ::_exit(1);
                if (c.writtenOut) writeHeldChanges();
            };
            if (c.changedFirst) change();
            char k = 'R';
            if (::write(ready[1], &k, 1) != 1) ::_exit(1);
            (void)!::read(end[0], &k, 1);
            if (!c.changedFirst) change();
            if (c.dies) ::_exit(0);
            ::_exit(j.commit().code == 0 ? 0 : 1);
        }
        char k = 0;
        ASSERT_EQ(::read(ready[0], &k, 1), 1);
        std::atomic<bool> done{false};
        int rc = -1;
        std::thread writer([&] {
            put(t, recordOf(2, "OTHER"));
            rc = t->write(2);
            done = true;
        });
        ::usleep(200 * 1000);
        EXPECT_FALSE(done) << "the change was answered while the other program's save ran";
        ASSERT_EQ(::write(end[1], &k, 1), 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        writer.join();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(rc, kOk) << w.errorText();
        for (int fd : {ready[0], ready[1], end[0], end[1]}) ::close(fd);
        w.closeAll();
        {
            // Any journal left is played back by this open: the change answered done stands.
            Engine e;
            Table* v = e.open(at("stock"));
            ASSERT_NE(v, nullptr) << e.errorText();
            EXPECT_FALSE(journalIn(dir()));
            ASSERT_EQ(v->go(2), kOk);
            EXPECT_EQ(std::string(v->buffer(), kWidth), recordOf(2, "OTHER"));
            ASSERT_EQ(v->go(1), kOk);
            EXPECT_EQ(std::string(v->buffer(), kWidth), recordOf(1, c.dies ? "N1" : "SAVED"));
            EXPECT_EQ(v->recCount(), c.dies ? 30 : 31);
            EXPECT_EQ(v->indexes()[0]->check(), kOk) << e.errorText();
            v->select(v->tag("NAME"));
            EXPECT_EQ(v->seek("OTHER"), kOk);
            EXPECT_EQ(v->seek("NEW"), c.dies ? kAfter : kOk);
        }
    }
}

// What a rewrite takes from the call before it (the record its go read, the size its own last
// change left, no save seen running) holds only while nothing moved: between this process's go
// and its rewrite of record 2, another process rewrites record 2 under another name and appends
// record 31, outside a save, in a save that commits, or in a save that dies once its changes are
// written out; or a save begins and dies having changed nothing (its mark on the journal left
// behind). The rewrite takes the old keys from the record as it is now and lands after any
// playback: the index holds each record once under its key, and the other's append is seen
// when it stands.
TEST(ChangeOutsideASave, ARewriteAfterItsGoSeesWhatAnotherProcessDidBetween) {
    enum class Other { Change, SaveCommits, SaveDies, SaveDiesUnchanged };
    int n = 0;
    for (const Other o : {Other::Change, Other::SaveCommits, Other::SaveDies, Other::SaveDiesUnchanged}) {
        const char* names[] = {"a change outside a save", "a save that commits", "a save that dies",
                               "a save that dies having changed nothing"};
        SCOPED_TRACE(names[static_cast<int>(o)]);
        const Folder f("xbgoput" + std::to_string(++n));
        Engine w;
        Table* t = w.open(f.at("stock"));
        ASSERT_NE(t, nullptr);
        // A change of this handle first, so that the size it left is the one it knows.
        put(t, recordOf(3, "OWN"));
        ASSERT_EQ(t->write(3), kOk) << w.errorText();
        ASSERT_EQ(t->go(2), kOk);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            Engine e;
            Table* s = e.open(f.at("stock"));
            if (!s) ::_exit(1);
            UpdateFile lock;
            SaveJournal j;
            if (o != Other::Change) {
                if (!lock.take(f.dir())) ::_exit(1);
                j.begin(f.dir());
            }
            if (o == Other::SaveDiesUnchanged) ::_exit(journalIn(f.dir()) ? 0 : 1);
            put(s, recordOf(2, "THEIRS"));
            if (s->write(2) != 0) ::_exit(1);
            put(s, recordOf(31, "NEW"));
            if (s->append() != 0) ::_exit(1);
            if (o == Other::SaveDies) {
                writeHeldChanges();
                ::_exit(0);
            }
            if (o == Other::SaveCommits && j.commit().code != 0) ::_exit(1);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const bool stands = o == Other::Change || o == Other::SaveCommits;
        put(t, recordOf(2, "MINE"));
        ASSERT_EQ(t->write(2), kOk) << w.errorText();
        EXPECT_EQ(w.errorText(), "");
        EXPECT_FALSE(journalIn(f.dir()));
        EXPECT_EQ(t->recCount(), stands ? 31 : 30);
        if (stands) {
            ASSERT_EQ(t->go(31), kOk) << w.errorText();
            EXPECT_EQ(std::string(t->buffer(), kWidth), recordOf(31, "NEW"));
        }
        EXPECT_EQ(t->indexes()[0]->check(), kOk) << w.errorText();
        t->select(t->tag("NAME"));
        ASSERT_EQ(t->seek("MINE"), kOk);
        EXPECT_EQ(t->recNo(), 2);
        EXPECT_NE(t->seek("THEIRS"), kOk) << "record 2 is still under the key it had before";
        EXPECT_EQ(t->seek("NEW"), stands ? kOk : kAfter);
        // The name the go read, under record 2's full key (a name padded, then the id).
        std::string was = "N2";
        was.resize(20, ' ');
        EXPECT_NE(t->seek(was + "000002"), kOk);
        w.closeAll();
        // Another program sees the same, every entry against its record.
        Engine v;
        Table* u = v.open(f.at("stock"));
        ASSERT_NE(u, nullptr) << v.errorText();
        u->select(u->tag("NAME"));
        int entries = 0;
        for (int rc = u->top(); rc == kOk; rc = u->skip(1)) ++entries;
        EXPECT_EQ(entries, stands ? 31 : 30);
    }
}

// The wait of such a change is told through the engine's wait hook, in either wait (another
// program's batch holding changes of the table back, or its update lock alone once the batch is
// written out): a call after each look that found the save running, counting from 1, and a last
// call with 0 once the save has ended. The hook makes the pauses; a change that meets no save
// calls it not at all.
TEST(ChangeOutsideASave, TellsItsWaitThroughTheWaitHookUntilTheSaveEnds) {
    int n = 0;
    for (const bool writtenOut : {false, true}) {
        SCOPED_TRACE(writtenOut ? "batch written out" : "batch held");
        const Folder f("xbwait" + std::to_string(++n));
        auto at = [&](const std::string& name) { return f.at(name); };
        auto dir = [&] { return f.dir(); };
        Engine w;
        int ready[2], end[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(end), 0);
        std::vector<int> looks;
        bool ended = false;
        w.setWaitHook([&](int k) {
            looks.push_back(k);
            // The save ends once the wait has been told a few times.
            if (k == 4 && !ended) {
                ended = true;
                char e = 'E';
                EXPECT_EQ(::write(end[1], &e, 1), 1);
            }
            if (k > 0) ::usleep(20 * 1000);
        });
        Table* t = w.open(at("stock"));
        ASSERT_NE(t, nullptr);
        put(t, recordOf(3, "ALONE"));
        ASSERT_EQ(t->write(3), kOk) << w.errorText();
        EXPECT_TRUE(looks.empty()) << "told of a wait with no save running";
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            UpdateFile lock;
            Engine e;
            Table* s = e.open(at("stock"));
            if (!lock.take(dir()) || !s) ::_exit(1);
            SaveJournal j;
            j.begin(dir());
            put(s, recordOf(1, "SAVED"));
            if (s->write(1) != 0) ::_exit(1);
            if (writtenOut) writeHeldChanges();
            char k = 'R';
            if (::write(ready[1], &k, 1) != 1) ::_exit(1);
            // Ended by the wait hook, or after half a minute should it never be called.
            pollfd p{end[0], POLLIN, 0};
            ::poll(&p, 1, 30000);
            ::_exit(j.commit().code == 0 ? 0 : 1);
        }
        char k = 0;
        ASSERT_EQ(::read(ready[0], &k, 1), 1);
        put(t, recordOf(2, "OTHER"));
        EXPECT_EQ(t->write(2), kOk) << w.errorText();
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        for (int fd : {ready[0], ready[1], end[0], end[1]}) ::close(fd);
        EXPECT_TRUE(ended) << "the change did not wait for the save";
        ASSERT_GE(looks.size(), 5u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(looks[static_cast<std::size_t>(i)], i + 1);
        EXPECT_EQ(looks.back(), 0);
        // Each wait (the batch's, then maybe the update lock's) counts its looks from 1 and ends
        // with 0.
        for (std::size_t i = 1; i < looks.size(); ++i) {
            if (looks[i] != 0) {
                EXPECT_TRUE(looks[i] == looks[i - 1] + 1 || (looks[i] == 1 && looks[i - 1] == 0));
            }
        }
        ASSERT_EQ(t->go(1), kOk);
        EXPECT_EQ(std::string(t->buffer(), kWidth), recordOf(1, "SAVED"));
        ASSERT_EQ(t->go(2), kOk);
        EXPECT_EQ(std::string(t->buffer(), kWidth), recordOf(2, "OTHER"));
        w.closeAll();
    }
}

// Another program holding the update lock, as its save does, from the start until letGo() (or
// half a minute, should nothing let it go). Forked once the caller's tables are open.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(const std::string& dir) {
        EXPECT_EQ(::pipe(ready_), 0);
        EXPECT_EQ(::pipe(end_), 0);
        std::fflush(nullptr);
        child_ = ::fork();
        if (child_ == 0) {
            UpdateFile lock;
            if (!lock.take(dir)) ::_exit(1);
            char k = 'R';
            if (::write(ready_[1], &k, 1) != 1) ::_exit(1);
            pollfd p{end_[0], POLLIN, 0};
            ::poll(&p, 1, 30000);
            ::_exit(0);
        }
        char k = 0;
        EXPECT_EQ(::read(ready_[0], &k, 1), 1);
    }
    ~LockHeldElsewhere() {
        if (child_ > 0) {
            EXPECT_TRUE(ended());
        }
        for (int fd : {ready_[0], ready_[1], end_[0], end_[1]}) ::close(fd);
    }
    void letGo() {
        if (let_) return;
        let_ = true;
        char e = 'E';
        EXPECT_EQ(::write(end_[1], &e, 1), 1);
    }
    // Lets go and waits for the other program: whether it ended as it should.
    bool ended() {
        letGo();
        int status = 0;
        const pid_t child = std::exchange(child_, -1);
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

private:
    int ready_[2] = {-1, -1}, end_[2] = {-1, -1};
    pid_t child_ = -1;
    bool let_ = false;
};

// A read that must mend an index (another tool rewrote a code and moved the change counter)
// while another program's save holds the update lock: the mend's wait for the lock is told
// through the wait hook like every other wait, counting its looks and ending with 0; once the
// save ends the index is rebuilt, the seek answers kOk and the engine keeps no error text.
TEST(MendBehindASave, TellsItsWaitAndLeavesNoErrorOnceMended) {
    const Folder f("xbmendwait");
    {
        std::fstream t(f.at("stock.dbf"), std::ios::in | std::ios::out | std::ios::binary);
        unsigned char h[20];
        t.read(reinterpret_cast<char*>(h), 20);
        const int hdrLen = h[8] | h[9] << 8;
        t.seekp(hdrLen + 4 * kWidth + 1);
        t << "555555";
        ++h[16];
        t.seekp(16);
        t.write(reinterpret_cast<const char*>(h + 16), 4);
    }
    Engine w;
    std::optional<LockHeldElsewhere> save;
    std::vector<int> looks;
    w.setWaitHook([&](int k) {
        looks.push_back(k);
        if (k == 3) save->letGo();
        if (k > 0) ::usleep(20 * 1000);
    });
    Table* t = w.open(f.at("stock"));
    ASSERT_NE(t, nullptr);
    save.emplace(f.dir());
    t->select(t->tag("ID"));
    EXPECT_EQ(t->seek("555555"), kOk);
    EXPECT_EQ(t->recNo(), 5);
    EXPECT_EQ(w.error(), 0);
    EXPECT_EQ(w.errorText(), "");
    EXPECT_TRUE(save->ended());
    ASSERT_GE(looks.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(looks[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(looks.back(), 0);
    EXPECT_EQ(t->indexes()[0]->check(), kOk) << w.errorText();
}

// The first read of a copied table (put back with its times: every index in doubt) while
// another program's save holds the update lock: the index is proven against its records without
// the update lock, so the read answers at once, waits for no save (the wait hook is never
// called) and leaves the index dated, proven for every program, while the save still runs.
TEST(MendBehindASave, AProofOfACopyWaitsForNoSave) {
    namespace fs = std::filesystem;
    const Folder f("xbproofsave");
    for (const char* name : {"stock.vdx", "stock.dbf"}) {
        const fs::path p = f.at(name), kept = f.at(std::string("copy-") + name);
        fs::rename(p, kept);
        fs::copy_file(kept, p);
        fs::last_write_time(p, fs::last_write_time(kept));
        fs::remove(kept);
    }
    const auto copied = fs::last_write_time(f.at("stock.vdx"));
    Engine w;
    std::optional<LockHeldElsewhere> save;
    std::vector<int> looks;
    w.setWaitHook([&](int k) {
        looks.push_back(k);
        if (k == 3) save->letGo();  // so that a read that waits for the save still ends
        if (k > 0) ::usleep(20 * 1000);
    });
    Table* t = w.open(f.at("stock"));
    ASSERT_NE(t, nullptr);
    save.emplace(f.dir());
    t->select(t->tag("ID"));
    EXPECT_EQ(t->seek(recordOf(7, "").substr(1, 6)), kOk) << w.errorText();
    EXPECT_EQ(t->recNo(), 7);
    EXPECT_TRUE(looks.empty()) << "waited for the save " << looks.size() << " times";
    EXPECT_GT(fs::last_write_time(f.at("stock.vdx")), copied);
    EXPECT_EQ(w.errorText(), "");
    EXPECT_TRUE(save->ended());
}

}  // namespace
