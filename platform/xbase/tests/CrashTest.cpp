// The engine under crashes and damaged files. A forked writer is stopped at each of its file
// writes in turn (the host layer's change hook); the files it leaves must read whole, keep every
// acknowledged record exactly once, and hold an index that is right or only behind its table,
// which the engine rebuilds on first use; a power cut among changes stored through the mappings
// keeps what their flushes wrote. Then a table of damaged index pages and table headers, each
// refused with its code, and files cut under running handles.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "platform/os/File.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Internal.h"
#include "platform/xbase/testing/PowerCut.h"

namespace fs = std::filesystem;
using namespace xb;

namespace {

namespace cut = xb::testing::powercut;

// stock.dbf: ID C6, NAME C100. Tags: ID "ID" (every record), NAME "NAME+ID" (not deleted);
// the long key keeps leaves small (37 entries), so that a few changes split and merge them.
const std::vector<Field> kFields = {{"ID", 'C', 6}, {"NAME", 'C', 100}};
const std::vector<TagDef> kTags = {{"ID", "ID", ""}, {"NAME", "NAME+ID", ".NOT.DELETED()"}};
constexpr int kWidth = 107;

std::string recordOf(const std::string& id, const std::string& name, bool del) {
    std::string r = std::string(1, del ? '*' : ' ') + id + name;
    r.resize(kWidth, ' ');
    return r;
}
std::string nameOf(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "N%04d", (n * 7919) % 1000);
    return b;
}
std::string idOf(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%06d", n);
    return b;
}

int writesLeft = 0;
constexpr int kCrashed = 77;
void crashHook(const std::string&) {
    if (--writesLeft == 0) ::_exit(kCrashed);
}

// What the writer reports on its pipe: "B id name del" before an operation on a record,
// "A" once it returned 0; "BP" / "A" around a pack.
struct Acks {
    std::map<std::string, std::pair<std::string, bool>> model;  // acknowledged state
    std::string inFlightId;                                     // "" none, "P" a pack
    std::pair<std::string, bool> inFlight;
};

Acks parseAcks(const std::string& text, std::map<std::string, std::pair<std::string, bool>> base) {
    Acks a;
    a.model = std::move(base);
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "BP") {
            a.inFlightId = "P";
        } else if (word == "B") {
            int del;
            in >> a.inFlightId >> a.inFlight.first >> del;
            a.inFlight.second = del != 0;
        } else if (word == "A") {
            if (a.inFlightId == "P") {
                for (auto it = a.model.begin(); it != a.model.end();)
                    it = it->second.second ? a.model.erase(it) : std::next(it);
            } else {
                a.model[a.inFlightId] = a.inFlight;
            }
            a.inFlightId.clear();
        }
    }
    return a;
}

class Crash : public ::testing::Test {
  protected:
    std::string at(const std::string& name) const { return (work / name).string(); }

    // The starting table: 30 records, every fifth one deleted, and its index.
    void makeTemplate() {
        fs::create_directories(tmpl);
        Engine e;
        std::string p = (tmpl / "stock").string();
        ASSERT_EQ(e.createTable(p, kFields), 0);
        Table* t = e.open(p);
        ASSERT_NE(t, nullptr);
        for (int i = 1; i <= 30; ++i) {
            std::string r = recordOf(idOf(i), nameOf(i), i % 5 == 0);
            std::memcpy(t->buffer(), r.data(), r.size());
            ASSERT_EQ(t->append(), 0);
            base[idOf(i)] = {nameOf(i), i % 5 == 0};
        }
        ASSERT_NE(t->createIndex(p, kTags), nullptr) << e.errorText();
    }

    // The record numbers of a tag as the table's records say it must hold them.
    static std::vector<long> expected(const std::vector<std::string>& recs, const Tag& tag) {
        std::vector<std::pair<std::string, long>> v;
        for (std::size_t i = 0; i < recs.size(); ++i)
            if (tag.takes(recs[i])) v.push_back({tag.keyOf(recs[i]), long(i + 1)});
        std::sort(v.begin(), v.end());
        std::vector<long> out;
        for (auto& p : v) out.push_back(p.second);
        return out;
    }
    static std::vector<long> walk(Table* t, Tag* tag, int& rc) {
        t->select(tag);
        std::vector<long> out;
        for (rc = t->top(); rc == kOk && out.size() < 1000; rc = t->skip(1))
            out.push_back(t->recNo());
        return out;
    }

