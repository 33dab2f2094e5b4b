// Changes outside a save beside another process's save: a change call of a process that runs
// no save waits while a save of another process runs in the folder, so that it never lands
// under that save's journal; when the save dies its playback comes first and the change stands
// after it, and when it commits the change lands after it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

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
// then dies or commits.
TEST(ChangeOutsideASave, WaitsForAnotherProcessesSaveAndStandsWhetherItDiesOrCommits) {
    struct Case {
        bool writtenOut, dies;
    };
    int n = 0;
    for (const Case c :
         {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.writtenOut ? "batch written out" : "batch held") +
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
            put(s, recordOf(1, "SAVED"));
            if (s->write(1) != 0) ::_exit(1);
            put(s, recordOf(31, "NEW"));
            if (s->append() != 0) ::_exit(1);
            if (c.writtenOut) writeHeldChanges();
            char k = 'R';
            if (::write(ready[1], &k, 1) != 1) ::_exit(1);
            (void)!::read(end[0], &k, 1);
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

}  // namespace
