// The save journal: a save rolled back, or left by a process that died, is played back to the
// files as they were before it (a table with its index and a fixed-record file); a reader that
// read during the save sees the old state after; a committed save keeps its changes and leaves
// no journal; the journal costs at most one flush per change call. Then the journal's format
// cases: empty, a torn batch after the vouched ones, a journal cut short, a byte flipped in a
// page, an entry head, a mark or the header (refused, the folder unchanged), one of the build
// before; journals not of their files (copied from another folder, tables from an older copy,
// a link) refused; files a dead save made removed. Then the hot journal: one whose owner died is played back by the next open
// of a table, a live save's is left alone; an index is mended only after the dead save is
// played back; an index changed since the dead save is rebuilt, not given old pages; a failed
// flush at the commit puts the save back. Then the rebuilds: a run that rewrites a whole index
// journals none of its pages, and one killed at any write leaves the index matching or marked
// and rebuilt on its next use, never one taken as matching that does not match.
#include "platform/xbase/Journal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>

#include "platform/os/File.h"
#include "platform/os/SyncHook.h"
#include "platform/os/FileOps.h"
#include "platform/os/testing/TempFolder.h"
#include "platform/xbase/Internal.h"
#include "platform/xbase/LookOnly.h"
#include "platform/xbase/SaveBatch.h"
#include "platform/xbase/testing/KillAtEachWrite.h"

namespace fs = std::filesystem;
using namespace xb;