    // Runs the writer stopped at its crashAt-th file write; false once it ran to its end.
    bool crashRun(int crashAt, const std::function<void(Table*, int fd)>& writer) {
        fs::remove_all(work);
        fs::create_directories(work);
        for (const char* f : {"stock.dbf", "stock.vdx"}) fs::copy_file(tmpl / f, work / f);
        int pipeFd[2];
        EXPECT_EQ(::pipe(pipeFd), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFd[0]);
            Engine e;
            Table* t = e.open(at("stock"));
            if (!t || t->indexes().empty()) ::_exit(1);
            writesLeft = crashAt;
            os::File::setChangeHook(crashHook);
            writer(t, pipeFd[1]);
            ::_exit(0);
        }
        ::close(pipeFd[1]);
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;) text.append(buf, n);
        ::close(pipeFd[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        int code = WEXITSTATUS(status);
        EXPECT_TRUE(code == 0 || code == kCrashed) << "writer failed at crash point " << crashAt;
        if (code != kCrashed) return false;
        verify(crashAt, parseAcks(text, base));
        return true;
    }

    void verify(int crashAt, const Acks& acks) {
        SCOPED_TRACE("crash point " + std::to_string(crashAt));
        Engine e;
        int mends = 0;
        e.setMendHook([&](const std::string&) { ++mends; });
        Table* t = e.open(at("stock"));
        ASSERT_NE(t, nullptr) << e.errorText();
        ASSERT_EQ(t->indexes().size(), 1u) << e.errorText();
        // The table reads whole, in record order.
        std::vector<std::string> recs;
        int rc;
        for (rc = t->top(); rc == kOk; rc = t->skip(1)) recs.emplace_back(t->record());
        ASSERT_EQ(rc, kEof) << e.errorText();
        ASSERT_EQ(long(recs.size()), t->recCount());
        // As other xBase tools read it: the end mark right after the records the header counts.
        {
            std::ifstream f(at("stock.dbf"), std::ios::binary);
            std::string raw((std::istreambuf_iterator<char>(f)), {});
            std::size_t hdr = get16(&raw[8]), n = get32(&raw[4]);
            ASSERT_GT(raw.size(), hdr + n * kWidth);
            EXPECT_EQ(raw[hdr + n * kWidth], 0x1A);
        }
        // No acknowledged record lost or doubled; nothing the writer never wrote.
        std::map<std::string, std::vector<std::pair<std::string, bool>>> found;
        for (const auto& r : recs) {
            ASSERT_TRUE(r[0] == ' ' || r[0] == '*') << r;
            std::string name = r.substr(7);
            name.erase(name.find_last_not_of(' ') + 1);
            found[r.substr(1, 6)].push_back({name, r[0] == '*'});
        }
        for (const auto& [id, copies] : found)
            ASSERT_TRUE(acks.model.count(id) || acks.inFlightId == id) << "unknown record " << id;
        for (const auto& [id, state] : acks.model) {
            const auto& copies = found[id];
            const bool flight = acks.inFlightId == id;
            if (state.second) {  // deleted: live again only by the write in flight
                ASSERT_LE(copies.size(), 1u) << id;
                if (!copies.empty()) {
                    EXPECT_TRUE(copies[0].second || (flight && copies[0] == acks.inFlight)) << id;
                }
                continue;
            }
            ASSERT_EQ(copies.size(), 1u) << id;
            bool asAcked = copies[0] == state;
            bool asInFlight = flight && copies[0] == acks.inFlight;
            EXPECT_TRUE(asAcked || asInFlight) << id;
        }
        if (!acks.inFlightId.empty() && !acks.model.count(acks.inFlightId) &&
            acks.inFlightId != "P") {
            EXPECT_LE(found[acks.inFlightId].size(), 1u);
        }

        // The index is right, or only behind its table: the first use rebuilds it and goes on.
        Index* ix = t->indexes()[0].get();
        ASSERT_EQ(ix->check(), kOk) << e.errorText();
        EXPECT_LE(mends, 1);
        refused += mends;
        for (const auto& tag : ix->tags()) {
            auto order = walk(t, tag.get(), rc);
            EXPECT_EQ(rc, kEof) << e.errorText();
            EXPECT_EQ(order, expected(recs, *tag)) << "tag " << tag->name();
        }
        // And the table goes on: an append lands, exactly sized.
        std::string r = recordOf("999999", "AFTER", false);
        std::memcpy(t->buffer(), r.data(), r.size());
        ASSERT_EQ(t->append(), 0) << e.errorText();
        EXPECT_EQ(fs::file_size(at("stock.dbf")),
                  std::uintmax_t(32 + 2 * 32 + 1 + (recs.size() + 1) * kWidth + 1));
    }

    static void say(int fd, const std::string& s) {
        if (::write(fd, s.data(), s.size()) != ssize_t(s.size())) ::_exit(2);
    }
    // Writes one record's new state (appended when rec is 0), reporting it before and after.
    static void change(Table* t, int fd, long rec, const std::string& id, const std::string& name,
                       bool del) {
        say(fd, "B " + id + " " + name + " " + (del ? "1" : "0") + "\n");
        std::string r = recordOf(id, name, del);
        std::memcpy(t->buffer(), r.data(), r.size());
        if ((rec ? t->write(rec) : t->append()) != 0) ::_exit(3);
        say(fd, "A\n");
    }

    int points = 0, refused = 0;
    std::map<std::string, std::pair<std::string, bool>> base;
    os::testing::TempFolder folder_{"xbcrash"};
    fs::path tmpl = folder_.dir() / "template", work = folder_.dir() / "work";
};

TEST_F(Crash, WriterKilledAtEachFileWrite) {
    makeTemplate();
    // Appends that split leaves, rewrites that move keys, a delete and a recall.
    auto writer = [](Table* t, int fd) {
        for (int i = 31; i <= 42; ++i) change(t, fd, 0, idOf(i), nameOf(i), false);
        for (int i = 1; i <= 9; ++i) change(t, fd, i, idOf(i), "M" + nameOf(i + 50), false);
        change(t, fd, 12, idOf(12), nameOf(12), true);
        change(t, fd, 12, idOf(12), nameOf(12), false);
    };
    while (crashRun(++points, writer)) {
    }
    EXPECT_GT(points, 100);
    EXPECT_GT(refused, 0);
}

TEST_F(Crash, DeleteAndPackKilledAtEachFileWrite) {
    makeTemplate();
    auto writer = [](Table* t, int fd) {
        for (int i = 2; i <= 30; i += 3) change(t, fd, i, idOf(i), nameOf(i), true);
        say(fd, "BP\n");
        if (t->pack() != 0) ::_exit(4);
        say(fd, "A\n");
        for (int i = 50; i <= 53; ++i) change(t, fd, 0, idOf(i), nameOf(i), false);
    };
    while (crashRun(++points, writer)) {
    }
    EXPECT_GT(points, 50);
}

// A power cut at each write and flush of a run of changes outside any save, whose rewrites
// store their records and the index pages the file holds through the mappings, a flush after
// every second change (the model's disk takes a stored page as it takes a written one: kept or
// lost at the cut, kept once flushed). Every record that no change after the last flush
// touched is as that flush left it, the appends it flushed too; where the cut fell on the
// first write after a flush, the index finds every record under its key.
TEST_F(Crash, APowerCutAmongStoredChangesKeepsWhatTheFlushesWrote) {
    makeTemplate();
    struct Change {
        long rec;  // 0: an append
        std::string id, name;
    };
    std::vector<Change> changes;
    for (int j = 0; j < 16; ++j) {
        const long rec = j % 4 == 3 ? 0 : (j * 7) % 30 + 1;
        changes.push_back({rec, rec ? idOf(rec) : idOf(100 + j), "S" + std::to_string(j)});
    }
    // The run in a child cut at point (-1: none, reporting each flush's event count); the
    // changes flushed, as the child told them.
    struct Run {
        int code = -1, flushed = 0;
        std::vector<int> flushEvents;
    };
    auto run = [&](int point, unsigned seed) {
        fs::remove_all(work);
        fs::create_directories(work);
        for (const char* f : {"stock.dbf", "stock.vdx"}) fs::copy_file(tmpl / f, work / f);
        int pipeFd[2];
        EXPECT_EQ(::pipe(pipeFd), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFd[0]);
            Engine e;
            Table* t = e.open(at("stock"));
            if (!t || t->indexes().empty()) ::_exit(1);
            // The copy proven (where its times leave a doubt, which hangs on the clock's ticks)
            // before the writes are counted, so that every run counts the same ones.
            if (t->indexes()[0]->check() != kOk) ::_exit(1);
            cut::arm(work, point, seed);
            for (std::size_t j = 0; j < changes.size(); ++j) {
                const Change& c = changes[j];
                const std::string r = recordOf(c.id, c.name, false);
                std::memcpy(t->buffer(), r.data(), r.size());
                if ((c.rec ? t->write(c.rec) : t->append()) != 0) ::_exit(3);
                if (j % 2 == 1) {
                    if (xb::flushChanges() != 0) ::_exit(4);
                    say(pipeFd[1], "F " + std::to_string(j + 1) + " " + std::to_string(cut::events()) + "\n");
                }
            }
            if (point >= 0) cut::cutNow();
            ::_exit(0);
        }
        ::close(pipeFd[1]);
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) > 0;) text.append(buf, n);
        ::close(pipeFd[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        Run out;
        out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream in(text);
        for (std::string f; in >> f;) {
            int n = 0, at = 0;
            in >> n >> at;
            out.flushed = n;
            out.flushEvents.push_back(at);
        }
        return out;
    };
    const Run whole = run(-1, 0);
    ASSERT_EQ(whole.code, 0);
    ASSERT_EQ(whole.flushEvents.size(), changes.size() / 2);
    const int events = whole.flushEvents.back();
    for (unsigned seed : {0u, 1u, 2u, 3u, 4u})
        for (int point = 0; point < events; ++point) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", cut at " + std::to_string(point));
            const Run r = run(point, seed);
            ASSERT_EQ(r.code, cut::kCut);
            // The records as the last flush left them, and those a later change touched.
            std::map<long, std::pair<std::string, std::string>> flushed;  // rec: id, name
            for (int i = 1; i <= 30; ++i) flushed[i] = {idOf(i), i % 5 == 0 ? "" : nameOf(i)};
            std::set<long> touched;
            long appended = 30;
            for (int j = 0; j < int(changes.size()); ++j) {
                const long rec = changes[j].rec ? changes[j].rec : ++appended;
                if (j < r.flushed)
                    flushed[rec] = {changes[j].id, changes[j].name};
                else
                    touched.insert(rec);
            }
            const bool atFlush = std::find(whole.flushEvents.begin(), whole.flushEvents.end(),
                                           point) != whole.flushEvents.end();
            Engine e;
            Table* t = e.open(at("stock"));
            ASSERT_NE(t, nullptr) << e.errorText();
            for (const auto& [rec, want] : flushed) {
                if (touched.count(rec)) continue;
                ASSERT_EQ(t->go(rec), kOk) << rec << " " << e.errorText();
                const std::string got(t->record());
                const bool deleted = want.second.empty();
                EXPECT_EQ(got[0], deleted ? '*' : ' ') << rec;
                EXPECT_EQ(got.substr(1, 6), want.first) << rec;
                if (!deleted) {
                    EXPECT_EQ(got.substr(7, want.second.size()), want.second) << rec;
                }
                if (!atFlush) continue;
                t->select(t->tag("ID"));
                EXPECT_EQ(t->seek(want.first), kOk) << rec << " " << e.errorText();
                EXPECT_EQ(t->recNo(), rec);
                t->select(nullptr);
            }
            if (atFlush) {
                EXPECT_EQ(t->indexes()[0]->check(), kOk) << e.errorText();
            }
        }
}