namespace {

const std::vector<Field> kFields = {{"ID", 'C', 6}, {"NAME", 'C', 100}};
const std::vector<TagDef> kTags = {{"ID", "ID", ""}, {"NAME", "NAME+ID", ".NOT.DELETED()"}};
constexpr int kWidth = 107;

std::string recordOf(int id, const std::string& name) {
    char b[8];
    std::snprintf(b, sizeof b, "%06d", id % 1000000);
    std::string r = std::string(" ") + b + name;
    r.resize(kWidth, ' ');
    return r;
}

class Journal : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine e;
        ASSERT_EQ(e.createTable(at("stock"), kFields), 0);
        Table* t = e.open(at("stock"));
        for (int i = 1; i <= 30; ++i) put(t, recordOf(i, "N" + std::to_string(i * 37 % 100))), t->append();
        ASSERT_NE(t->createIndex(at("stock"), kTags), nullptr) << e.errorText();
        os::File f(at("count.dat"), os::File::Mode::Create);
        f.writeAt(0, "AAAAAAAAAABBBBBBBBBBCCCCCCCCCC", 30);
        os::File lock(at(kLockName), os::File::Mode::Create);  // a folder the programs save into
    }
    std::string at(const std::string& n) const { return (folder_.dir() / n).string(); }
    std::string dir() const { return folder_.dir().string() + "/"; }
    static void put(Table* t, const std::string& r) { std::memcpy(t->buffer(), r.data(), r.size()); }

    // Every file of the folder but the journal, with the bytes a play-back moves on masked: the
    // table header's date and change counter, the index header's generation, table counter and
    // checksum.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(folder_.dir())) {
            std::string n = e.path().filename().string();
            if (n == kJournalName || n == kFolderIdName) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::string b((std::istreambuf_iterator<char>(in)), {});
            auto mask = [&](std::size_t off, std::size_t len) {
                for (std::size_t i = off; i < off + len && i < b.size(); ++i) b[i] = 0;
            };
            if (n.ends_with(".dbf")) mask(1, 3), mask(16, 4);
            if (n.ends_with(".vdx")) mask(12, 4), mask(20, 4), mask(36, 4);
            out[n] = b;
        }
        return out;
    }

    // The save: appends that split leaves, rewrites that move keys, a fixed-record file
    // overwritten and grown.
    static int save(Table* t, const std::string& folder) {
        int calls = 0;
        for (int i = 31; i <= 70; ++i, ++calls) {
            put(t, recordOf(i, "A" + std::to_string(i)));
            if (t->append() != 0) return -1;
        }
        for (int i = 1; i <= 5; ++i, ++calls) {
            put(t, recordOf(i, "M" + std::to_string(i)));
            if (t->write(i) != 0) return -1;
        }
        os::File f(folder + "count.dat", os::File::Mode::ReadWrite);
        f.writeAt(10, "XXXXXXXXXX", 10);
        f.writeAt(40, "EEEEEEEEEE", 10);
        return calls + 2;
    }

    // A process that runs the save under a journal and dies before it ends, after its changes
    // were written (the end of a batch): its journal stays.
    void diedInSave() {
        pid_t child = ::fork();
        if (child == 0) {
            Engine e;
            Table* t = e.open(at("stock"));
            SaveJournal j;
            j.begin(dir());
            const bool saved = t && save(t, dir()) > 0;
            writeHeldChanges();
            ::_exit(saved ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(journalIn(dir()));
    }
    std::string journal() const {
        std::ifstream in(at(kJournalName), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    void setJournal(const std::string& b) const {
        std::ofstream(at(kJournalName), std::ios::binary | std::ios::trunc) << b;
    }

    // The table reads as its records say, through both tags.
    void tableWhole(std::size_t records) {
        Engine e;
        int mends = 0;
        e.setMendHook([&](const std::string&) { ++mends; });
        Table* t = e.open(at("stock"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->recCount(), long(records));
        ASSERT_EQ(t->indexes().size(), 1u);
        EXPECT_EQ(t->indexes()[0]->check(), kOk) << e.errorText();
        for (const char* tag : {"ID", "NAME"}) {
            t->select(t->tag(tag));
            std::size_t n = 0;
            for (int rc = t->top(); rc == kOk; rc = t->skip(1)) ++n;
            EXPECT_EQ(n, records) << tag;
        }
        EXPECT_EQ(mends, 0);
    }

    os::testing::TempFolder folder_{"xbjournal"};
};

TEST_F(Journal, RollbackPutsEveryFileBackAndReadersSeeTheStateBefore) {
    const auto before = files();
    Engine reader;
    Table* r = reader.open(at("stock"));
    ASSERT_NE(r, nullptr);
    r->select(r->tag("NAME"));
    {
        Engine e;
        Table* t = e.open(at("stock"));
        SaveJournal j;
        j.begin(dir());
        int calls = save(t, dir());
        ASSERT_GT(calls, 0);
        EXPECT_TRUE(fs::exists(at(kJournalName)));
        // A reader meeting the save sees it as far as it went.
        EXPECT_EQ(r->seek("M3"), kOk);
        EXPECT_EQ(r->recCount(), 70);
        // The changes are held in memory: no flush of the journal before the batch ends.
        EXPECT_EQ(j.flushes(), 0);
        PlayBack pb = j.rollback();
        EXPECT_TRUE(pb.found);
        EXPECT_TRUE(pb.undone);
        EXPECT_EQ(pb.files, 3);
        // The writer goes on from the old state.
        t->select(t->tag("ID"));
        EXPECT_EQ(t->seek("000031"), kEof);
        EXPECT_EQ(t->recCount(), 30);
    }
    EXPECT_FALSE(journalIn(dir()));
    EXPECT_EQ(files(), before);
    // The reader, which read during the save, reads the state before it.
    EXPECT_NE(r->seek("M3"), kOk);
    EXPECT_EQ(r->recCount(), 30);
    EXPECT_EQ(r->seek(recordOf(3, "N11").substr(7, 100)), kOk) << reader.errorText();
    tableWhole(30);
}

TEST_F(Journal, CommitKeepsTheSaveAndLeavesTheJournalIdle) {
    {
        Engine e;
        Table* t = e.open(at("stock"));
        SaveJournal j;
        j.begin(dir());
        ASSERT_GT(save(t, dir()), 0);
        EXPECT_EQ(j.commit().code, 0);
        EXPECT_FALSE(j.active());
    }
    EXPECT_FALSE(journalIn(dir()));
    EXPECT_EQ(fs::file_size(at(kJournalName)), kIdleJournalSize);
    EXPECT_FALSE(playBack(dir()).found);
    tableWhole(70);
    EXPECT_EQ(fs::file_size(at("count.dat")), 50u);
    // Changes after the end of the save are not journaled.
    os::File f(at("count.dat"), os::File::Mode::ReadWrite);
    f.writeAt(0, "Z", 1);
    EXPECT_FALSE(journalIn(dir()));
}

TEST_F(Journal, ASaveLeftByAProcessThatDiedIsPlayedBack) {
    const auto before = files();
    diedInSave();
    EXPECT_NE(files(), before);
    PlayBack pb = playBack(dir());
    EXPECT_TRUE(pb.found);
    EXPECT_TRUE(pb.undone);
    EXPECT_EQ(pb.code, 0) << pb.text;
    EXPECT_FALSE(journalIn(dir()));
    EXPECT_EQ(files(), before);
    tableWhole(30);
    // Nothing left to play back.
    EXPECT_FALSE(playBack(dir()).found);
}

// The entries of a journal (after its 96-byte header, up to the zeros it grows by): where each
// starts, and its kind.
struct EntryAt {
    std::size_t at, len;
    unsigned char kind;
};
std::vector<EntryAt> entriesOf(const std::string& j) {
    std::vector<EntryAt> out;
    auto u = [&](std::size_t at) { return get32(reinterpret_cast<const unsigned char*>(&j[at])); };
    for (std::size_t at = 96; at + 24 <= j.size() && j[at] != 0; at += 24 + u(at + 16))
        out.push_back({at, 24 + u(at + 16), static_cast<unsigned char>(j[at])});
    return out;
}

// An entry head and payload with its checksum (the salt, head bytes 0-19, the payload), as a
// journal with the given salt holds it.
std::string entry(const std::string& salt, unsigned char kind, std::uint32_t no, std::uint64_t at,
                  const std::string& payload) {
    unsigned char e[24] = {};
    e[0] = kind;
    put32(e + 4, no);
    put32(e + 8, static_cast<std::uint32_t>(at));
    put32(e + 12, static_cast<std::uint32_t>(at >> 32));
    put32(e + 16, static_cast<std::uint32_t>(payload.size()));
    Checksum c;
    c.add(reinterpret_cast<const unsigned char*>(salt.data()), 8);
    c.add(e, 20);
    c.add(reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    put32(e + 20, c.sum());
    return std::string(reinterpret_cast<char*>(e), 24) + payload;
}

// The same journal as a build before this one wrote it: "VJN3" (no page states) or "VJN2" (no
// page states; counter notes read as that build read them). Each batch keeps its number, its
// mark counting and summing the entries left.
std::string asVersion(const std::string& j, char version) {
    std::string h = j.substr(0, 96);
    h[3] = version;
    const std::string salt = j.substr(16, 8);
    std::string out;
    std::uint32_t count = 0;
    Checksum sum;
    for (const EntryAt& e : entriesOf(j)) {
        if (e.kind == 7 || e.kind == 8) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(&j[e.at]);
        if (e.kind != 5) {
            out += j.substr(e.at, e.len);
            sum.add(p + 20, 4);
            ++count;
            continue;
        }
        unsigned char m[4];
        put32(m, sum.sum());
        out += entry(salt, 5, count, get32(p + 8), std::string(reinterpret_cast<char*>(m), 4));
        count = 0;
        sum = Checksum();
    }
    auto* hp = reinterpret_cast<unsigned char*>(&h[0]);
    put32(hp + 64, static_cast<std::uint32_t>(96 + out.size()));
    put32(hp + 68, 0);
    put32(hp + 92, checksum(hp, 92));
    return h + out;
}

// The same journal in the format of the first build: a 32-byte header, no marks, files named
// by their name alone.
std::string inFormerFormat(const std::string& j) {
    unsigned char h[32] = {'V', 'J', 'N', '1'};
    put32(h + 4, 32);
    put32(h + 8, 4096);
    std::memcpy(h + 16, j.data() + 16, 8);
    put32(h + 28, checksum(h, 28));
    const std::string salt = j.substr(16, 8);
    std::string out(reinterpret_cast<char*>(h), 32);
    for (const EntryAt& e : entriesOf(j)) {
        if (e.kind == 5 || e.kind == 7 || e.kind == 8) continue;
        std::string payload = j.substr(e.at + 24, e.len - 24);
        if (e.kind == 1) payload = payload.substr(32);
        const auto* p = reinterpret_cast<const unsigned char*>(&j[e.at]);
        out += entry(salt, e.kind, get32(p + 4), get32(p + 8) | std::uint64_t(get32(p + 12)) << 32, payload);
    }
    return out;
}

// A journal as the dead save left it, then changed by each case: played back whole, ignored
// where its save left nothing to put back, or refused with the folder as the dead save left
// it and the journal kept, when its batches cannot be proved whole.
TEST_F(Journal, FormatCases) {
    const auto before = files();
    diedInSave();
    const auto after = files();
    std::string padded, whole, salt;
    std::vector<EntryAt> es;
    auto split = [&] {
        padded = journal();
        es = entriesOf(padded);
        ASSERT_GT(es.size(), 3u);
        ASSERT_EQ(es.back().kind, 5) << "the batch ends with its mark";
        whole = padded.substr(0, es.back().at + es.back().len);
        salt = padded.substr(16, 8);
    };
    ASSERT_NO_FATAL_FAILURE(split());
    enum Result { Undone, Nothing, Refused };
    struct Case {
        const char* what;
        std::function<std::string()> journal;  // the journal to play back (may change the folder)
        Result result;
    };
    auto flipped = [&](std::size_t at) {
        std::string j = whole;
        j[at] ^= 1;
        return j;
    };
    auto firstPage = [&] {
        for (const EntryAt& e : es)
            if (e.kind == 2) return e;
        return es[0];
    };
    const Case cases[] = {
        {"as written, zeros after the entries", [&] { return padded; }, Undone},
        {"without the zeros", [&] { return whole; }, Undone},
        {"empty", [&] { return std::string(); }, Nothing},
        {"idle", [&] { return std::string(1, '\0'); }, Nothing},
        // A batch after the vouched one, written while its flush was cut short: no file was
        // changed after it.
        {"a torn batch after the last", [&] { return whole + padded.substr(firstPage().at, 30); },
         Undone},
        {"a batch after the last whose mark fails",
         [&] {
             return whole + padded.substr(firstPage().at, firstPage().len) +
                    entry(salt, 5, 1, 2, std::string(4, 'x'));
         },
         Undone},
        // A power cut that kept a new size of a file and not its page: zeros past the end.
        {"a file grown by zeros since",
         [&] {
             os::File f(at("count.dat"), os::File::Mode::ReadWrite);
             f.append(std::string(20, '\0').data(), 20);
             return whole;
         },
         Undone},
        {"of the first build", [&] { return inFormerFormat(whole); }, Undone},
        {"of the build before (no page states noted)", [&] { return asVersion(whole, '3'); },
         Undone},
        {"of the build before that (no counters noted)", [&] { return asVersion(whole, '2'); },
         Undone},
        // A power cut before its first flush: the new size on disk, the first page still the
        // idle journal's (or zeros).
        {"its first page never written",
         [&] {
             std::string j = padded;
             std::fill(j.begin(), j.begin() + 4096, '\0');
             j[0] = 'V';
             return j;
         },
         Nothing},
        {"header only", [&] { return whole.substr(0, 96); }, Refused},
        {"cut to half", [&] { return whole.substr(0, whole.size() / 2); }, Refused},
        {"a byte of a page flipped", [&] { return flipped(firstPage().at + 24 + 100); }, Refused},
        {"a byte of an entry head flipped", [&] { return flipped(firstPage().at + 8); }, Refused},
        {"a byte of the mark flipped", [&] { return flipped(es.back().at + 24); }, Refused},
        {"a header failing its checksum", [&] { return flipped(20); }, Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder as the dead save left it, then its journal as the case has it.
        fs::remove_all(folder_.dir());
        fs::create_directories(folder_.dir());
        SetUp();
        diedInSave();
        ASSERT_NO_FATAL_FAILURE(split());
        const std::string j = c.journal();
        setJournal(j);
        const auto left = files();
        PlayBack pb = playBack(dir());
        EXPECT_EQ(pb.found, c.result != Nothing);
        EXPECT_EQ(pb.undone, c.result == Undone);
        EXPECT_EQ(pb.refused, c.result == Refused);
        if (c.result == Refused) {
            EXPECT_EQ(pb.code, eData);
            EXPECT_EQ(pb.text, "The save journal " + at(kJournalName) +
                                   " is damaged, so the last save of a program that stopped cannot be undone (the files may hold "
                                   "part of it).  Nothing has been changed.  Restore the whole data folder, this journal with "
                                   "it, from a backup taken while no program was saving (with every program closed).");
            EXPECT_EQ(journal(), j);
            EXPECT_EQ(files(), left);
            EXPECT_EQ(files(), after);
            // Nor does an open of a table play it back, or read through it.
            Engine e;
            EXPECT_EQ(e.open(at("stock")), nullptr);
            EXPECT_NE(e.errorText().find("is damaged"), std::string::npos) << e.errorText();
            EXPECT_EQ(journal(), j);
        } else {
            EXPECT_EQ(pb.code, 0) << pb.text;
            EXPECT_FALSE(journalIn(dir()));
            EXPECT_EQ(files(), c.result == Undone ? before : after);
        }
    }
}

// A journal played into files that are not the ones its save changed is refused, the files as
// they are and the journal kept: a journal copied from another folder, tables put back from an
// older copy (over the file, or as a new file), the folder's id gone. A file made a link, a
// folder or a pipe is named, with the way out: the file put back in its place. A journal of the
// build before names no identities; it still writes only plain files of the kinds a save
// changes.
TEST_F(Journal, AJournalNotOfTheseFilesIsRefused) {
    os::testing::TempFolder other{"xbjournal-other"};
    const std::string otherDir = other.dir().string() + "/";
    auto copyAll = [](const fs::path& from, const fs::path& to) {
        for (const auto& e : fs::directory_iterator(from))
            fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
    };
    auto committed = [&](const std::string& folder) {
        Engine e;
        Table* t = e.open(folder + "stock");
        SaveJournal j;
        j.begin(folder);
        put(t, recordOf(9, "COMMITTED"));
        ASSERT_EQ(t->write(9), 0);
        ASSERT_EQ(j.commit().code, 0);
    };
    os::testing::TempFolder outside{"xbjournal-outside"};
    const fs::path target = outside.dir() / "mine.txt";
    struct Case {
        const char* what;
        // Makes the folder (dir(), or otherDir) and its journal; the folder to play back in.
        std::function<std::string()> make;
        bool refused;
        const char* notAFile = nullptr;  // the file no longer a file, and why
        const char* why = nullptr;
    };
    const Case cases[] = {
        {"copied from another folder",
         [&] {
             copyAll(folder_.dir(), other.dir());
             committed(otherDir);  // that folder's own save, and its own id
             diedInSave();
             fs::copy_file(at(kJournalName), otherDir + kJournalName, fs::copy_options::overwrite_existing);
             return otherDir;
         },
         true},
        {"a table put back over itself from an older copy",
         [&] {
             fs::copy_file(at("stock.dbf"), otherDir + "stock.dbf", fs::copy_options::overwrite_existing);
             committed(dir());
             diedInSave();
             fs::copy_file(otherDir + "stock.dbf", at("stock.dbf"), fs::copy_options::overwrite_existing);
             return dir();
         },
         true},
        {"a table put back as a new file from an older copy",
         [&] {
             fs::copy_file(at("stock.dbf"), otherDir + "stock.dbf", fs::copy_options::overwrite_existing);
             committed(dir());
             diedInSave();
             fs::copy_file(otherDir + "stock.dbf", at("stock.new"));
             fs::rename(at("stock.new"), at("stock.dbf"));
             return dir();
         },
         true},
        {"a fixed-record file replaced by another file of other bytes",
         [&] {
             diedInSave();
             fs::copy_file(at("count.dat"), at("count.new"));  // made while the old one is there
             {
                 os::File f(at("count.new"), os::File::Mode::ReadWrite);
                 f.writeAt(0, "Z", 1);
             }
             fs::rename(at("count.new"), at("count.dat"));
             return dir();
         },
         true},
        // Another writer's bytes past the end the dead save left: a playback would cut them off.
        {"a fixed-record file grown since",
         [&] {
             diedInSave();
             os::File f(at("count.dat"), os::File::Mode::ReadWrite);
             f.append("FFFFFFFFFFGGGGGGGGGG", 20);
             return dir();
         },
         true},
        {"the folder's id gone",
         [&] {
             diedInSave();
             fs::remove(at(kFolderIdName));
             return dir();
         },
         true},
        {"a file made a link",
         [&] {
             diedInSave();
             std::ofstream(target) << "my own file";
             fs::remove(at("count.dat"));
             fs::create_symlink(target, at("count.dat"));
             return dir();
         },
         true, "count.dat", "a link to another file, which is not followed"},
        {"a table made a folder",
         [&] {
             diedInSave();
             fs::remove(at("stock.dbf"));
             fs::create_directory(at("stock.dbf"));
             return dir();
         },
         true, "stock.dbf", "a folder, not a file"},
        {"a file made a pipe",
         [&] {
             diedInSave();
             fs::remove(at("count.dat"));
             ::mkfifo(at("count.dat").c_str(), 0666);
             return dir();
         },
         true, "count.dat", "not a regular file (a pipe, a device or a socket), which is not opened"},
        {"of the build before, naming a link and a file of another kind",
         [&] {
             diedInSave();
             std::ofstream(target) << "my own file";
             fs::create_symlink(target, at("link.dat"));
             std::ofstream(at("run.sh")) << "echo hello";
             const std::string salt(8, 's');
             unsigned char h[32] = {'V', 'J', 'N', '1'};
             put32(h + 4, 32);
             put32(h + 8, 4096);
             std::memcpy(h + 16, salt.data(), 8);
             put32(h + 28, checksum(h, 28));
             setJournal(std::string(reinterpret_cast<char*>(h), 32) + entry(salt, 1, 0, 0, "link.dat") +
                        entry(salt, 2, 0, 0, "PLANTED") + entry(salt, 1, 1, 0, "run.sh") +
                        entry(salt, 2, 1, 0, "rm -rf ~"));
             return dir();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& f : {folder_.dir(), other.dir(), outside.dir()}) {
            fs::remove_all(f);
            fs::create_directories(f);
        }
        SetUp();
        const std::string folder = c.make();
        std::ifstream in(folder + kJournalName, std::ios::binary);
        const std::string j((std::istreambuf_iterator<char>(in)), {});
        std::map<std::string, std::string> left;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (!e.is_regular_file() || e.is_symlink()) continue;
            std::ifstream f(e.path(), std::ios::binary);
            left[e.path().filename().string()] = std::string((std::istreambuf_iterator<char>(f)), {});
        }
        const PlayBack pb = playBack(folder);
        EXPECT_EQ(pb.refused, c.refused);
        EXPECT_EQ(pb.undone, false);
        for (const auto& [name, bytes] : left) {
            if (!c.refused && name == kJournalName) continue;
            std::ifstream f(folder + name, std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), {}), bytes) << name;
        }
        if (fs::exists(target)) {
            std::ifstream f(target);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), {}), "my own file");
        }
        if (c.notAFile) {
            EXPECT_EQ(pb.text, "The save journal " + folder + kJournalName + " cannot be played back: " +
                                   folder + c.notAFile + " is no longer a file (" + c.why +
                                   ").  Nothing has been changed.  Make it the file again (remove "
                                   "what stands in its place and put the file back), then start a "
                                   "program on the data folder.");
            EXPECT_TRUE(journalIn(folder));
        } else if (c.refused) {
            EXPECT_EQ(pb.text, "The save journal " + folder + kJournalName +
                                   " does not match the files of this data folder (copied from another "
                                   "folder, or files put back from a copy), so it cannot be played back.  "
                                   "Nothing has been changed.  Restore the whole data folder, this journal with it, from a "
                                   "backup taken while no program was saving (with every program closed).");
            EXPECT_TRUE(journalIn(folder));
        } else {
            EXPECT_EQ(pb.code, 0) << pb.text;
            EXPECT_FALSE(journalIn(folder));
        }
    }
}

// The files a dead save made (a table with its index, a fixed-record file, also when made twice)
// are removed by the playback, and the folder is as before the save (one of them turned into a
// folder is named first, and removed once the folder is); a table the save made again (cut below its
// header, a new counter) still matches and is put back.
TEST_F(Journal, FilesADeadSaveMadeAreRemoved) {
    const auto before = files();
    pid_t child = ::fork();
    if (child == 0) {
        Engine e;
        SaveJournal j;
        j.begin(dir());
        Table* t = e.open(at("stock"));
        bool ok = t && save(t, dir()) > 0;
        ok = ok && e.createTable(at("fresh"), kFields) == 0;
        Table* f = ok ? e.open(at("fresh")) : nullptr;
        if (!f || !f->createIndex(at("fresh"), kTags)) ::_exit(1);
        put(f, recordOf(1, "NEW"));
        ok = ok && f->append() == 0;
        e.close(t);
        ok = ok && e.createTable(at("stock"), kFields, true) == 0;  // made again
        os::File su(at("0001.su1"), os::File::Mode::Create);
        su.writeAt(0, "20240901", 8);
        // A file the save made, removed and made again (a second file of the name).
        writeHeldChanges();
        su.close();
        fs::remove(at("0001.su1"));
        su.open(at("0001.su1"), os::File::Mode::Create);
        su.writeAt(0, "20240902", 8);
        writeHeldChanges();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const char* n : {"fresh.dbf", "fresh.vdx", "0001.su1"}) EXPECT_TRUE(fs::exists(at(n))) << n;
    // A file it made turned into a folder: named, to be removed; nothing changed until it is.
    fs::remove(at("0001.su1"));
    fs::create_directory(at("0001.su1"));
    const PlayBack stuck = playBack(dir());
    EXPECT_TRUE(stuck.refused);
    EXPECT_EQ(stuck.text, "The save journal " + dir() + kJournalName + " cannot be played back: " +
                              dir() + "0001.su1 is no longer a file (a folder, not a file).  Nothing "
                              "has been changed.  Remove what stands in its place (the stopped save "
                              "made the file), then start a program on the data folder.");
    EXPECT_TRUE(fs::exists(at("fresh.dbf")));
    fs::remove(at("0001.su1"));
    const PlayBack pb = playBack(dir());
    EXPECT_EQ(pb.code, 0) << pb.text;
    EXPECT_TRUE(pb.undone);
    for (const char* n : {"fresh.dbf", "fresh.vdx", "0001.su1"}) EXPECT_FALSE(fs::exists(at(n))) << n;
    EXPECT_EQ(files(), before);
    tableWhole(30);
}

// The records of the table as its two tags walk them, and whether each index is whole.
struct Walked {
    long count = -1;
    std::size_t byId = 0, byName = 0;
    int check = -1, mends = 0;
};

class HotJournal : public Journal {
  protected:
    // An empty data folder set up again (for a test that runs its save more than once).
    void fresh() {
        fs::remove_all(folder_.dir());
        fs::create_directories(folder_.dir());
        SetUp();
    }
    Walked walked() {
        Walked w;
        Engine e;
        e.setMendHook([&](const std::string&) { ++w.mends; });
        Table* t = e.open(at("stock"));
        if (!t || t->indexes().size() != 1) return w;
        w.count = t->recCount();
        w.check = t->indexes()[0]->check();
        for (auto [tag, n] : {std::pair{"ID", &w.byId}, std::pair{"NAME", &w.byName}}) {
            t->select(t->tag(tag));
            for (int rc = t->top(); rc == kOk; rc = t->skip(1)) ++*n;
        }
        return w;
    }
};

TEST_F(HotJournal, AJournalWhoseOwnerDiedIsPlayedBackWhenATableIsOpened) {
    const auto before = files();
    diedInSave();
    Engine e;
    Table* t = e.open(at("stock"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->recCount(), 30);
    EXPECT_FALSE(journalIn(dir()));
    EXPECT_EQ(files(), before);
}

TEST_F(HotJournal, ALiveSavesJournalIsLeftAloneByAnOpen) {
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    pid_t child = ::fork();
    if (child == 0) {
        UpdateFile lock;
        Engine e;
        Table* t = e.open(at("stock"));
        SaveJournal j;
        if (!lock.take(dir()) || !t) ::_exit(1);
        j.begin(dir());
        if (save(t, dir()) <= 0) ::_exit(1);
        char c = 'S';
        if (::write(toParent[1], &c, 1) != 1 || ::read(toChild[0], &c, 1) != 1) ::_exit(1);
        writeHeldChanges();
        if (::write(toParent[1], &c, 1) != 1 || ::read(toChild[0], &c, 1) != 1) ::_exit(1);
        ::_exit(j.commit().code == 0 ? 0 : 1);
    }
    char c = 0;
    // The save is still running: its journal stays, and it is seen as its batches were written
    // (none yet, then one), the table and its index together.
    for (int written : {30, 70}) {
        ASSERT_EQ(::read(toParent[0], &c, 1), 1);
        Engine e;
        Table* t = e.open(at("stock"));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(fs::exists(at(kJournalName)));
        EXPECT_EQ(t->recCount(), written);
        t->select(t->tag("ID"));
        EXPECT_EQ(t->seek("000070"), written == 70 ? kOk : kEof) << e.errorText();
        if (written == 30) {
            ASSERT_EQ(::write(toChild[1], &c, 1), 1);
        }
    }
    ASSERT_EQ(::write(toChild[1], &c, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(journalIn(dir()));
    EXPECT_EQ(walked().count, 70);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
}

// The saver is killed at each of its file writes in turn; a reader that had the table open all
// along then uses the index (and mends it where the kill left it behind), and the next save
// takes the lock. The reader's mend waits for the dead save to be played back, so the index
// ends whole with the table as before the save.
int writesLeft = 0;
void killAtWrite(const std::string&) {
    if (--writesLeft == 0) ::_exit(77);
}

TEST_F(HotJournal, AReaderMendsAnIndexOnlyAfterTheDeadSaveIsPlayedBack) {
    const auto before = files();
    int points = 0, readerMends = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("killed at write " + std::to_string(at));
        fs::remove_all(folder_.dir());
        fs::create_directories(folder_.dir());
        SetUp();
        Engine reader;
        reader.setMendHook([&](const std::string&) { ++readerMends; });
        Table* r = reader.open(this->at("stock"));
        ASSERT_NE(r, nullptr);
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            UpdateFile lock;
            Engine e;
            Table* t = e.open(this->at("stock"));
            if (!lock.take(dir()) || !t) ::_exit(1);
            SaveJournal j;
            j.begin(dir());
            writesLeft = at;
            os::File::setChangeHook(killAtWrite);
            if (save(t, dir()) <= 0) ::_exit(1);
            ::_exit(j.commit().code == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 0) break;
        ASSERT_EQ(WEXITSTATUS(status), 77);
        ++points;
        EXPECT_EQ(r->indexes()[0]->check(), kOk) << reader.errorText();
        r->select(r->tag("NAME"));
        EXPECT_EQ(r->top(), kOk) << reader.errorText();
        // The next save.
        {
            UpdateFile lock;
            ASSERT_TRUE(lock.take(dir()));
            EXPECT_EQ(playBack(dir()).code, 0);
        }
        const Walked w = walked();
        EXPECT_EQ(w.check, kOk);
        EXPECT_EQ(w.count, 30);
        EXPECT_EQ(w.byId, 30u);
        EXPECT_EQ(w.byName, 30u);
        EXPECT_EQ(w.mends, 0);
        EXPECT_EQ(files(), before);
        if (HasFailure()) break;
    }
    std::printf("kill points: %d; reader mends: %d\n", points, readerMends);
    EXPECT_GT(points, 40);
}

TEST_F(HotJournal, AnIndexChangedSinceTheDeadSaveIsRebuiltNotGivenOldPages) {
    diedInSave();
    {
        // Another process changes the index after the save died (here: a rebuild, holding the
        // lock so that the open does not play the journal back first).
        UpdateFile lock;
        ASSERT_TRUE(lock.take(dir()));
        Engine e;
        Table* t = e.open(at("stock"));
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->reindex(), kOk) << e.errorText();
    }
    const PlayBack pb = playBack(dir());
    EXPECT_EQ(pb.code, 0) << pb.text;
    EXPECT_TRUE(pb.undone);
    const Walked w = walked();
    EXPECT_EQ(w.mends, 1);
    EXPECT_EQ(w.check, kOk);
    EXPECT_EQ(w.count, 30);
    EXPECT_EQ(w.byId, 30u);
    EXPECT_EQ(w.byName, 30u);
}

// The flush at the commit fails (EIO) at each of its syncs in turn: the save is put back; when
// it is the flush of the journal's cut (the files on disk already), the journal is removed and
// the save stands.
int syncsLeft = 0;
bool cutFailed = false;  // the failed sync was the journal's after a changed file's
bool fileSynced = false;
int failSync(const std::string& path) {
    const bool journal = fs::path(path).filename() == kJournalName;
    if (syncsLeft > 0 && --syncsLeft == 0) {
        cutFailed = journal && fileSynced;
        return EIO;
    }
    fileSynced |= !journal && fs::is_regular_file(path);
    return 0;
}

TEST_F(HotJournal, AFailedFlushAtTheCommitPutsTheSaveBack) {
    const auto before = files();
    int points = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("sync " + std::to_string(at) + " failed");
        fs::remove_all(folder_.dir());
        fs::create_directories(folder_.dir());
        SetUp();
        Engine e;
        Table* t = e.open(this->at("stock"));
        SaveJournal j;
        j.begin(dir());
        ASSERT_GT(save(t, dir()), 0);
        syncsLeft = at;
        cutFailed = fileSynced = false;
        os::setSyncHook(failSync);
        const SaveJournal::Commit c = j.commit();
        os::setSyncHook(nullptr);
        if (syncsLeft > 0) {
            EXPECT_EQ(c.code, 0);
            EXPECT_FALSE(c.unconfirmed);
            break;
        }
        ++points;
        if (cutFailed) {
            // The save stands, told unconfirmed.
            EXPECT_EQ(c.code, 0);
            EXPECT_TRUE(c.unconfirmed);
            EXPECT_EQ(c.failure.path, this->at(kJournalName));
            EXPECT_EQ(c.failure.err, EIO);
            EXPECT_FALSE(fs::exists(this->at(kJournalName)));
            e.closeAll();
            EXPECT_EQ(walked().count, 70);
            continue;
        }
        EXPECT_EQ(c.code, eWrite);
        EXPECT_FALSE(c.unconfirmed);
        EXPECT_EQ(c.failure.err, EIO);
        EXPECT_EQ(c.back.code, 0) << c.back.text;
        EXPECT_FALSE(journalIn(dir()));
        e.closeAll();
        EXPECT_EQ(files(), before);
        EXPECT_EQ(walked().count, 30);
    }
    EXPECT_GE(points, 4);  // the table, the index, the fixed-record file, the journal's cut
}

// An allocation refused inside a change call fails the call as a write (with its own text,
// never as damage), and one inside the write-out of the commit's last batch fails the save,
// which is put back.
bool refuseMemory = false;  // at the next write of a file of the folder
void refuseMemoryAtWrite(const std::string& path) {
    if (!refuseMemory || fs::path(path).filename() == kJournalName) return;
    refuseMemory = false;
    throw std::bad_alloc();
}

TEST_F(HotJournal, MemoryRefusedFailsTheCallOrTheSaveNeverAsDamage) {
    const auto before = files();
    os::File::setChangeHook(refuseMemoryAtWrite);
    {
        Engine e;
        Table* t = e.open(at("stock"));
        put(t, recordOf(1, "CHANGED"));
        refuseMemory = true;
        EXPECT_EQ(t->write(1), eWrite);
        EXPECT_NE(e.errorText().find("not enough memory"), std::string::npos) << e.errorText();
    }
    {
        Engine e;
        Table* t = e.open(at("stock"));
        SaveJournal j;
        j.begin(dir());
        ASSERT_GT(save(t, dir()), 0);
        refuseMemory = true;
        const SaveJournal::Commit c = j.commit();
        EXPECT_EQ(c.code, eWrite);
        EXPECT_EQ(c.failure.err, ENOMEM);
        EXPECT_EQ(c.back.code, 0) << c.back.text;
        EXPECT_FALSE(journalIn(dir()));
        e.closeAll();
        EXPECT_EQ(files(), before);
    }
    refuseMemory = false;
    os::File::setChangeHook(nullptr);
    const Walked w = walked();
    EXPECT_EQ(w.check, kOk);
    EXPECT_EQ(w.count, 30);
    EXPECT_EQ(w.byName, 30u);
}

// ---- batches -------------------------------------------------------------------------------

int syncsSeen = 0;
int countSync(const std::string&) {
    ++syncsSeen;
    return 0;
}

// A save's flushes (the journal's, the folder's, each changed file's at the commit) are as many
// for a save that changes a thousand pages as for one that changes a few; until the batch is
// written, every handle of the process reads the held changes (a fixed-record file here) and
// the file itself still holds the old bytes.
TEST_F(Journal, ASavesFlushesStayFewWhateverThePagesItChanges) {
    int flushes[2] = {}, syncs[2] = {};
    for (int big : {0, 1}) {
        SCOPED_TRACE(big ? "a thousand pages" : "a few pages");
        fs::remove_all(folder_.dir());
        fs::create_directories(folder_.dir());
        SetUp();
        Engine e;
        Table* t = e.open(at("stock"));
        ASSERT_NE(t, nullptr);
        syncsSeen = 0;
        os::setSyncHook(countSync);
        SaveJournal j;
        j.begin(dir());
        ASSERT_GT(save(t, dir()), 0);
        for (int i = 71; big && i <= 2000; ++i) {
            put(t, recordOf(i, "G" + std::to_string(i * 7919 % 4000)));
            ASSERT_EQ(t->append(), 0) << e.errorText();
        }
        os::File other(at("count.dat"), os::File::Mode::Read);
        char b[10];
        ASSERT_EQ(other.readAt(40, b, 10), 10u);
        EXPECT_EQ(std::string(b, 10), "EEEEEEEEEE");
        EXPECT_EQ(other.size(), 50u);
        EXPECT_EQ(fs::file_size(at("count.dat")), 30u);
        EXPECT_EQ(j.commit().code, 0);
        os::setSyncHook(nullptr);
        flushes[big] = j.flushes();
        syncs[big] = syncsSeen;
        EXPECT_EQ(fs::file_size(at("count.dat")), 50u);
        e.closeAll();
        tableWhole(big ? 2000 : 70);
    }
    // The batch's two (its entries, then the header that vouches for them), and the cut that
    // ends the save.
    EXPECT_EQ(flushes[0], 3);
    EXPECT_EQ(flushes[1], 3);
    EXPECT_EQ(syncs[0], syncs[1]);
}

// A power cut that loses every file's writes after its last flush, at the end of a save told
// saved: the save stands (the journal's cut was flushed before the save was told). The same
// cut after a batch was written, the save not yet told, puts it back whole.
std::map<std::string, std::string> durable;  // by file name: the bytes at its last flush
int keepFlushed(const std::string& path) {
    if (fs::is_regular_file(path)) {
        std::ifstream in(path, std::ios::binary);
        durable[fs::path(path).filename().string()] = std::string((std::istreambuf_iterator<char>(in)), {});
    }
    return 0;
}
TEST_F(HotJournal, ASaveToldSavedStandsAfterAPowerCut) {
    for (bool told : {true, false}) {
        SCOPED_TRACE(told ? "after the save was told saved" : "after a batch, before the end");
        fresh();
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            durable.clear();
            for (const auto& e : fs::directory_iterator(folder_.dir())) keepFlushed(e.path().string());
            UpdateFile lock;
            Engine e;
            Table* t = e.open(at("stock"));
            if (!lock.take(dir()) || !t) ::_exit(1);
            os::setSyncHook(keepFlushed);
            SaveJournal j;
            j.begin(dir());
            if (save(t, dir()) <= 0) ::_exit(1);
            if (told) {
                if (j.commit().code != 0) ::_exit(1);
            } else {
                writeHeldChanges();
            }
            // The power cut: each file as at its last flush, a file never flushed gone.
            for (const auto& f : fs::directory_iterator(folder_.dir())) {
                const std::string n = f.path().filename().string();
                if (!durable.count(n)) {
                    fs::remove(f.path());
                    continue;
                }
                std::ofstream(f.path(), std::ios::binary | std::ios::trunc) << durable[n];
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(walked().count, told ? 70 : 30);
        EXPECT_FALSE(journalIn(dir()));
    }
}

// The folder is flushed for the journal's name only by a save that makes the file: a commit
// leaves it idle (one byte) with its name on disk, so the next save flushes the journal and the
// files it changed only; a playback removes it, and the save after flushes the folder again.
std::vector<std::string> synced;
int noteSync(const std::string& path) {
    synced.push_back(path);
    return 0;
}
TEST_F(Journal, OnlyASaveThatMakesTheJournalFlushesTheFolder) {
    Engine e;
    Table* t = e.open(at("stock"));
    auto folderFlushes = [&](bool commit, bool flushedFirst = false) {
        synced.clear();
        os::setSyncHook(noteSync);
        SaveJournal j;
        j.begin(dir());
        put(t, recordOf(1, "S" + std::to_string(t->recCount())));
        EXPECT_EQ(t->write(1), 0);
        put(t, recordOf(static_cast<int>(t->recCount()) + 1, "NEW"));
        EXPECT_EQ(t->append(), 0);
        if (flushedFirst) os::syncFolder(dir());  // as the update lock does for names a save made
        if (commit)
            EXPECT_EQ(j.commit().code, 0);
        else
            EXPECT_EQ(j.rollback().code, 0);
        os::setSyncHook(nullptr);
        int n = 0;
        for (const std::string& p : synced) n += fs::path(p) == folder_.dir() || p == dir();
        return n;
    };
    EXPECT_EQ(folderFlushes(true), 1);
    EXPECT_EQ(fs::file_size(at(kJournalName)), kIdleJournalSize);
    EXPECT_EQ(folderFlushes(true), 0);
    EXPECT_EQ(folderFlushes(false), 1);  // the playback's, after removing the journal
    EXPECT_FALSE(fs::exists(at(kJournalName)));
    EXPECT_EQ(folderFlushes(true), 1);
    // The journal made again, its name put on disk by a flush of the folder before the commit:
    // the journal flushes the folder no more.
    EXPECT_EQ(folderFlushes(false), 1);
    EXPECT_EQ(folderFlushes(true, true), 1);
    e.closeAll();
    tableWhole(34);  // four saves stood
}

// A program outside any save changes a table while a save of another process holds changes of
// it: its change waits until the save has written them, and then stands beside the save's.
TEST_F(Journal, AWriterOfAnotherProcessWaitsForTheHeldChangesAndItsChangeStands) {
    int go[2], done[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(done), 0);
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        char c = 0;
        if (::read(go[0], &c, 1) != 1) ::_exit(1);
        Engine o;
        Table* u = o.open(at("stock"));
        if (!u) ::_exit(1);
        std::memcpy(u->buffer(), recordOf(2, "OTHER").data(), kWidth);
        const int rc = u->write(2);
        c = 'D';
        (void)!::write(done[1], &c, 1);
        ::_exit(rc == 0 ? 0 : 1);
    }
    {
        UpdateFile lock;
        ASSERT_TRUE(lock.take(dir()));
        Engine e;
        Table* t = e.open(at("stock"));
        ASSERT_NE(t, nullptr);
        SaveJournal j;
        j.begin(dir());
        put(t, recordOf(1, "SAVED"));
        ASSERT_EQ(t->write(1), 0);
        put(t, recordOf(31, "NEW"));
        ASSERT_EQ(t->append(), 0);
        char c = 'G';
        ASSERT_EQ(::write(go[1], &c, 1), 1);
        ::usleep(300 * 1000);
        pollfd p{done[0], POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 0), 0) << "the other program's change did not wait";
        EXPECT_EQ(j.commit().code, 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {go[0], go[1], done[0], done[1]}) ::close(fd);
    tableWhole(31);
    Engine e;
    Table* t = e.open(at("stock"));
    t->select(t->tag("NAME"));
    for (const char* name : {"SAVED", "OTHER", "NEW"}) EXPECT_EQ(t->seek(name), kOk) << name;
    ASSERT_EQ(t->go(2), kOk);
    EXPECT_EQ(std::string(t->buffer(), kWidth), recordOf(2, "OTHER"));
}

// A save of several batches (the bound made small: each change call ends the batch before
// it), killed at each of its file writes in turn (every write of every batch's write-out, up to
// the commit's): once the journal is played back, the folder is as before the save.
TEST_F(HotJournal, ASaveOfManyBatchesKilledAtEachWriteIsPlayedBackWhole) {
    fresh();
    const auto before = files();
    const xb::testing::KillCount n = xb::testing::killAtEachWrite(
        folder_.dir(), 0, 1, [&] { fresh(); },
        [&] {
            UpdateFile lock;
            Engine e;
            Table* t = e.open(at("stock"));
            if (!lock.take(dir()) || !t) return 1;
            setBatchBound(1);
            SaveJournal j;
            j.begin(dir());
            for (int i = 31; i <= 38; ++i) {
                put(t, recordOf(i, "A" + std::to_string(i)));
                if (t->append() != 0) return 1;
            }
            for (int i = 1; i <= 3; ++i) {
                put(t, recordOf(i, "M" + std::to_string(i)));
                if (t->write(i) != 0) return 1;
            }
            // The appends' batches are in the file before the commit.
            if (fs::file_size(at("stock.dbf")) != 97u + 38 * 107 + 1) return 1;
            os::File f(dir() + "count.dat", os::File::Mode::ReadWrite);
            f.writeAt(10, "XXXXXXXXXX", 10);
            f.writeAt(40, "EEEEEEEEEE", 10);
            return j.commit().code == 0 ? 0 : 1;
        },
        [&](int) {
            {
                UpdateFile lock;
                ASSERT_TRUE(lock.take(dir()));
                EXPECT_EQ(playBack(dir()).code, 0);
            }
            EXPECT_EQ(files(), before);
            const Walked w = walked();
            EXPECT_EQ(w.check, kOk);
            EXPECT_EQ(w.byName, 30u);
            EXPECT_EQ(w.mends, 0);
        });
    std::printf("kill points %d (%d with the journal on disk)\n", n.points, n.journaled);
    EXPECT_GT(n.points, 50);
    EXPECT_GT(n.journaled, 40);
}

// A save of several batches killed at each of its file writes in turn, with a reader of this
// process whose table was open all along: a look-only engine first (it reads nothing of the
// dead save and changes no file: it says the save is pending), then the reader's next calls,
// which find the table changed and play the dead save back before they read: the reader sees
// the table as before the save, or as the save left it when it had ended, never a part.
TEST_F(HotJournal, AReaderWhoseTableWasOpenBeforeAKillReadsNothingOfTheDeadSave) {
    fresh();
    const auto before = files();
    std::unique_ptr<Engine> reader;
    Table* r = nullptr;
    int halves = 0, pending = 0;
    const xb::testing::KillCount n = xb::testing::killAtEachWrite(
        folder_.dir(), 0, 1,
        [&] {
            reader.reset();
            fresh();
            reader = std::make_unique<Engine>();
            r = reader->open(at("stock"));
            ASSERT_NE(r, nullptr);
            ASSERT_EQ(r->recCount(), 30);
        },
        [&] {
            UpdateFile lock;
            Engine e;
            Table* t = e.open(at("stock"));
            if (!lock.take(dir()) || !t) return 1;
            setBatchBound(1);
            SaveJournal j;
            j.begin(dir());
            for (int i = 31; i <= 38; ++i) {
                put(t, recordOf(i, "A" + std::to_string(i)));
                if (t->append() != 0) return 1;
            }
            for (int i = 1; i <= 3; ++i) {
                put(t, recordOf(i, "M" + std::to_string(i)));
                if (t->write(i) != 0) return 1;
            }
            return j.commit().code == 0 ? 0 : 1;
        },
        [&](int) {
            const auto left = files();
            {
                Engine look;
                lookOnly(look);
                Table* v = look.open(at("stock"));
                if (journalIn(dir())) {
                    ++pending;
                    EXPECT_EQ(v, nullptr);
                    EXPECT_NE(look.errorText().find("has not been undone"), std::string::npos)
                        << look.errorText();
                }
            }
            EXPECT_TRUE(files() == left);
            ASSERT_EQ(r->indexes()[0]->check(), kOk) << reader->errorText();
            r->select(r->tag("NAME"));
            std::size_t steps = 0, ofTheSave = 0;
            for (int rc = r->top(); rc == kOk; rc = r->skip(1), ++steps)
                ofTheSave += r->buffer()[7] == 'A' || r->buffer()[7] == 'M';
            const bool whole = (r->recCount() == 30 && steps == 30 && ofTheSave == 0) ||
                               (r->recCount() == 38 && steps == 38 && ofTheSave == 11);
            halves += !whole;
            EXPECT_TRUE(whole) << r->recCount() << " records, " << steps << " walked, "
                               << ofTheSave << " of the save";
            // A journal still there covers only bytes no reader counts (behind the end mark).
            {
                UpdateFile lock;
                ASSERT_TRUE(lock.take(dir()));
                EXPECT_EQ(playBack(dir()).code, 0);
            }
            if (r->recCount() == 30) {
                EXPECT_TRUE(files() == before);
            }
            EXPECT_EQ(walked().byName, std::size_t(r->recCount()));
        });
    reader.reset();
    std::printf("kill points %d (%d with the journal on disk), look-only refusals %d, halves read %d\n",
                n.points, n.journaled, pending, halves);
    EXPECT_GT(n.journaled, 40);
    EXPECT_EQ(pending, n.journaled);
}

// A save's batch is written, and the save dies; a program outside any save that read the
// table while the save ran (its change counter the batch's) then changes a record, and the
// next save plays the journal back: the change stands, as it was made after the playback its
// own call made first.
TEST_F(HotJournal, AChangeOutsideASaveAfterTheSaveDiedStandsThroughThePlayback) {
    int batch[2], die[2];
    ASSERT_EQ(::pipe(batch), 0);
    ASSERT_EQ(::pipe(die), 0);
    Engine w;
    Table* t = w.open(at("stock"));
    ASSERT_NE(t, nullptr);
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        UpdateFile lock;
        Engine e;
        Table* s = e.open(at("stock"));
        if (!lock.take(dir()) || !s) ::_exit(1);
        SaveJournal j;
        j.begin(dir());
        if (save(s, dir()) <= 0) ::_exit(1);
        writeHeldChanges();
        char c = 'B';
        if (::write(batch[1], &c, 1) != 1) ::_exit(1);
        (void)!::read(die[0], &c, 1);
        ::_exit(0);  // dies in its save
    }
    char c = 0;
    ASSERT_EQ(::read(batch[0], &c, 1), 1);
    EXPECT_EQ(t->recCount(), 70);  // the live save's batch
    ASSERT_EQ(::write(die[1], &c, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(journalIn(dir()));
    put(t, recordOf(2, "OTHER"));
    ASSERT_EQ(t->write(2), kOk) << w.errorText();
    {
        UpdateFile lock;
        ASSERT_TRUE(lock.take(dir()));
        EXPECT_EQ(playBack(dir()).code, 0);
    }
    w.closeAll();
    tableWhole(30);
    Engine e;
    Table* v = e.open(at("stock"));
    ASSERT_EQ(v->go(2), kOk);
    EXPECT_EQ(std::string(v->buffer(), kWidth), recordOf(2, "OTHER"));
    v->select(v->tag("NAME"));
    EXPECT_EQ(v->seek("OTHER"), kOk);
    for (int fd : {batch[0], batch[1], die[0], die[1]}) ::close(fd);
}

// While another process plays a dead save back (here: it holds the update lock for a moment
// before it does), an open waits for it and reads the table put back; a look-only engine, with
// nobody playing it back, says the save is pending and changes nothing.
TEST_F(HotJournal, AnOpenWaitsForAnotherProcessesPlaybackAndALookOnlyOneRefuses) {
    const auto before = files();
    diedInSave();
    {
        Engine look;
        lookOnly(look);
        EXPECT_EQ(look.open(at("stock")), nullptr);
        EXPECT_NE(look.errorText().find("has not been undone"), std::string::npos) << look.errorText();
        EXPECT_TRUE(journalIn(dir()));
    }
    int taken[2];
    ASSERT_EQ(::pipe(taken), 0);
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        UpdateFile lock;
        if (!lock.take(dir())) ::_exit(1);
        char c = 'T';
        if (::write(taken[1], &c, 1) != 1) ::_exit(1);
        ::usleep(300 * 1000);
        ::_exit(playBack(dir()).code == 0 ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(taken[0], &c, 1), 1);
    for (bool looking : {false, true}) {
        Engine e;
        if (looking) lookOnly(e);
        Table* t = e.open(at("stock"));
        ASSERT_NE(t, nullptr) << e.errorText();
        EXPECT_FALSE(journalIn(dir()));
        EXPECT_EQ(t->recCount(), 30);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(files(), before);
    for (int fd : {taken[0], taken[1]}) ::close(fd);
}

// One batch whose journal entries take more than one write (a fixed-record file of 120 KB
// overwritten whole), killed at each of its file writes in turn: the journal is never refused,
// and once it is played back the folder is as before.
TEST_F(HotJournal, ABatchWrittenInSeveralPiecesKilledAtEachWriteIsNeverRefused) {
    const std::string big(120 * 1024, 'o');
    auto setUp = [&] {
        fresh();
        std::ofstream(at("big.dat"), std::ios::binary) << big;
    };
    setUp();
    const auto before = files();
    const xb::testing::KillCount n = xb::testing::killAtEachWrite(
        folder_.dir(), 0, 1, setUp,
        [&] {
            UpdateFile lock;
            if (!lock.take(dir())) return 1;
            SaveJournal j;
            j.begin(dir());
            os::File f(dir() + "big.dat", os::File::Mode::ReadWrite);
            const std::string n(big.size(), 'n');
            f.writeAt(0, n.data(), n.size());
            return j.commit().code == 0 ? 0 : 1;
        },
        [&](int) {
            UpdateFile lock;
            ASSERT_TRUE(lock.take(dir()));
            const PlayBack pb = playBack(dir());
            EXPECT_FALSE(pb.refused) << pb.text;
            EXPECT_EQ(pb.code, 0) << pb.text;
            EXPECT_EQ(files(), before);
        });
    EXPECT_GT(n.journaled, 2);
}

// The change hook of the refused-write test: notes each change of a file of the folder (the
// journal's own left out) and refuses the one numbered refuseAt (from 1; 0: none).
std::vector<std::string> changed;
int refuseAt = 0;
void noteChange(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    if (name == kJournalName) return;
    changed.push_back(name);
    if (static_cast<int>(changed.size()) == refuseAt) throw os::Error("write", path, EIO);
}

// One batch of a save: a record rewritten, appends, a fixed-record file between them. False
// at the first call refused.
bool batchCalls(Table* t, const std::string& folder) {
    auto put = [&](int id, const std::string& name) {
        std::memcpy(t->buffer(), recordOf(id, name).data(), kWidth);
    };
    put(5, "FIRST");
    if (t->write(5) != 0) return false;
    put(31, "B31");
    if (t->append() != 0) return false;
    try {
        os::File f(folder + "count.dat", os::File::Mode::ReadWrite);
        f.writeAt(10, "XXXXXXXXXX", 10);
    } catch (const os::Error&) {
        return false;
    }
    put(32, "B32");
    return t->append() == 0;
}

// A batch is written out in the order its changes were made, over all its files; a write
// refused in it (at each write in turn) leaves the folder as the same changes made at once
// would have left it, refused at the same write, and the save goes on: the record the batch
// rewrote is rewritten again, a record appended, the commit stands and the table reads whole.
TEST_F(HotJournal, ARefusedWriteOfABatchLeavesWhatTheChangesMadeAtOnceWould) {
    // The changes made at once, none refused: their files in order.
    fresh();
    std::vector<std::string> atOnce;
    {
        Engine e;
        Table* t = e.open(at("stock"));
        changed.clear();
        refuseAt = 0;
        os::File::setChangeHook(noteChange);
        ASSERT_TRUE(batchCalls(t, dir()));
        os::File::setChangeHook(nullptr);
        atOnce = changed;
    }
    ASSERT_GT(atOnce.size(), 6u);
    for (int k = 0; k <= static_cast<int>(atOnce.size()); ++k) {
        SCOPED_TRACE("write " + std::to_string(k) + " refused");
        std::map<std::string, std::string> left;
        if (k > 0) {
            fresh();
            Engine e;
            Table* t = e.open(at("stock"));
            changed.clear();
            refuseAt = k;
            os::File::setChangeHook(noteChange);
            EXPECT_FALSE(batchCalls(t, dir()));
            os::File::setChangeHook(nullptr);
            e.closeAll();
            left = files();
        }
        fresh();
        UpdateFile lock;
        ASSERT_TRUE(lock.take(dir()));
        Engine e;
        Table* t = e.open(at("stock"));
        SaveJournal j;
        j.begin(dir());
        ASSERT_TRUE(batchCalls(t, dir()));
        changed.clear();
        refuseAt = k;
        os::File::setChangeHook(noteChange);
        bool refused = false;
        try {
            writeHeldChanges();
        } catch (const os::Error& x) {
            refused = x.err() == EIO;
        }
        os::File::setChangeHook(nullptr);
        EXPECT_EQ(refused, k > 0);
        if (k == 0) {
            EXPECT_EQ(changed, atOnce);
        } else {
            auto now = files();
            now.erase(kLockName);
            left.erase(kLockName);
            EXPECT_EQ(now, left);
        }
        std::memcpy(t->buffer(), recordOf(5, "AGAIN").data(), kWidth);
        ASSERT_EQ(t->write(5), 0) << e.errorText();
        std::memcpy(t->buffer(), recordOf(40, "B40").data(), kWidth);
        ASSERT_EQ(t->append(), 0) << e.errorText();
        ASSERT_EQ(j.commit().code, 0);
        e.closeAll();
        const Walked w = walked();
        EXPECT_EQ(w.check, kOk);
        EXPECT_EQ(w.byId, static_cast<std::size_t>(w.count));
        EXPECT_EQ(w.byName, static_cast<std::size_t>(w.count));
        Engine r;
        Table* u = r.open(at("stock"));
        u->select(u->tag("NAME"));
        EXPECT_EQ(u->seek("AGAIN"), kOk);
        EXPECT_NE(u->seek("FIRST"), kOk);
        EXPECT_EQ(u->seek("B40"), kOk);
    }
}

// A batch forgotten whole (its first write refused): what this process read in it is read
// again, though the change counter and the index generation come back, by another handle's
// change, to the ones it was read at: a rewrite of the record stood on takes out the key the
// file has, not the forgotten one, and the index pages are the file's, not the cached ones.
TEST_F(HotJournal, WhatAForgottenBatchHeldIsReadAgain) {
    UpdateFile lock;
    ASSERT_TRUE(lock.take(dir()));
    Engine e, other;
    e.setMapFiles(false);  // as on a network share: every page read is kept in the cache
    Table* t = e.open(at("stock"));
    Table* u = other.open(at("stock"));
    SaveJournal j;
    j.begin(dir());
    put(t, recordOf(5, "FIRST"));
    ASSERT_EQ(t->write(5), 0);
    changed.clear();
    refuseAt = 1;
    os::File::setChangeHook(noteChange);
    EXPECT_THROW(writeHeldChanges(), os::Error);
    os::File::setChangeHook(nullptr);
    put(u, recordOf(7, "OTHER"));
    ASSERT_EQ(u->write(7), 0);
    put(t, recordOf(5, "AGAIN"));
    ASSERT_EQ(t->write(5), 0) << e.errorText();
    ASSERT_EQ(j.commit().code, 0);
    e.closeAll();
    other.closeAll();
    const Walked w = walked();
    EXPECT_EQ(w.check, kOk);
    EXPECT_EQ(w.byName, 30u);
    EXPECT_EQ(w.mends, 0);
    Engine r;
    Table* v = r.open(at("stock"));
    v->select(v->tag("NAME"));
    for (const char* name : {"AGAIN", "OTHER"}) EXPECT_EQ(v->seek(name), kOk) << name;
    for (const char* name : {"N85", "FIRST"}) EXPECT_NE(v->seek(name), kOk) << name;
}

// ---- rebuilds ------------------------------------------------------------------------------

class Rebuild : public HotJournal {
  protected:
    // The table file and the fixed-record file as files() masks them (the index aside).
    std::map<std::string, std::string> tableFiles() const {
        auto all = files();
        all.erase("stock.vdx");
        return all;
    }
    // How a look-only engine (which rebuilds nothing) finds the index: refused (marked as being
    // rebuilt, or behind its table), or taken as matching, when every tag must hold exactly
    // the records its filter takes, in (key, record) order.
    enum class Seen { Refused, Matching, Wrong };
    Seen seen() {
        Engine e;
        lookOnly(e);
        Table* t = e.open(at("stock"));
        if (!t || t->indexes().size() != 1) return Seen::Wrong;
        if (t->indexes()[0]->check() != kOk) return Seen::Refused;
        for (const auto& tag : t->indexes()[0]->tags()) {
            std::vector<std::pair<std::string, long>> want, walked;
            for (long r = 1; r <= t->recCount(); ++r) {
                if (t->go(r) != kOk) return Seen::Wrong;
                const std::string rec(t->buffer(), static_cast<std::size_t>(t->recWidth()));
                if (tag->takes(rec)) want.push_back({tag->keyOf(rec), r});
            }
            std::sort(want.begin(), want.end());
            t->select(tag.get());
            for (int rc = t->top(); rc == kOk; rc = t->skip(1))
                walked.push_back({tag->keyOf(std::string(t->buffer(), t->recWidth())), t->recNo()});
            if (walked != want) return Seen::Wrong;
        }
        return Seen::Matching;
    }
};

// Each run that rewrites the whole index, in a save (the update lock and its journal) and
// outside one (the lock alone), killed at each of its file writes in turn. After the kill the
// next taking of the lock plays the journal back; the table is then as before, the index is
// never taken as matching when it does not match, and its first use rebuilds it where it was
// left marked.
TEST_F(Rebuild, ARebuildKilledAtEachWriteLeavesTheIndexMatchingOrMarked) {
    struct Case {
        const char* what;
        bool inSave;
        int (*run)(Table*, const std::string& stock);
        bool deletes;  // two records deleted before the run (a pack then drops them)
    };
    const Case cases[] = {
        {"reindex in a save", true, [](Table* t, const std::string&) { return t->reindex(); }, false},
        {"index created anew in a save", true,
         [](Table* t, const std::string& stock) { return t->createIndex(stock, kTags) ? 0 : -1; }, false},
        {"pack in a save", true, [](Table* t, const std::string&) { return t->pack(); }, true},
        {"reindex outside a save", false, [](Table* t, const std::string&) { return t->reindex(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto setUp = [&] {
            fresh();
            if (!c.deletes) return;
            Engine e;
            Table* t = e.open(at("stock"));
            for (long r : {3, 4}) {
                ASSERT_EQ(t->go(r), kOk);
                t->markDeleted(true);
                ASSERT_EQ(t->write(r), kOk) << e.errorText();
            }
        };
        setUp();
        const auto before = tableFiles();
        const std::size_t live = c.deletes ? 28 : 30;
        int marked = 0, matching = 0;
        auto judge = [&](int) {
            {
                UpdateFile lock;  // the next save, which plays a journal left there back
                ASSERT_TRUE(lock.take(dir()));
                EXPECT_EQ(playBack(dir()).code, 0);
            }
            EXPECT_EQ(tableFiles(), before);
            const Seen s = seen();
            EXPECT_NE(s, Seen::Wrong);
            marked += s == Seen::Refused;
            matching += s == Seen::Matching;
            const Walked w = walked();  // mends a marked index
            EXPECT_EQ(w.check, kOk);
            EXPECT_EQ(w.mends, s == Seen::Refused ? 1 : 0);
            EXPECT_EQ(w.byId, 30u);
            EXPECT_EQ(w.byName, live);
            EXPECT_EQ(seen(), Seen::Matching);
        };
        const xb::testing::KillCount n = xb::testing::killAtEachWrite(
            folder_.dir(), 0, 1, setUp,
            [&] {
                UpdateFile lock;
                Engine e;
                Table* t = e.open(at("stock"));
                if (!lock.take(dir()) || !t) return 1;
                SaveJournal j;
                if (c.inSave) j.begin(dir());
                if (c.run(t, at("stock")) != 0) return 1;
                return c.inSave && j.commit().code != 0 ? 1 : 0;
            },
            judge);
        std::printf("%s: kill points %d (%d with the journal on disk), index marked %d, "
                    "matching %d\n", c.what, n.points, n.journaled, marked, matching);
        EXPECT_GT(marked, 0);
        EXPECT_GT(matching, 0);
    }
}

// A pack killed at each of its file writes, in a save and outside one (the lock alone),
// with a reader whose table was open all along. A look-only engine then reads nothing and
// changes no file (a dead save pending, or the table being repaired); the reader's next call
// plays the dead save back before anything else, or finishes a pack cut short outside a save
// under the update lock; the next save's lock finds nothing left to do: no record lost, the
// index whole.
TEST_F(Rebuild, APackKilledAtEachWriteIsFinishedOnlyOverNoDeadSave) {
    for (bool inSave : {true, false}) {
        SCOPED_TRACE(inSave ? "in a save" : "outside a save");
        std::unique_ptr<Engine> reader;
        Table* r = nullptr;
        auto setUp = [&] {
            reader.reset();
            fresh();
            Engine e;
            Table* t = e.open(at("stock"));
            for (long rec : {3, 4}) {
                ASSERT_EQ(t->go(rec), kOk);
                t->markDeleted(true);
                ASSERT_EQ(t->write(rec), kOk) << e.errorText();
            }
            reader = std::make_unique<Engine>();
            r = reader->open(at("stock"));
            ASSERT_NE(r, nullptr);
        };
        setUp();
        const auto before = tableFiles();
        int refused = 0;
        auto judge = [&](int) {
            const auto left = files();
            {
                Engine look;
                lookOnly(look);
                Table* v = look.open(at("stock"));
                // Its index refused while the pack mark stands (at open or at its use).
                const bool seen = v && !v->indexes().empty() && v->indexes()[0]->check() == kOk;
                refused += !seen;
                const std::string why = look.errorText();
                const bool packMark = left.at("stock.dbf").at(14) == 1;
                if (!v) {
                    EXPECT_NE(why.find("has not been undone"), std::string::npos) << why;
                }
                if (v && packMark) {
                    EXPECT_NE(why.find("being repaired"), std::string::npos) << why;
                }
            }
            EXPECT_TRUE(files() == left);
            EXPECT_EQ(r->indexes()[0]->check(), kOk) << reader->errorText();
            const long n = r->recCount();
            EXPECT_TRUE(n == 30 || n == 28) << n;
            r->select(r->tag("NAME"));
            std::size_t live = 0;
            for (int rc = r->top(); rc == kOk; rc = r->skip(1)) ++live;
            EXPECT_EQ(live, 28u);
            {
                // A journal still there covers only bytes no reader counts (behind the end mark).
                UpdateFile lock;
                ASSERT_TRUE(lock.take(dir()));
                EXPECT_EQ(playBack(dir()).code, 0);
            }
            if (inSave && n == 30) {
                EXPECT_TRUE(tableFiles() == before);
            }
            const Walked w = walked();
            EXPECT_EQ(w.check, kOk);
            EXPECT_EQ(w.count, n);
            EXPECT_EQ(w.byName, 28u);
            EXPECT_EQ(w.byId, std::size_t(n));
        };
        const xb::testing::KillCount k = xb::testing::killAtEachWrite(
            folder_.dir(), 0, 1, setUp,
            [&] {
                UpdateFile lock;
                Engine e;
                Table* t = e.open(at("stock"));
                if (!lock.take(dir()) || !t) return 1;
                SaveJournal j;
                if (inSave) j.begin(dir());
                if (t->pack() != 0) return 1;
                return inSave && j.commit().code != 0 ? 1 : 0;
            },
            judge);
        reader.reset();
        std::printf("kill points %d (%d with the journal on disk), look-only refusals %d\n", k.points,
                    k.journaled, refused);
        EXPECT_GT(k.points, 5);
        EXPECT_GT(refused, 0);
    }
}

// A save that rewrites a large index keeps the index's header page in its journal and no other:
// the journal stays within its first step of growth while the index is eight times that.
TEST_F(Rebuild, ASaveThatRebuildsALargeIndexKeepsItsJournalSmall) {
    {
        Engine e;
        Table* t = e.open(at("stock"));
        for (int i = 31; i <= 6000; ++i) put(t, recordOf(i, "B" + std::to_string(i * 7919 % 6000))), t->append();
        ASSERT_EQ(xb::flushChanges(), 0);
    }
    ASSERT_GT(fs::file_size(at("stock.vdx")), 8u * 64 * 1024);
    const std::pair<const char*, std::function<int(Table*)>> runs[] = {
        {"reindex", [](Table* t) { return t->reindex(); }},
        {"index created anew", [&](Table* t) { return t->createIndex(at("stock"), kTags) ? 0 : -1; }},
    };
    for (const auto& [what, run] : runs) {
        SCOPED_TRACE(what);
        Engine e;
        Table* t = e.open(at("stock"));
        ASSERT_NE(t, nullptr);
        SaveJournal j;
        j.begin(dir());
        ASSERT_EQ(run(t), 0) << e.errorText();
        EXPECT_LE(fs::file_size(at(kJournalName)), 64u * 1024);
        // Put back, the index is marked and rebuilt on its next use.
        EXPECT_EQ(j.rollback().code, 0);
        EXPECT_EQ(seen(), Seen::Refused);
        const Walked w = walked();
        EXPECT_EQ(w.mends, 1);
        EXPECT_EQ(w.byId, 6000u);
    }
}

}  // namespace