// ---- damaged files ------------------------------------------------------------------------

class Damage : public ::testing::Test {
  protected:
    std::string at(const std::string& name) const { return (dir / name).string(); }

    // 80 records: tag NAME (key 100) on leaves 1-3 under branch 4, tag ID on leaf 5.
    void makeFixture() {
        Engine e;
        ASSERT_EQ(e.createTable(at("stock"), {{"ID", 'C', 6}, {"NAME", 'C', 100}}), 0);
        Table* t = e.open(at("stock"));
        for (int i = 1; i <= 80; ++i) {
            std::string r = recordOf(idOf(i), nameOf(i), false);
            std::memcpy(t->buffer(), r.data(), r.size());
            ASSERT_EQ(t->append(), 0);
        }
        ASSERT_NE(t->createIndex(at("stock"), {{"NAME", "NAME", ""}, {"ID", "ID", ""}}), nullptr);
    }
    std::string get(const std::string& f) {
        std::ifstream in(at(f), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    void put(const std::string& f, const std::string& bytes) {
        std::ofstream(at(f), std::ios::binary | std::ios::trunc) << bytes;
    }
    static unsigned char* u(std::string& s, std::size_t off) {
        return reinterpret_cast<unsigned char*>(&s[off]);
    }
    // Seals a changed page or header with its checksums, as the engine would have written it.
    static void sealPage(std::string& ix, std::uint32_t no) {
        unsigned char* p = u(ix, no * kPage);
        put32(p + 12, 0);
        put32(p + 12, checksum(p, kPage));
    }
    static void sealHeader(std::string& ix) {
        unsigned char* h = u(ix, 0);
        put32(h + 40, checksum(h + kTagDir, get32(h + 32) * kTagEntry));
        put32(h + 36, 0);
        put32(h + 36, checksum(h, kTagDir));
    }

    os::testing::TempFolder folder_{"xbdamage"};
    fs::path dir = folder_.dir();
};

TEST_F(Damage, DamagedPagesAndHeadersAreRefusedWithTheirCode) {
    makeFixture();
    const std::string dbf = get("stock.dbf"), vdx = get("stock.vdx");
    struct Case {
        const char* what;
        std::function<void(std::string& dbf, std::string& vdx)> damage;
        int code;  // of the open (eData) or of the walks and seeks (eIndex)
    };
    const Case cases[] = {
        {"a byte of an entry", [](std::string&, std::string& x) { x[2 * kPage + 300] ^= 1; },
         eIndex},
        {"a count beyond the page's room",
         [](std::string&, std::string& x) { put16(u(x, 2 * kPage + 2), 40), sealPage(x, 2); },
         eIndex},
        {"a page of no known kind",
         [](std::string&, std::string& x) { x[2 * kPage] = 7, sealPage(x, 2); }, eIndex},
        {"a leaf of another tag",
         [](std::string&, std::string& x) { x[2 * kPage + 1] = 1, sealPage(x, 2); }, eIndex},
        {"a chain loop whose back pointer disagrees",
         [](std::string&, std::string& x) { put32(u(x, 3 * kPage + 4), 1), sealPage(x, 3); },
         eIndex},
        {"a chain loop with matching back pointers",
         [](std::string&, std::string& x) {
             put32(u(x, 3 * kPage + 4), 1), sealPage(x, 3);
             put32(u(x, 1 * kPage + 8), 3), sealPage(x, 1);
         },
         eIndex},
        {"a root out of range",
         [](std::string&, std::string& x) { put32(u(x, kTagDir + 12), 999), sealHeader(x); },
         eIndex},
        {"a byte of the header", [](std::string&, std::string& x) { x[20] ^= 4; }, eIndex},
        {"an index of the earlier format", [](std::string&, std::string& x) { x[3] = '1'; },
         eIndex},
        {"a header length 3 bytes long",
         [](std::string& d, std::string&) { put16(u(d, 8), get16(u(d, 8)) + 3); }, eData},
        {"a header length 32 bytes short",
         [](std::string& d, std::string&) { put16(u(d, 8), get16(u(d, 8)) - 32); }, eData},
        {"no end mark after the fields", [](std::string& d, std::string&) { d[32 + 2 * 32] = ' '; },
         eData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string d = dbf, x = vdx;
        c.damage(d, x);
        put("stock.dbf", d);
        put("stock.vdx", x);
        Engine e;
        Table* t = e.open(at("stock"));
        if (c.code == eData) {
            EXPECT_EQ(t, nullptr);
            EXPECT_EQ(e.error(), eData);
            continue;
        }
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->indexes().size(), 1u) << e.errorText();
        Tag* name = t->tag("NAME");
        t->select(name);
        int rc = t->top();
        for (int n = 0; rc == kOk && n < 200; ++n) rc = t->skip(1);
        int back = t->bottom();
        for (int n = 0; back == kOk && n < 200; ++n) back = t->skip(-1);
        // Forward the walk meets the damage; backward it meets it too or ends at the top
        // (a loop through a next pointer only).
        EXPECT_EQ(rc, c.code) << e.errorText();
        EXPECT_TRUE(back == c.code || back == kBof) << back;
        // Mended by reindex, whatever the damage to its pages.
        ASSERT_EQ(t->reindex(), 0) << e.errorText();
        EXPECT_EQ(t->seek(nameOf(44)), kOk);
        int n = 0;
        for (rc = t->top(); rc == kOk; rc = t->skip(1)) ++n;
        EXPECT_EQ(n, 80);
    }
}

// A table or an index emptied or cut short by another program (keeping its time, as a copy put
// back does) under running handles of several threads, while they read and while they change:
// no call ends the program; cut again while none runs, the next call of each, which needs what
// was cut away, is refused with an error naming the file (a table cut short: told as shorter
// than its header says); with the files put back the same handles find their records again.
TEST_F(Damage, AFileCutUnderRunningHandlesIsRefusedAndTheyGoOn) {
    makeFixture();
    const std::string dbf = get("stock.dbf"), vdx = get("stock.vdx");
    struct Case {
        const char* what;
        const char* file;
        std::uint64_t to;
        bool change;
    };
    const Case cases[] = {
        {"table emptied, reading", "stock.dbf", 0, false},
        {"table emptied, changing", "stock.dbf", 0, true},
        {"table cut to its first page, reading", "stock.dbf", 4096, false},
        {"table cut to its first page, changing", "stock.dbf", 4096, true},
        {"index emptied, reading", "stock.vdx", 0, false},
        {"index emptied, changing", "stock.vdx", 0, true},
        {"index cut to its header, reading", "stock.vdx", kPage, false},
        {"index cut to its header, changing", "stock.vdx", kPage, true},
    };
    constexpr int kThreads = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("stock.dbf", dbf);
        put("stock.vdx", vdx);
        std::atomic<int> running{0}, stopped{0}, refused{0};
        std::atomic<bool> cut{false}, again{false}, back{false};
        std::vector<std::string> wrong(kThreads);
        std::vector<std::thread> threads;
        for (int k = 0; k < kThreads; ++k)
            threads.emplace_back([&, k] {
                Engine e;
                Table* t = e.open(at("stock"));
                if (!t || t->indexes().empty()) {
                    wrong[k] = "open: " + e.errorText();
                    ++running, ++stopped, ++refused;
                    return;
                }
                t->select(t->tag("NAME"));
                // A record on the table's last page, found through the tag's branch, or given
                // another name (its key moves: after the cut, to a name no call gave it).
                auto call = [&](int i, const std::string& to) {
                    const int rec = 80 - i % 5;
                    if (!c.change) return t->seek(nameOf(rec));
                    const std::string r = recordOf(idOf(rec), nameOf(rec) + to, false);
                    std::memcpy(t->buffer(), r.data(), r.size());
                    return t->write(rec);
                };
                int i = 0;
                auto name = [&] { return i % 2 ? "X" : ""; };
                call(i++, name());
                ++running;
                while (!cut) call(i, name()), ++i;
                // Calls racing the cut may land (a change can write the cut pages again).
                call(i, name()), ++i;
                ++stopped;
                while (!again) std::this_thread::yield();
                const int rc = call(i++, "Z" + std::to_string(k));
                const std::string& why = e.errorText();
                if (rc >= 0 || (why.find(c.file) == std::string::npos &&
                                why.find("the table file is shorter than its header says") ==
                                    std::string::npos))
                    wrong[k] = "after the cut: " + std::to_string(rc) + " " + why;
                ++refused;
                while (!back) std::this_thread::yield();
                if (t->seek(nameOf(78)) != kOk || t->recNo() != 78)
                    wrong[k] += "; put back: " + e.errorText();
            });
        while (running < kThreads) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto time = fs::last_write_time(dir / c.file);
        auto cutIt = [&] {
            fs::resize_file(dir / c.file, c.to);
            fs::last_write_time(dir / c.file, time);
        };
        cutIt();
        cut = true;
        while (stopped < kThreads) std::this_thread::yield();
        cutIt();
        again = true;
        while (refused < kThreads) std::this_thread::yield();
        put("stock.dbf", dbf);
        put("stock.vdx", vdx);
        back = true;
        for (auto& th : threads) th.join();
        for (int k = 0; k < kThreads; ++k) EXPECT_EQ(wrong[k], "") << "thread " << k;
    }
}

// The fixture's table: 97 bytes of header, 80 records of kWidth, the end mark; 8,658 bytes.
constexpr std::uint64_t kHeader = 97;
constexpr std::uint64_t recordAt(int rec) { return kHeader + std::uint64_t(rec - 1) * kWidth; }

// A table cut short by another program (its header untouched) under a handle that read it
// before: inside its last page (where a mapping gives zeros past the end, with no fault), at a
// page edge and to under one page, its time set back and its index then dated "now", so that
// the files' times show nothing and a seek reads the record through the tag as checked before.
// Every read that needs what was cut away (by record number, by a seek landing on it, by a
// walk in record or tag order) is refused as a cut table is, never answered with a record of
// zeros; put back, the buffer that read left is not written back (nothing of the file
// changes), and the record read again is written as before. Read through reads instead of the
// mapping, the same. A record of zeros in a whole file is read as it stands.
TEST_F(Damage, ACutTableAnswersNoRecordOfZerosAndNoneIsWrittenBack) {
    makeFixture();
    const std::string dbf = get("stock.dbf"), vdx = get("stock.vdx");
    ASSERT_EQ(dbf.size(), recordAt(81) + 1);
    struct Cut {
        const char* what;
        std::uint64_t to;
        std::vector<int> recs;  // records the cut takes, whole or in part
    };
    const Cut cuts[] = {
        {"inside the last page, at a record's start", recordAt(77), {77, 80}},
        {"inside the last page, inside a record", recordAt(77) + 50, {77, 78, 80}},
        {"at a page edge", 8192, {76, 77, 80}},
        {"to under one page", 2000, {18, 19, 40, 80}},
    };
    // Each stands where its read starts while the file is whole (a seek looks at the tag),
    // then reads record rec.
    struct Way {
        const char* what;
        std::function<int(Table&, int rec)> before, read;
    };
    const Way ways[] = {
        {"go", [](Table& t, int) { return t.go(1); },
         [](Table& t, int rec) { return t.go(rec); }},
        {"skip in record order", [](Table& t, int rec) { return t.go(rec - 1); },
         [](Table& t, int) { return t.skip(1); }},
        {"seek", [](Table& t, int) { return t.select(t.tag("ID")), t.seek(idOf(1)); },
         [](Table& t, int rec) { return t.seek(idOf(rec)); }},
        {"skip in tag order",
         [](Table& t, int rec) { return t.select(t.tag("ID")), t.seek(idOf(rec - 1)); },
         [](Table& t, int) { return t.skip(1); }},
    };
    for (const bool mapFiles : {true, false})
        for (const Cut& c : cuts)
            for (const Way& w : ways)
                for (const int rec : c.recs) {
                    SCOPED_TRACE(std::string(c.what) + ", " + w.what + " to record " +
                                 std::to_string(rec) + (mapFiles ? "" : ", by reads"));
                    put("stock.dbf", dbf);
                    put("stock.vdx", vdx);
                    Engine e;
                    e.setMapFiles(mapFiles);
                    Table* t = e.open(at("stock"));
                    ASSERT_NE(t, nullptr);
                    ASSERT_EQ(w.before(*t, rec), kOk);
                    const auto time = fs::last_write_time(dir / "stock.dbf");
                    fs::resize_file(dir / "stock.dbf", c.to);
                    fs::last_write_time(dir / "stock.dbf", time);
                    ASSERT_EQ(::utimensat(AT_FDCWD, at("stock.vdx").c_str(), nullptr, 0), 0);
                    const int rc = w.read(*t, rec);
                    const std::string why = e.errorText();
                    ASSERT_EQ(rc, eData) << why << "|" << t->record();
                    EXPECT_NE(why.find(at("stock.dbf")), std::string::npos) << why;
                    if (mapFiles) {
                        EXPECT_NE(why.find(kCutUnder), std::string::npos) << why;
                    }
                    put("stock.dbf", dbf);
                    EXPECT_EQ(t->write(t->recNo()), eData);
                    EXPECT_EQ(t->write(rec), eData);
                    EXPECT_TRUE(get("stock.dbf") == dbf);
                    ASSERT_EQ(t->go(rec), kOk) << e.errorText();
                    EXPECT_EQ(t->record(), recordOf(idOf(rec), nameOf(rec), false));
                    EXPECT_EQ(t->write(rec), kOk) << e.errorText();
                    EXPECT_TRUE(get("stock.dbf").substr(kHeader) == dbf.substr(kHeader));
                }
    // A whole file: its record of zeros (another tool's damage) is read as it stands.
    std::string zeros = dbf;
    std::fill_n(zeros.begin() + recordAt(78), kWidth, '\0');
    put("stock.dbf", zeros);
    put("stock.vdx", vdx);
    Engine e;
    Table* t = e.open(at("stock"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->go(78), kOk) << e.errorText();
    EXPECT_EQ(t->record(), std::string(kWidth, '\0'));
    EXPECT_EQ(t->go(79), kOk);
}

// A repair or an append of a table cut short by another program under a handle that read it
// before (or opened on it cut) refuses, naming the table, and cuts nothing: the header still
// counts every record, and once the file is put back every record is there.
TEST_F(Damage, RepairsAndAppendsOfACutTableRefuseAndKeepItsCount) {
    makeFixture();
    const std::string dbf = get("stock.dbf"), vdx = get("stock.vdx");
    struct Change {
        const char* what;
        std::function<bool(Table&)> made;
    };
    const Change changes[] = {
        {"pack", [](Table& t) { return t.pack() == kOk; }},
        {"reindex", [](Table& t) { return t.reindex() == kOk; }},
        {"index made",
         [&](Table& t) { return t.createIndex(at("stock"), {{"ID", "ID", ""}}) != nullptr; }},
        {"append without its index",
         [](Table& t) {
             t.closeIndex(t.indexes().front().get());
             const std::string r = recordOf(idOf(81), nameOf(81), false);
             std::memcpy(t.buffer(), r.data(), r.size());
             return t.append() == kOk;
         }},
    };
    for (const bool openedBefore : {true, false})
        for (const std::uint64_t to : {recordAt(77), recordAt(77) + 50, std::uint64_t(8192),
                                       std::uint64_t(2000)})
            for (const Change& c : changes) {
                SCOPED_TRACE(std::string(c.what) + " cut to " + std::to_string(to) +
                             (openedBefore ? ", opened before" : ""));
                put("stock.dbf", dbf);
                put("stock.vdx", vdx);
                Engine e;
                Table* t = nullptr;
                if (openedBefore) {
                    t = e.open(at("stock"));
                    ASSERT_NE(t, nullptr);
                    ASSERT_EQ(t->go(80), kOk);
                }
                fs::resize_file(dir / "stock.dbf", to);
                if (!openedBefore) t = e.open(at("stock"));
                ASSERT_NE(t, nullptr) << e.errorText();
                EXPECT_FALSE(c.made(*t));
                EXPECT_EQ(e.error(), eData);
                EXPECT_NE(e.errorText().find(at("stock.dbf") + " is shorter than its header says"),
                          std::string::npos)
                    << e.errorText();
                EXPECT_TRUE(get("stock.dbf") == dbf.substr(0, to));
                EXPECT_TRUE(get("stock.vdx") == vdx);
                put("stock.dbf", dbf);
                if (t->indexes().empty()) {
                    ASSERT_NE(t->openIndex(at("stock")), nullptr);
                }
                t->select(t->tag("ID"));
                EXPECT_EQ(t->seek(idOf(80)), kOk) << e.errorText();
                EXPECT_EQ(t->recCount(), 80);
                ASSERT_EQ(t->pack(), kOk) << e.errorText();
                EXPECT_EQ(t->recCount(), 80);
            }
}

// Threads, each with its own engine, read the records of the table's last page by number and
// through a tag and write back what they stand on as they read it, whatever the read answered,
// while the table is cut inside that page and put back again and again: no read answers a
// record of zeros or any other than the one asked for, and the file ends as it began.
TEST_F(Damage, ReadersAndWritersBackUnderRepeatedCutsNeverMeetOrWriteZeros) {
    makeFixture();
    const std::string dbf = get("stock.dbf"), vdx = get("stock.vdx");
    constexpr int kThreads = 4, kRounds = 40;
    std::atomic<int> round{0}, done{0};
    std::atomic<bool> stop{false};
    std::vector<std::atomic<int>> seen(kThreads);
    std::vector<std::string> wrong(kThreads);
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k)
        threads.emplace_back([&, k] {
            Engine e;
            Table* t = e.open(at("stock"));
            if (!t) {
                wrong[k] = "open: " + e.errorText();
                ++done;
                return;
            }
            t->select(k % 2 ? t->tag("ID") : nullptr);
            for (int i = 0; !stop; ++i) {
                const int rec = 76 + i % 5;
                const int rc = k % 2 ? t->seek(idOf(rec)) : t->go(rec);
                if (rc == kOk && t->record() != recordOf(idOf(rec), nameOf(rec), false) &&
                    wrong[k].empty())
                    wrong[k] = "record " + std::to_string(rec) + " read as " +
                               std::string(t->record()) + "|";
                // What the handle stands on written back as read, whatever the read answered.
                t->write(t->recNo());
                seen[k] = round.load();
            }
            ++done;
        });
    const auto allSeen = [&](int r) {
        for (auto& s : seen)
            while (s.load() < r && done == 0) std::this_thread::yield();
    };
    for (int r = 1; r <= kRounds; ++r) {
        fs::resize_file(dir / "stock.dbf", r % 2 ? recordAt(77) + r : recordAt(79));
        round = 2 * r - 1;
        allSeen(2 * r - 1);
        put("stock.dbf", dbf);
        round = 2 * r;
        allSeen(2 * r);
    }
    stop = true;
    for (auto& th : threads) th.join();
    for (int k = 0; k < kThreads; ++k) EXPECT_EQ(wrong[k], "") << "thread " << k;
    const std::string now = get("stock.dbf");
    EXPECT_EQ(now.size(), dbf.size());
    EXPECT_TRUE(now.substr(kHeader) == dbf.substr(kHeader));
    EXPECT_TRUE(now.substr(4, 4) == dbf.substr(4, 4));  // the count
}

TEST_F(Damage, GenerationOfAllOnesIsAnOrdinaryGeneration) {
    makeFixture();
    std::string x = get("stock.vdx");
    put32(u(x, 12), 0xffffffffu);
    sealHeader(x);
    put("stock.vdx", x);
    Engine e;
    Table* t = e.open(at("stock"));
    ASSERT_NE(t, nullptr);
    t->select(t->tag("ID"));
    ASSERT_EQ(t->seek(idOf(7)), kOk);
    std::string r = recordOf(idOf(7), "CHANGED", false);
    std::memcpy(t->buffer(), r.data(), r.size());
    ASSERT_EQ(t->write(7), 0) << e.errorText();
    t->select(t->tag("NAME"));
    EXPECT_EQ(t->seek("CHANGED"), kOk);
    EXPECT_EQ(t->recNo(), 7);
    EXPECT_EQ(t->indexes()[0]->check(), kOk);
}

}  // namespace
