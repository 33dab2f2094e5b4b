// The rollback journal of a save (README.md: the journal of a save). The journal watches every
// os::File change of the process while a save runs; for a file of its data folder it keeps the
// file's size before the first change and each page's old bytes before the page's first change,
// and flushes them before the change goes to the file. Playing back writes the pages back,
// cuts the files to their old sizes and moves the tables' change counters and the indexes'
// generations on.
//
// Invariants:
//  1. An entry is in the journal file, flushed with the mark that closes its batch, and then
//     the header that vouches for the batch is written and flushed, before the change it covers
//     is made; so the vouched batches cover every change made, a batch after them covers none,
//     a power cut leaves only whole vouched batches, and a vouched batch that is missing or
//     fails its checksums makes the journal unusable (refused, never played in part).
//  4. A playback writes only into the files the save changed: the folder named by its id, each
//     file a regular file of a kind a save writes, a table at a counter the save can have left
//     (not an older copy, not a copy changed since), each file it changes (puts back, cuts
//     back or removes) page by page as the save found it or in a state the save's writes can
//     have left it in (noted before they were made), past its old size too; and only when it
//     can write every one of them and remove every name it removes; else the journal is
//     refused whole.
//  2. Only a page's first change of a save is journaled: the old bytes are the page as it was
//     when the save began (a cut journals every page it takes away first).
//  3. Playing back never writes a table header with a change counter a reader may have seen
//     during the save, nor an index header with such a generation: both move past the highest.
#include "platform/xbase/Journal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <random>
#include <set>
#include <unordered_set>
#include <vector>

#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/HeldChanges.h"
#include "platform/os/Block.h"
#include "platform/os/Clock.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Bytes.h"
#include "platform/xbase/Engine.h"  // the status codes
#include "platform/xbase/JournalHooks.h"
#include "platform/xbase/Locks.h"
#include "platform/xbase/SaveBatch.h"

namespace xb {

namespace {

constexpr std::uint32_t kJPage = 4096;
// The header of a journal of this build, and of the builds before (played back as they were).
// "VJN5" notes every state the save's writes can leave each page in, within the file's old
// size and past it, and its cuts (kinds 7 and 8); "VJN4" noted the states of held writes within
// the old size only; "VJN3" has the same layout without those notes; "VJN2" without the tables'
// counter notes either; "VJN1" has a 32-byte header and no marks.
constexpr std::size_t kHead = 96, kHead1 = 32, kEntryHead = 24;
constexpr char kMagic[4] = {'V', 'J', 'N', '5'}, kMagic4[4] = {'V', 'J', 'N', '4'},
               kMagic3[4] = {'V', 'J', 'N', '3'}, kMagic2[4] = {'V', 'J', 'N', '2'},
               kMagic1[4] = {'V', 'J', 'N', '1'};
enum : unsigned char {
    kFileEntry = 1,
    kBytesEntry = 2,
    kGenEntry = 3,  // an index: the generation its header carries; a table: its change counter
    kWholeEntry = 4,
    kMarkEntry = 5,    // closes a batch: its entry count and the checksum of their checksums
    kRenewEntry = 6,   // a table cut below its header by the save (made again): a new counter
    kStatesEntry = 7,  // the states the save's writes can leave pages of a file in
    kCutEntry = 8,     // the save cut the file to the length in its place field
};
// A kind 7 entry's place field: the states of the pages' bytes within the file's size before
// the save (kLower), or of their bytes past it (kUpper). In a "VJN4" journal kAtOnce: the save
// wrote the file at once from there on, its pages' states not noted.
constexpr std::uint64_t kLower = 0, kAtOnce = 1, kUpper = 2;
// A kind 7 entry's payload: one page state after another, the page's number and the checksum
// of its bytes; in a "VJN5" journal, the page's number, the length of its bytes without their
// trailing zeros and the checksum of those (so that a page a cut or a power cut left shorter, or
// grown with zeros, reads as the same state).
constexpr std::size_t kStateLen = 8, kStateLen5 = 12;
// A kind 1 entry's payload: the file's identity at the save's start, then its name.
constexpr std::size_t kFileIdLen = 32;
enum : std::uint32_t { kMadeFile = 1, kCounterKnown = 2 };
constexpr std::size_t kFolderIdLen = 16;
constexpr std::uint32_t kMaxPayload = 1u << 20;
constexpr std::uint64_t kGrowStep = 64 * 1024;
// A table's counter note (kind 3) with this bit set: the save wrote the table at once from
// then on (after a cut, or in the rest of a call in which a batch ended), so that the counters
// it wrote are not noted one by one; the playback asks only that the counter be at or after
// the one the save started from.
constexpr std::uint64_t kUnbounded = std::uint64_t(1) << 32;

// Entries waiting to be written, gathered in blocks (64 KB, each twice the one before up to
// 1 MB) so that a large batch's entries are never moved as they grow; the blocks stay for the
// save's later batches.
class Gathered {
public:
    void add(const unsigned char* p, std::size_t n) {
        while (n > 0) {
            if (at_ == blocks_.size()) {
                blocks_.emplace_back(blocks_.empty() ? kFirst : std::min(kLast, blocks_.back().size() * 2));
            }
            os::Block& b = blocks_[at_];
            const std::size_t k = std::min(n, b.size() - used_);
            std::memcpy(b.data() + used_, p, k);
            p += k;
            n -= k;
            used_ += k;
            size_ += k;
            if (used_ == b.size()) ++at_, used_ = 0;
        }
    }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    void clear() { size_ = used_ = at_ = 0; }
    void release() { blocks_.clear(), clear(); }
    // Writes them at off, a block at a time.
    void writeTo(os::File& f, std::uint64_t off) const {
        for (std::size_t done = 0, no = 0; done < size_; ++no) {
            const std::size_t k = std::min(blocks_[no].size(), size_ - done);
            f.writeAt(off + done, blocks_[no].data(), k);
            done += k;
        }
    }

private:
    static constexpr std::size_t kFirst = 64 * 1024, kLast = 1 << 20;
    std::vector<os::Block> blocks_;
    std::size_t size_ = 0, used_ = 0, at_ = 0;  // at_, used_: the block being filled
};

void put64(unsigned char* p, std::uint64_t v) {
    put32(p, static_cast<std::uint32_t>(v));
    put32(p + 4, static_cast<std::uint32_t>(v >> 32));
}
std::uint64_t get64(const unsigned char* p) {
    return get32(p) | (std::uint64_t(get32(p + 4)) << 32);
}

// An entry's checksum: the journal's salt, the entry head (its checksum field left out) and
// the payload, so that bytes of an earlier journal never pass for an entry of this one.
std::uint32_t entrySum(const unsigned char* salt, const unsigned char* head,
                       const unsigned char* payload, std::size_t n) {
    Checksum s;
    s.add(salt, 8);
    s.add(head, 20);
    if (n) s.add(payload, n);
    return s.sum();
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A name of a file right in the data folder: no folders, no way out of it.
bool plainName(const std::string& n) {
    return !n.empty() && n != "." && n != ".." && n.find_first_of("/\\:") == std::string::npos &&
           n.find('\0') == std::string::npos;
}

// The kinds of files the programs change in place in the data folder, the only ones a save
// journals and a playback writes: tables, indexes, fixed-record files (.dat, the lists kept
// in .txt, a customer's suspension dates .su1 and .su2) and report files (.fil, .idx).
bool savedKind(const std::string& n) {
    const std::size_t dot = n.find_last_of('.');
    if (dot == std::string::npos) return false;
    const std::string e = lower(n.substr(dot + 1));
    for (const char* k : {"dbf", "vdx", "dat", "txt", "su1", "su2", "fil", "idx"})
        if (e == k) return true;
    return false;
}

// The files of the folder that the lock and the journal keep for themselves.
bool ownName(const std::string& n) {
    const std::string l = lower(n);
    return l == lower(kJournalName) || l == lower(kLockName) || l == lower(kFolderIdName);
}

std::string baseName(const std::string& path) {
    std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
std::string folderOf(const std::string& path) {
    std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string("./") : path.substr(0, cut + 1);
}

os::File::Id folderId(const std::string& dir) {
    os::File d(dir, os::File::Mode::Read);
    return d.id();
}

// "Update.id" refused: not a regular file of its 16 bytes (a folder, a pipe, a device, a file
// of another size). Its text names the file.
class IdRefused : public os::Error {
public:
    IdRefused(const std::string& path, int err)
        : os::Error("open", path, err),
          text_(path + " is not the data folder's id (a file of 16 bytes): it cannot be used") {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

// The id as "Update.id" holds it: opened without following a link and without blocking (a
// pipe or a device under its name would hang a plain open), taken only from a regular file of
// exactly its 16 bytes. False when there is none (or an empty file: made, never written);
// IdRefused when something else stands under its name.
bool readIdFile(const std::string& dir, unsigned char* id) {
    const std::string path = dir + kFolderIdName;
    os::File f;
    int err = 0;
    if (!f.open(path, os::File::Mode::Read, &err)) {
        if (err == ENOENT) return false;
        throw IdRefused(path, err);
    }
    try {
        const std::uint64_t size = f.size();
        if (size == 0) return false;
        if (size != kFolderIdLen || f.readAt(0, id, kFolderIdLen) != kFolderIdLen)
            throw IdRefused(path, EINVAL);
    } catch (const IdRefused&) {
        throw;
    } catch (const os::Error& e) {
        throw IdRefused(path, e.err());
    }
    return true;
}

// The folder's own id: random bytes in "Update.id", made by the first save that journals in
// it, so that a journal names the folder it was made in by what the folder holds (the same
// from every PC, whatever path reaches it). True when it was made now.
bool folderIdOf(const std::string& dir, unsigned char* id) {
    if (readIdFile(dir, id)) return false;
    std::random_device rd;
    for (std::size_t i = 0; i < kFolderIdLen; i += 4) put32(id + i, rd());
    // Made new (no pipe or link can be met by an open that makes the file), or the empty file
    // of a save that stopped before it wrote it.
    os::File f;
    int err = 0;
    if (!f.open(dir + kFolderIdName, os::File::Mode::New, &err)) {
        if (err != EEXIST) throw os::Error("open", dir + kFolderIdName, err);
        if (readIdFile(dir, id)) return false;  // written just now by another
        f.open(dir + kFolderIdName, os::File::Mode::ReadWrite, &err);
        if (!f.isOpen()) throw os::Error("open", dir + kFolderIdName, err);
    }
    f.writeAt(0, id, kFolderIdLen);
    f.sync();
    return true;
}

// The id as it is on disk; false when there is none. IdRefused: something else under its name.
bool readFolderId(const std::string& dir, unsigned char* id) {
    return readIdFile(dir, id);
}

// The journals running in this process, each on its data folder; the watcher hands every
// change to each of them (a save journals only the files of its own folder).
struct Watch : os::File::Watcher {
    std::vector<SaveJournal::Impl*> journals;
    void beforeWrite(os::File& f, std::uint64_t off, const void* b, std::size_t n) override;
    void beforeTruncate(os::File& f, std::uint64_t len) override;
};
// Told before a sync of a file with held changes.
void beforeSync(os::File& f);

// The held bytes past which a batch ends at the start of the next change call.
std::size_t batchBound = std::size_t(32) << 20;
Watch& watch() {
    static Watch w;
    return w;
}

}  // namespace

// ---- the update lock -------------------------------------------------------------------------

namespace {

// The folders whose update lock this process holds (by the folder itself, whatever its name).
std::mutex heldMu;
std::multiset<os::File::Id>& heldFolders() {
    static std::multiset<os::File::Id> ids;
    return ids;
}

std::string withSep(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// The update lock is the range [0, kOwnerByte) of "Update.tst"; kOwnerByte is held exclusive,
// through a handle of its own, by a process whose save runs under the lock it holds, so that a
// reader that finds the lock held tells a live save (its journal is its own) from a playback
// (or a taker about to play a journal back).
constexpr std::uint64_t kOwnerByte = std::uint64_t(1) << 62;
// The owner marks this process holds, by folder (under heldMu); let go with the folder's lock.
std::map<os::File::Id, os::File>& ownerMarks() {
    static std::map<os::File::Id, os::File> marks;
    return marks;
}
// The pause between two looks of a reader waiting for another process's playback.
constexpr int kPlayBackPollMs = 5;

}  // namespace

static bool journalRunsOn(const os::File::Id& dir);
// playBack; seen (a rollback of this process's own save): by lower-case file name, a change
// counter or generation this process read in changes of the save that never reached the files;
// the playback moves those files past it too.
static PlayBack playBackSeen(const std::string& dataDir,
                             const std::map<std::string, std::uint32_t>* seen);

// A save begins under the update lock this process holds on dir: the owner mark is taken (kept
// until the lock goes), so that readers of other processes read on through its journal.
// (A reader's look holds the byte shared for a moment and waits on nothing meanwhile.)
static void markOwner(const std::string& dir, const os::File::Id& id) {
    {
        std::lock_guard<std::mutex> g(heldMu);
        if (!heldFolders().count(id) || ownerMarks().count(id)) return;
    }
    os::File mark;
    try {
        if (!mark.open(withSep(dir) + kLockName, os::File::Mode::ReadWrite) ||
            !mark.lock(kOwnerByte, 1, os::File::Lock::Exclusive, true))
            return;
    } catch (const os::Error&) {
        return;
    }
    std::lock_guard<std::mutex> g(heldMu);
    if (heldFolders().count(id)) ownerMarks().try_emplace(id, std::move(mark));
}

UpdateFile::UpdateFile(UpdateFile&& o) noexcept : f_(std::move(o.f_)), dir_(o.dir_) {}

UpdateFile& UpdateFile::operator=(UpdateFile&& o) noexcept {
    if (this != &o) {
        release();
        f_ = std::move(o.f_);
        dir_ = o.dir_;
    }
    return *this;
}

namespace {
UpdateFile::TakenHook takenHook = nullptr;
}  // namespace

void UpdateFile::setTakenHook(TakenHook hook) {
    takenHook = hook;
}

UpdateFile::Try UpdateFile::attempt(const std::string& dataDir, bool wait, int* err) {
    release();
    int e = 0;
    auto failed = [&](int code) {
        f_.close();
        if (err) *err = code;
        return Try::Failed;
    };
    try {
        const os::File::Id dir = folderId(withSep(dataDir));
        if (!f_.open(os::resolve(withSep(dataDir) + kLockName), os::File::Mode::Create, &e))
            return failed(e);
        if (wait) releaseKeptReads();  // a save of another program may wait for one
        if (!f_.lock(0, kOwnerByte, os::File::Lock::Exclusive, wait)) {
            f_.close();
            return Try::Busy;
        }
        // Its content is never used: left as it is.
        if (takenHook) takenHook(f_.path());
        dir_ = dir;
    } catch (const os::Error& x) {
        return failed(x.err());
    }
    std::lock_guard<std::mutex> g(heldMu);
    heldFolders().insert(dir_);
    return Try::Taken;
}

UpdateFile::Try UpdateFile::tryTake(const std::string& dataDir, int* err) {
    return attempt(dataDir, false, err);
}

bool UpdateFile::take(const std::string& dataDir, int* err) {
    return attempt(dataDir, true, err) == Try::Taken;
}

void UpdateFile::release() {
    if (!f_.isOpen()) return;
    {
        std::lock_guard<std::mutex> g(heldMu);
        auto it = heldFolders().find(dir_);
        if (it != heldFolders().end()) heldFolders().erase(it);
        if (!heldFolders().count(dir_)) ownerMarks().erase(dir_);  // before the lock itself
    }
    f_.close();
}

bool heldHere(const std::string& dataDir) {
    os::File::Id id;
    try {
        id = folderId(withSep(dataDir));
    } catch (const os::Error&) {
        return false;
    }
    return heldHere(id);
}

bool heldHere(const os::File::Id& dataDir) {
    // A save journal of this process running on the folder counts as holding it too.
    if (journalRunsOn(dataDir)) return true;
    std::lock_guard<std::mutex> g(heldMu);
    return heldFolders().count(dataDir) > 0;
}

// ---- the journal of a save ------------------------------------------------------------------

struct SaveJournal::Impl {
    struct FileRec {
        std::string name;  // in the data folder
        std::uint64_t oldSize = 0;
        std::unordered_set<std::uint64_t> pages;  // pages journaled
        bool member = false;                      // a file of the data folder, journaled
        bool whole = false;  // an index rewritten whole: its pages are no longer journaled
        bool held = false;    // has held changes in this batch
        bool heldGen = false;  // an index whose held header carries generation gen
        bool renewed = false;  // a table cut below its header in this save (noted)
        bool unbounded = false;  // a table written at once in this save (noted)
        bool table = false;
        std::uint32_t counter = 0;  // a table's change counter as last noted (or at the start)
        std::uint32_t gen = 0;
        std::uint32_t no = 0;                     // its number in the journal
        std::unique_ptr<os::File> out;            // the journal's own handle, for write-outs
        // Pages as writes left them since the call began (each write made at once: its first
        // and last page; the held ones of a page about to be cut), by number: a cut into one
        // can leave any of them cut short on disk (its new size there, a later write not).
        std::vector<std::pair<std::uint64_t, std::vector<unsigned char>>> images;
    };
    std::string dir;
    os::File::Id dirId;
    os::File jf;
    bool made = false;
    std::uint64_t jEnd = 0, jCap = 0;
    unsigned char salt[8] = {};
    // The header as last written: the batches it vouches for were flushed whole.
    unsigned char head[kHead] = {};
    std::uint32_t marks = 0;         // batches closed by their mark so far
    std::uint32_t batchEntries = 0;  // entries of the batch not yet closed
    Checksum batchSum;               // over their checksums
    std::map<os::File::Id, FileRec> files;
    std::uint32_t nextNo = 0;
    Gathered pending;
    std::vector<unsigned char> oldPage = std::vector<unsigned char>(kJPage);  // keep's buffer
    int flushes = 0;
    bool running = false;
    bool needSync = false;      // pending holds entries that must be on disk before a change
    bool folderSynced = false;  // the journal's name is on disk
    // The save's mark: from begin() to its first entry the journal is held open, one byte past
    // the idle journal's (its second byte a zero), so that a change call of another process
    // sees a save run by the journal's size alone (lock protocol, rule 7). marked: the mark
    // stands; markMade: begin() made the journal (no idle journal was there); idleFound: the
    // idle journal was there (its name on disk).
    bool marked = false, markMade = false, idleFound = false;
    // The batch: the tables whose changes it holds, each by a handle of the journal's own that
    // keeps the table's batch byte exclusive (by lower-case stem), and their identities.
    std::map<std::string, os::File> batchLocks;
    std::set<os::File::Id> batchIds;
    bool inWriteOut = false;
    bool directCall = false;  // a batch ended inside the running change call: the rest is direct

    FileRec* track(os::File& f);
    // The first held change of a file in the batch: its handle, its table's batch byte.
    void hold(FileRec& r);
    // Ends the batch: the journal's entries written and flushed, then every held change
    // written to its file under the exclusive data locks of the batch's tables.
    void endBatch();
    // Forgets the held changes unwritten; seen gets, by lower-case file name, the change
    // counter (table) or generation (index) this process read in them.
    void dropBatch(std::map<std::string, std::uint32_t>& seen);
    // What this process read in the held changes of a batch whose write-out was refused.
    std::map<std::string, std::uint32_t> droppedSeen;
    void releaseBatchLocks();
    void keep(os::File& f, FileRec& r, std::uint64_t from, std::uint64_t to);
    void addEntry(unsigned char kind, std::uint32_t file, std::uint64_t at,
                  const unsigned char* payload, std::size_t n);
    // A table about to be written at once: its counter noted as unbounded, once a save.
    void writtenAtOnce(FileRec& r);
    // The states the batch's write-out can leave the file's pages in (kind 7 entries).
    void noteStates(FileRec& r);
    // The states a write made at once (n bytes b at off) leaves the pages it changes in.
    void noteWrite(os::File& f, FileRec& r, std::uint64_t off, const void* b, std::size_t n);
    // A cut of the file to len: noted (kind 8), with the state it leaves the page it cuts into in.
    void noteCut(os::File& f, FileRec& r, std::uint64_t len);
    void flush();
    void stop();
    // Grows the journal past its idle byte (where it is not already more): the save's mark.
    void mark();
    // Takes the mark away from a save that journaled nothing: the journal as begin() found it.
    void unmark();
};

SaveJournal::Impl::FileRec* SaveJournal::Impl::track(os::File& f) {
    const os::File::Id id = f.id();
    auto it = files.find(id);
    if (it == files.end()) {
        FileRec r;
        r.name = baseName(f.path());
        bool here = false;
        try {
            here = folderId(folderOf(f.path())) == dirId;
        } catch (const os::Error&) {
        }
        r.member = here && plainName(r.name) && savedKind(r.name) && !ownName(r.name);
        if (r.member) {
            r.oldSize = f.size();
            r.no = nextNo++;
            // What identifies the file as the one this save changes: its identity, whether the
            // save made it, a table's change counter.
            std::vector<unsigned char> p(kFileIdLen + r.name.size(), 0);
            const os::File::Id id = f.id();
            put64(p.data(), id.dev);
            put64(p.data() + 8, id.ino);
            std::uint32_t flags = f.made() && r.oldSize == 0 ? std::uint32_t(kMadeFile) : 0u;
            unsigned char h[headers::kTableHead];
            r.table = headers::isTable(r.name);
            if (r.table && r.oldSize >= headers::kTableHead &&
                f.readAt(0, h, headers::kTableHead) == headers::kTableHead) {
                flags |= kCounterKnown;
                r.counter = headers::tableCounter(h);
                put32(p.data() + 20, r.counter);
            }
            put32(p.data() + 16, flags);
            std::memcpy(p.data() + kFileIdLen, r.name.data(), r.name.size());
            addEntry(kFileEntry, r.no, r.oldSize, p.data(), p.size());
        }
        it = files.emplace(id, std::move(r)).first;
    }
    return it->second.member ? &it->second : nullptr;
}

void SaveJournal::Impl::addEntry(unsigned char kind, std::uint32_t file, std::uint64_t at,
                                 const unsigned char* payload, std::size_t n) {
    if (!made) {
        // The header names the folder: its id, and its identity as this PC sees it.
        std::memset(head, 0, kHead);
        std::memcpy(head, kMagic, 4);
        put32(head + 4, kHead);
        put32(head + 8, kJPage);
        std::memcpy(head + 16, salt, 8);
        const bool idMade = folderIdOf(dir, head + 24);
        put64(head + 40, dirId.dev);
        put64(head + 48, dirId.ino);
        put64(head + 64, kHead);
        put32(head + kHead - 4, checksum(head, kHead - 4));
        pending.add(head, kHead);
        marks = batchEntries = 0;
        batchSum = Checksum();
        // Made at its first entry; the folder is flushed with it, so that the journal is found
        // after a power cut, unless the idle journal of an earlier save is there: a save cuts
        // it to its byte only after its own first flush, which flushed the folder.
        // The mark's handle is the journal's (its two bytes are written over by the header).
        std::uint64_t was = 0;
        if (!idMade && (marked ? idleFound
                               : os::fileSize(dir + kJournalName, &was) && was == kIdleJournalSize))
            folderSynced = true;
        if (!marked) jf = os::File(dir + kJournalName, os::File::Mode::Truncate);
        marked = false;
        made = true;
        jEnd = jCap = 0;
    }
    unsigned char e[kEntryHead] = {};
    e[0] = kind;
    put32(e + 4, file);
    put64(e + 8, at);
    put32(e + 16, static_cast<std::uint32_t>(n));
    put32(e + 20, entrySum(salt, e, payload, n));
    pending.add(e, kEntryHead);
    if (n) pending.add(payload, n);
    if (kind == kMarkEntry) return;
    batchSum.add(e + 20, 4);
    ++batchEntries;
    // An index's generation note may be lost at a power cut (the write order); a table's
    // counter note sets needSync itself (writtenAtOnce, endBatch).
    if (kind != kGenEntry) needSync = true;
}

void SaveJournal::Impl::writtenAtOnce(FileRec& r) {
    if (!r.table || r.unbounded || r.renewed) return;
    addEntry(kGenEntry, r.no, kUnbounded, nullptr, 0);
    needSync = true;
    r.unbounded = true;
}

namespace {

// Page states gathered for the kind 7 entries of one file: each page's bytes within the file's
// size before the save (lower) and past it (upper) apart, so that a playback takes each part
// as the save found it or left it (a playback cut short leaves the lower part put back and the
// upper part not yet cut away). Trailing zeros are left out; an upper part of zeros alone is
// not noted (a playback takes it as nothing: a page a power cut left unwritten). The same state
// twice in a row is noted once.
class StateNotes {
  public:
    StateNotes(SaveJournal::Impl& j, std::uint32_t file, std::uint64_t oldSize)
        : j_(j), file_(file), oldSize_(oldSize) {}
    ~StateNotes() = default;
    // The page's n bytes b (from its start) in one state.
    void add(std::uint64_t page, const unsigned char* b, std::size_t n) {
        const std::uint64_t base = page * kJPage;
        if (base < oldSize_) put(lower_, page, b, static_cast<std::size_t>(std::min<std::uint64_t>(n, oldSize_ - base)));
        if (base + n > oldSize_) {
            const std::size_t from = base < oldSize_ ? static_cast<std::size_t>(oldSize_ - base) : 0;
            put(upper_, page, b + from, n - from);
        }
    }
    // The entries added to the journal's pending ones.
    void end() {
        emit(lower_, kLower);
        emit(upper_, kUpper);
    }

  private:
    struct Part {
        std::vector<unsigned char> states;
        std::uint64_t lastPage = ~std::uint64_t(0);
        std::uint32_t lastSum = 0;
        std::size_t lastLen = 0;
    };
    void put(Part& part, std::uint64_t page, const unsigned char* b, std::size_t n) {
        while (n > 0 && b[n - 1] == 0) --n;
        if (&part == &upper_ && n == 0) return;
        const std::uint32_t sum = checksum(b, n);
        if (page == part.lastPage && sum == part.lastSum && n == part.lastLen) return;
        part.lastPage = page, part.lastSum = sum, part.lastLen = n;
        unsigned char e[kStateLen5];
        put32(e, static_cast<std::uint32_t>(page));
        put32(e + 4, static_cast<std::uint32_t>(n));
        put32(e + 8, sum);
        part.states.insert(part.states.end(), e, e + kStateLen5);
        if (part.states.size() + kStateLen5 > kMaxPayload) emit(part, &part == &upper_ ? kUpper : kLower);
    }
    void emit(Part& part, std::uint64_t place);
    SaveJournal::Impl& j_;
    std::uint32_t file_;
    std::uint64_t oldSize_;
    Part lower_, upper_;
};

void StateNotes::emit(Part& part, std::uint64_t place) {
    if (part.states.empty()) return;
    j_.addEntry(kStatesEntry, file_, place, part.states.data(), part.states.size());
    part.states.clear();
}

}  // namespace

void SaveJournal::Impl::noteStates(FileRec& r) {
    if (!r.out || r.whole) return;
    // Every state of each page the batch changes, within the file's old size and past it, so
    // that a playback tells the pages as this save left them (whole, or cut short anywhere in
    // the write-out) from pages changed since by anything else.
    StateNotes notes(*this, r.no, r.oldSize);
    os::held::pageStates(*r.out, std::max(r.oldSize, r.out->size()),
                         [&](std::uint64_t page, const unsigned char* b, std::size_t n) { notes.add(page, b, n); });
    notes.end();
}

void SaveJournal::Impl::noteWrite(os::File& f, FileRec& r, std::uint64_t off, const void* b,
                                  std::size_t n) {
    if (r.whole || n == 0) return;
    const auto* bytes = static_cast<const unsigned char*>(b);
    const std::uint64_t size = f.size(), end = std::max(size, off + n);
    StateNotes notes(*this, r.no, r.oldSize);
    for (std::uint64_t p = off / kJPage; p * kJPage < off + n; ++p) {
        const std::uint64_t base = p * kJPage;
        const std::uint64_t from = std::max(off, base), to = std::min(off + n, base + kJPage);
        // The page as the file holds it, the write laid over it.
        std::memset(oldPage.data(), 0, kJPage);
        if ((from > base || to < base + kJPage) && base < size) f.readAt(base, oldPage.data(), kJPage);
        std::memcpy(oldPage.data() + (from - base), bytes + (from - off), static_cast<std::size_t>(to - from));
        const auto len = static_cast<std::size_t>(std::min<std::uint64_t>(kJPage, end - base));
        notes.add(p, oldPage.data(), len);
        if (p == off / kJPage || (p + 1) * kJPage >= off + n)
            r.images.emplace_back(p, std::vector<unsigned char>(oldPage.data(), oldPage.data() + len));
    }
    notes.end();
}

void SaveJournal::Impl::noteCut(os::File& f, FileRec& r, std::uint64_t len) {
    addEntry(kCutEntry, r.no, len, nullptr, 0);
    const std::uint64_t base = len / kJPage * kJPage, page = base / kJPage;
    if (len == base || r.whole) return r.images.clear();
    const auto n = static_cast<std::size_t>(len - base);
    std::memset(oldPage.data(), 0, kJPage);
    f.readAt(base, oldPage.data(), n);
    StateNotes notes(*this, r.no, r.oldSize);
    notes.add(page, oldPage.data(), n);
    for (auto& [no, bytes] : r.images)
        if (no == page) {
            bytes.resize(std::max(bytes.size(), n), 0);
            notes.add(page, bytes.data(), n);
        }
    notes.end();
    r.images.clear();
}

void SaveJournal::Impl::keep(os::File& f, FileRec& r, std::uint64_t from, std::uint64_t to) {
    to = std::min(to, r.oldSize);
    if (from >= to || r.whole) return;
    for (std::uint64_t p = from / kJPage; p * kJPage < to; ++p) {
        if (!r.pages.insert(p).second) continue;
        const std::uint64_t at = p * kJPage;
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kJPage, r.oldSize - at));
        std::size_t got = f.readAt(at, oldPage.data(), want);
        addEntry(kBytesEntry, r.no, at, oldPage.data(), got);
    }
}

void SaveJournal::Impl::flush() {
    if (pending.empty()) return;
    // The batch closed by its mark: the count of its entries and the checksum of theirs.
    unsigned char m[4];
    put32(m, batchSum.sum());
    addEntry(kMarkEntry, batchEntries, ++marks, m, 4);
    batchEntries = 0;
    batchSum = Checksum();
    const std::uint64_t end = jEnd + pending.size();
    // The file grows in steps of zeros (which read as no entry), so that most flushes write
    // within its size and need no change of its size on disk.
    pending.writeTo(jf, jEnd);
    if (end > jCap) {
        static const unsigned char zeros[kGrowStep] = {};
        const std::uint64_t cap = (end + kGrowStep - 1) / kGrowStep * kGrowStep;
        if (cap > end) jf.writeAt(end, zeros, static_cast<std::size_t>(cap - end));
        jCap = cap;
    }
    jEnd = end;
    pending.clear();
    // Generation notes alone are written but not flushed: one lost at a power cut only makes
    // the playback rebuild an index it could have put back.
    if (!needSync) return;
    needSync = false;
    // The entries reach the disk before the header that vouches for them: flushed, then the
    // header written again (the batches, where the last ends) and flushed, before any change
    // they cover is made. So a power cut at any point leaves a header that vouches only for
    // batches that are on disk whole, or a new journal's first page never written (nothing to
    // play back); a playback refuses a journal that lacks a vouched batch. The header lies
    // within one sector: written whole or not at all.
    jf.sync();
    put32(head + 56, marks);
    put64(head + 64, end);
    put32(head + kHead - 4, checksum(head, kHead - 4));
    jf.writeAt(0, head, kHead);
    jf.sync();
    // The journal's name on disk, unless a flush of the folder since it was made put it there
    // (the update lock's, for the names a save made).
    if (!folderSynced && os::namesUnflushed(dir)) os::syncFolder(dir);
    folderSynced = true;
    flushes += 2;
}

void SaveJournal::Impl::mark() {
    std::uint64_t was = 0;
    const bool there = os::fileSize(dir + kJournalName, &was);
    // A journal of more than the idle byte (one begin() was not to find: the update lock plays
    // it back first) shows a save already, and is left as it is until the first entry.
    if (there && was > kIdleJournalSize) return;
    idleFound = there && was == kIdleJournalSize;
    jf = os::File(dir + kJournalName, os::File::Mode::Create);
    markMade = jf.made();
    static constexpr unsigned char kZero = 0;
    jf.writeAt(kIdleJournalSize, &kZero, 1);
    marked = true;
    // On a share the mark must be at the server before the save reads or changes anything: a
    // change call on the server's own disk looks at the journal's size alone.
    if (!jf.onLocalDisk()) jf.sync();
}

void SaveJournal::Impl::unmark() {
    if (!marked) return;
    marked = false;
    // A mark left (a failure here) reads as a journal whose header never reached the disk: the
    // next change call or taking of the lock removes it.
    try {
        if (markMade) {
            jf.close();
            os::removeFile(dir + kJournalName);
        } else {
            jf.truncate(kIdleJournalSize);
        }
    } catch (const os::Error&) {
    }
    jf.close();
}

void SaveJournal::Impl::stop() {
    if (!running) return;
    auto& js = watch().journals;
    js.erase(std::remove(js.begin(), js.end(), this), js.end());
    if (js.empty()) {
        os::File::setWatcher(nullptr);
        os::held::setSyncWatch(nullptr);
    }
    running = false;
}

namespace {
std::string stemOf(const std::string& name) {
    std::size_t dot = name.find_last_of('.');
    return lower(dot == std::string::npos ? name : name.substr(0, dot));
}
}  // namespace

void SaveJournal::Impl::hold(FileRec& r) {
    if (!r.out) r.out = std::make_unique<os::File>(dir + r.name, os::File::Mode::ReadWrite);
    r.held = true;
    if (!headers::isTable(r.name) && !headers::isIndex(r.name)) return;
    const std::string key = stemOf(r.name);
    if (batchLocks.count(key)) return;
    // The table's batch byte, kept until the write-out: a change of another program waits for
    // it before it changes the table (lock protocol). Taken inside the change call that holds
    // the table's data lock, so no other program is between its data lock and its look at it.
    const std::string table =
        headers::isTable(r.name) ? dir + r.name : os::resolve(dir, headers::tableName(r.name));
    os::File lf;
    if (!lf.open(table, os::File::Mode::ReadWrite)) return;  // an index without its table
    lf.lock(kLockBatch, 1, os::File::Lock::Exclusive, true);
    batchIds.insert(lf.id());
    batchLocks.emplace(key, std::move(lf));
}

void SaveJournal::Impl::releaseBatchLocks() {
    for (auto& [key, lf] : batchLocks) lf.unlock(kLockBatch, 1);
    batchLocks.clear();
    batchIds.clear();
}

void SaveJournal::Impl::endBatch() {
    if (inWriteOut) return;
    bool any = false;
    try {
        for (auto& [id, r] : files) {
            any |= r.held;
            // The generation each held index header carries, noted with the batch: the notes
            // are of generations written to the files.
            if (r.held && r.heldGen) addEntry(kGenEntry, r.no, r.gen, nullptr, 0);
            r.heldGen = false;
            if (r.held) noteStates(r);
            // And the change counter each held table header carries: a playback takes a table
            // only at a counter this save can have left.
            unsigned char h[headers::kTableHead];
            if (r.held && r.table && !r.unbounded && !r.renewed && r.out &&
                r.out->readAt(0, h, headers::kTableHead) == headers::kTableHead &&
                headers::tableCounter(h) != r.counter) {
                r.counter = headers::tableCounter(h);
                addEntry(kGenEntry, r.no, r.counter, nullptr, 0);
                needSync = true;
            }
        }
        flush();
    } catch (const std::bad_alloc&) {
        throw os::Error("write", dir + kJournalName, ENOMEM);
    }
    if (!any) return;
    inWriteOut = true;
    try {
        // Readers of other programs see the batch whole or not at all. The data locks this
        // process holds already (the change call running) are not taken again.
        std::vector<DataLock> locks;
        for (auto& [key, lf] : batchLocks)
            if (!holdsChangeLock(lf.id())) locks.emplace_back(lf, os::File::Lock::Exclusive);
        std::vector<os::File*> out;
        for (auto& [id, r] : files)
            if (r.held) out.push_back(r.out.get());
        os::held::writeOut(out);
        for (auto& [id, r] : files) r.held = false;
        locks.clear();  // on the batch's handles: let go before those are closed
        releaseBatchLocks();
    } catch (const std::bad_alloc&) {
        // Memory refused in the write-out fails it as a refused write does (below), so that
        // the save fails with its reason wherever its batch ends (the commit's last one too).
        inWriteOut = false;
        dropBatch(droppedSeen);
        throw os::Error("write", dir + kJournalName, ENOMEM);
    } catch (...) {
        // A write refused: the rest of the batch is never written, as the changes made at once
        // would have stopped at it (the journal has the old bytes of all of it). What this
        // process read in it is kept for the playback of the save.
        inWriteOut = false;
        dropBatch(droppedSeen);
        throw;
    }
    inWriteOut = false;
    // Inside a change call the rest of the call is written at once, so that no other program
    // sees part of one call.
    if (changeCallDepth() > 0) directCall = true;
}

void SaveJournal::Impl::dropBatch(std::map<std::string, std::uint32_t>& seen) {
    for (auto& [id, r] : files) {
        if (!r.held || !r.out) continue;
        unsigned char h[headers::kTableHead];
        // The later of what was noted and what is read (counters wrap).
        auto note = [&](std::uint32_t v) {
            auto [it, fresh] = seen.try_emplace(lower(r.name), v);
            if (!fresh && v - it->second - 1 < 0x7fffffffu) it->second = v;
        };
        try {
            if (headers::isTable(r.name) &&
                r.out->readAt(0, h, headers::kTableHead) == headers::kTableHead)
                note(headers::tableCounter(h));
            if (headers::isIndex(r.name) &&
                r.out->readAt(0, h, headers::kIndexGenHead) == headers::kIndexGenHead &&
                headers::indexFile(h, headers::kIndexGenHead))
                note(headers::indexGeneration(h));
        } catch (const os::Error&) {
        }
        os::held::drop(*r.out);
        r.held = r.heldGen = false;
    }
    releaseBatchLocks();
}

namespace {

void Watch::beforeWrite(os::File& f, std::uint64_t off, const void* b, std::size_t n) {
    for (SaveJournal::Impl* j : journals)
        if (auto* r = j->track(f)) {
            if (r->whole) return;
            j->keep(f, *r, off, off + n);
            if (j->directCall || j->inWriteOut) {
                // Made at once (the write-out's own writes were noted with their batch): the
                // states it leaves on disk before it.
                if (!j->inWriteOut) j->writtenAtOnce(*r), j->noteWrite(f, *r, off, b, n);
                j->flush();
                return;
            }
            // Held until the batch ends; its old bytes wait in the pending entries.
            if (!r->held) j->hold(*r);
            os::held::holdThisWrite();
            return;
        }
}

void Watch::beforeTruncate(os::File& f, std::uint64_t len) {
    for (SaveJournal::Impl* j : journals)
        if (auto* r = j->track(f)) {
            // The states the held changes of the page it cuts into can leave on disk, then the
            // held changes go first (a cut is made at once), and the rest of the call.
            if (r->out && len % kJPage != 0)
                os::held::pageStates(*r->out, std::max(r->oldSize, r->out->size()),
                                     [&](std::uint64_t page, const unsigned char* b, std::size_t n) {
                                         if (page == len / kJPage) r->images.emplace_back(page, std::vector<unsigned char>(b, b + n));
                                     });
            j->endBatch();
            if (changeCallDepth() > 0) j->directCall = true;
            // Every page the cut takes away, and the page it cuts into.
            j->keep(f, *r, len, std::max(len, f.size()));
            // A table cut below its header is made again, with a counter of its own.
            if (len < headers::kTableHead && !r->renewed && headers::isTable(r->name)) {
                j->addEntry(kRenewEntry, r->no, 0, nullptr, 0);
                r->renewed = true;
            }
            j->writtenAtOnce(*r);
            j->noteCut(f, *r, len);
            j->flush();
        }
}

void beforeSync(os::File& f) {
    for (SaveJournal::Impl* j : watch().journals)
        if (j->track(f)) j->endBatch();
}

}  // namespace

namespace journal {

void keepAhead(const std::vector<Range>& ranges) {
    if (watch().journals.empty()) return;
    for (SaveJournal::Impl* j : watch().journals) {
        for (const Range& g : ranges)
            if (g.file && g.n)
                if (auto* r = j->track(*g.file)) {
                    j->keep(*g.file, *r, g.off, g.off + g.n);
                    if (j->directCall) j->writtenAtOnce(*r);
                }
        // Held writes wait for the batch's flush; direct ones need their entries on disk now.
        if (j->directCall) j->flush();
    }
}

bool rewriteWhole(os::File& index) {
    bool journaled = false;
    for (SaveJournal::Impl* j : watch().journals)
        if (auto* r = j->track(index)) {
            journaled = true;
            if (r->whole) continue;
            // The rebuild reads the table and rewrites the file directly: the held changes
            // reach the files first (and the rest of the call is written at once).
            j->endBatch();
            if (changeCallDepth() > 0) j->directCall = true;
            // The header page as the save found it (so the playback puts back the old tag
            // directory), then the note; both on disk before the rebuild touches the file.
            j->keep(index, *r, 0, kJPage);
            j->addEntry(kWholeEntry, r->no, 0, nullptr, 0);
            r->whole = true;
            j->flush();
        }
    return journaled;
}

void noteGeneration(os::File& index, std::uint32_t generation) {
    for (SaveJournal::Impl* j : watch().journals)
        if (auto* r = j->track(index)) {
            if (r->whole || j->directCall) {
                // Written at once: after its note (written, not flushed: see the write order).
                j->addEntry(kGenEntry, r->no, generation, nullptr, 0);
                j->flush();
            } else {
                // Held: noted when its batch is written.
                r->heldGen = true;
                r->gen = generation;
            }
        }
}

void beforeChange() {
    if (os::held::bytes() <= batchBound) return;
    for (SaveJournal::Impl* j : watch().journals)
        if (!j->inWriteOut) j->endBatch();
}

void changeCallEnded() {
    for (SaveJournal::Impl* j : watch().journals) {
        j->directCall = false;
        for (auto& [id, r] : j->files) r.images.clear();
    }
}

bool holdsBatchOf(const os::File::Id& table) {
    for (const SaveJournal::Impl* j : watch().journals)
        if (j->batchIds.count(table)) return true;
    return false;
}

void endBatches() {
    for (SaveJournal::Impl* j : watch().journals) j->endBatch();
}

bool savesRunning() {
    return !watch().journals.empty();
}

}  // namespace journal

void writeHeldChanges() {
    journal::endBatches();
}

void setBatchBound(std::size_t bytes) {
    batchBound = bytes;
}

static bool journalRunsOn(const os::File::Id& dir) {
    for (const SaveJournal::Impl* j : watch().journals)
        if (j->dirId == dir) return true;
    return false;
}

SaveJournal::SaveJournal() : impl_(std::make_unique<Impl>()) {}

SaveJournal::~SaveJournal() {
    if (impl_->running) commit();
}

void SaveJournal::begin(const std::string& dataDir) {
    Impl& m = *impl_;
    m.stop();
    if (!m.made) m.unmark();
    m.dir = dataDir;
    m.dirId = folderId(dataDir);
    m.files.clear();
    m.droppedSeen.clear();
    m.nextNo = 0;
    m.pending.release();
    m.made = false;
    m.jEnd = m.jCap = 0;
    m.flushes = 0;
    m.needSync = m.folderSynced = false;
    m.directCall = m.inWriteOut = false;
    std::random_device rd;
    put32(m.salt, rd());
    put32(m.salt + 4, rd());
    watch().journals.push_back(&m);
    os::File::setWatcher(&watch());
    os::held::setSyncWatch(beforeSync);
    m.running = true;
    m.marked = m.markMade = m.idleFound = false;
    markOwner(m.dir, m.dirId);
    // After the owner mark, so that a reader finding the journal takes it for a live save.
    try {
        m.mark();
    } catch (...) {
        m.stop();
        m.jf.close();
        throw;
    }
}

bool SaveJournal::active() const {
    return impl_->running;
}

int SaveJournal::flushes() const {
    return impl_->flushes;
}

SaveJournal::Commit SaveJournal::commit() {
    Impl& m = *impl_;
    Commit out;
    // The last batch: its journal flushed, its changes written, before the files are flushed.
    if (m.running) try {
            m.endBatch();
        } catch (const os::Error& e) {
            out.code = eWrite;
            out.failure = FlushFailure{e.path(), e.err()};
        }
    m.stop();
    if (out.code != 0) {
        std::map<std::string, std::uint32_t> seen = m.droppedSeen;
        m.dropBatch(seen);
        m.jf.close();
        m.made = m.marked = false;
        out.back = playBackSeen(m.dir, &seen);
        return out;
    }
    const std::set<os::File::Id> engines = waitingFiles();
    out.code = flushChanges(&out.failure);
    if (!m.made) {
        m.unmark();
        return out;
    }
    // Every changed file on disk before the journal goes (tables and indexes were flushed just
    // now; the fixed-record files are not among the engine's).
    for (const auto& [id, r] : m.files) {
        if (!r.member || engines.count(id)) continue;
        try {
            os::File f(m.dir + r.name, os::File::Mode::Read);
            if (f.id() == id) f.sync();
        } catch (const os::Error& e) {
            if (out.code == 0) out.failure = FlushFailure{e.path(), e.err()};
            out.code = eWrite;
        }
    }
    if (out.code == 0) try {
            // The save is done: the journal is cut to its idle byte, flushed before the save is
            // told saved (else a power cut could bring the journal back and undo it).
            m.jf.truncate(kIdleJournalSize);
            try {
                m.jf.sync();
            } catch (const os::Error& e) {
                // The files are on disk and the save stands, but the disk did not confirm the
                // cut: a journal still whole there would undo the save at a power cut. It is
                // removed, the folder flushed, as far as the disk lets; the save is told so.
                out.unconfirmed = true;
                out.failure = FlushFailure{e.path(), e.err()};
                try {
                    m.jf.close();
                    os::removeFile(m.dir + kJournalName);
                    os::syncFolder(m.dir);
                } catch (const os::Error&) {
                }
            }
            ++m.flushes;
        } catch (const os::Error& e) {
            out.code = eWrite;
            out.failure = FlushFailure{e.path(), e.err()};
        }
    m.jf.close();
    m.made = false;
    // Else the changes may never reach the disk: the save does not stand, it is put back (its
    // own journal: no look at whether it is of these files).
    if (out.code != 0) {
        const std::map<std::string, std::uint32_t> none;
        out.back = playBackSeen(m.dir, &none);
    }
    return out;
}

PlayBack SaveJournal::rollback() {
    Impl& m = *impl_;
    m.stop();
    PlayBack pb;
    if (!m.made) {
        m.unmark();
        return pb;
    }
    // Held changes never reached the files: they are forgotten. Their old bytes go to the
    // journal all the same, so that the playback moves those files' counters on past what this
    // process read in them.
    try {
        m.flush();
    } catch (const os::Error&) {
    }
    std::map<std::string, std::uint32_t> seen = m.droppedSeen;
    m.dropBatch(seen);
    m.jf.close();
    m.made = false;
    return playBackSeen(m.dir, &seen);
}

// ---- playing a journal back ----------------------------------------------------------------

namespace {

// A page's old bytes: where they go in the file, and where they are in the journal (read when
// they are written back, so that a playback holds one page at a time, not the journal).
struct PageRef {
    std::uint64_t off = 0, at = 0;
    std::uint32_t n = 0;
};

struct JFile {
    std::string name;
    std::uint64_t oldSize = 0;
    bool hasGen = false;      // an index: the save noted the generation it wrote
    bool whole = false;       // an index the save rewrote whole: only its header page is kept
    std::uint32_t gen = 0;    // the last one noted
    std::vector<PageRef> pages;  // the first of each page
    std::unordered_set<std::uint64_t> seen;
    // What identifies the file (journals of this build): its identity at the save's start,
    // whether the save made it, a table's change counter then, a table made again.
    os::File::Id id;
    bool made = false, counterKnown = false, renewed = false;
    std::uint32_t counter = 0;
    // A table (journals of this build): the last change counter noted, or that the save wrote
    // it at once (no counter bound).
    bool counterNoted = false, unbounded = false;
    std::uint32_t lastCounter = 0;
    // The states the save's writes can have left its pages in (journals of this build and the
    // one before): where the kind 7 payloads are in the journal, of the pages' bytes within the
    // old size (states) and past it (upper); of the build before, that the save wrote it at once
    // (its states not noted).
    std::vector<std::pair<std::uint64_t, std::uint32_t>> states, upper;
    bool atOnce = false;
    // The shortest length the save cut the file to (cut: it did).
    bool cut = false;
    std::uint64_t minCut = 0;
    const PageRef* head() const {
        for (const PageRef& p : pages)
            if (p.off == 0) return &p;
        return nullptr;
    }
};

// The journal's header: its format, the folder it names, where its entries end.
struct JHead {
    int version = 0;  // 1 to 4: of the builds before (1: no identities, no marks; 2: no
                      // counters; 3: no page states; 4: the states of held writes within the
                      // old size only)
    unsigned char folder[kFolderIdLen] = {};
    unsigned char salt[8] = {};
    os::File::Id dir;
    std::uint64_t end = 0;   // just past the last batch taken
    std::uint32_t marks = 0;  // the batches taken
};

// Nothing: a journal whose header never reached the disk (its first page still reads as the
// idle journal's or as zeros): it vouches for nothing, and no file was changed after it.
enum class Read { Whole, Damaged, Nothing };

// The later of two counters (they wrap).
std::uint32_t laterOf(std::uint32_t a, std::uint32_t b) {
    return b - a - 1 < 0x7fffffffu ? b : a;
}

// Whether an entry fits what came before it: count files are named so far.
bool fits(const unsigned char* e, std::size_t count, int version) {
    const std::uint32_t n = get32(e + 16), no = get32(e + 4);
    switch (e[0]) {
        case kFileEntry:
            return no == count && (version < 2 || n >= kFileIdLen);
        case kBytesEntry:
            return no < count && n <= kJPage;
        case kWholeEntry:
        case kGenEntry:
            return no < count && n == 0;
        case kRenewEntry:
            return version >= 2 && no < count && n == 0;
        case kStatesEntry:
            if (version == 4)
                return no < count && n % kStateLen == 0 &&
                       (get64(e + 8) == kLower || (get64(e + 8) == kAtOnce && n == 0));
            return version >= 5 && no < count && n % kStateLen5 == 0 &&
                   (get64(e + 8) == kLower || get64(e + 8) == kUpper);
        case kCutEntry:
            return version >= 5 && no < count && n == 0;
        default:
            return false;
    }
}

// One entry taken into files (at: where it starts in the journal); false when it does not fit
// what came before it. payload: a kind 1 entry's.
bool takeEntry(const unsigned char* e, std::uint64_t at, const std::vector<unsigned char>& payload,
               int version, std::vector<JFile>& files) {
    if (!fits(e, files.size(), version)) return false;
    const std::uint32_t n = get32(e + 16), no = get32(e + 4);
    if (e[0] == kFileEntry) {
        JFile j;
        j.oldSize = get64(e + 8);
        std::size_t from = 0;
        if (version >= 2) {
            if (n < kFileIdLen) return false;
            const std::uint32_t flags = get32(payload.data() + 16);
            j.id = os::File::Id{get64(payload.data()), get64(payload.data() + 8)};
            j.made = flags & kMadeFile;
            j.counterKnown = flags & kCounterKnown;
            j.counter = get32(payload.data() + 20);
            from = kFileIdLen;
        }
        j.name.assign(payload.begin() + static_cast<std::ptrdiff_t>(from), payload.end());
        files.push_back(std::move(j));
    } else if (e[0] == kBytesEntry) {
        JFile& j = files[no];
        if (j.seen.insert(get64(e + 8)).second) j.pages.push_back({get64(e + 8), at + kEntryHead, n});
    } else if (e[0] == kWholeEntry) {
        files[no].whole = true;
    } else if (e[0] == kGenEntry) {
        JFile& j = files[no];
        const std::uint64_t v = get64(e + 8);
        if (version >= 3 && headers::isTable(j.name)) {
            if (v & kUnbounded) {
                j.unbounded = true;
            } else {
                j.lastCounter = j.counterNoted ? laterOf(j.lastCounter, static_cast<std::uint32_t>(v))
                                               : static_cast<std::uint32_t>(v);
                j.counterNoted = true;
            }
        } else {
            j.hasGen = true;
            j.gen = static_cast<std::uint32_t>(v);
        }
    } else if (e[0] == kStatesEntry) {
        JFile& j = files[no];
        const std::uint64_t place = get64(e + 8);
        if (version == 4 && place == kAtOnce)
            j.atOnce = true;
        else if (n)
            (version >= 5 && place == kUpper ? j.upper : j.states).emplace_back(at + kEntryHead, n);
    } else if (e[0] == kCutEntry) {
        JFile& j = files[no];
        j.minCut = j.cut ? std::min(j.minCut, get64(e + 8)) : get64(e + 8);
        j.cut = true;
    } else {
        files[no].renewed = true;
    }
    return true;
}

// Reads the journal (README.md: the journal of a save). A journal of this build: every batch
// its header vouches for must be there, closed by its mark, each entry and mark passing its
// checksum, else it is damaged; after them, the batches whose mark passes are taken and the
// first that does not ends the entries (a batch written while its flush was cut short: no
// file was changed after it). A first page that never became a header is nothing. A journal of
// the first build: its entries up to the first that is cut short or fails its checksum; one
// whose header fails has nothing to put back. The pages' bytes are checked here and read again
// when they are written back.
Read readJournal(os::File& f, JHead& jh, std::vector<JFile>& files) {
    f.dropCached(0, 0);  // on a share: the journal as the server has it
    const std::uint64_t size = f.size();
    unsigned char h[kHead] = {};
    const std::size_t got = f.readAt(0, h, kHead);
    std::uint64_t at = 0, vouched = 0;
    std::uint32_t batches = 0;
    if (got >= kHead1 && std::memcmp(h, kMagic1, 4) == 0) {
        if (get32(h + 28) != checksum(h, 28) || get32(h + 4) != kHead1 || get32(h + 8) != kJPage)
            return Read::Whole;
        jh.version = 1;
        at = kHead1;
    } else {
        // The idle journal's byte (the first of an earlier journal's magic) or nothing, and
        // zeros after: the header of this journal never reached the disk.
        bool blank = h[0] == 0 || h[0] == static_cast<unsigned char>(kMagic[0]);
        for (std::size_t i = 1; i < got && blank; ++i) blank = h[i] == 0;
        if (blank) return Read::Nothing;
        const int version = got != kHead                      ? 0
                            : std::memcmp(h, kMagic, 4) == 0  ? 5
                            : std::memcmp(h, kMagic4, 4) == 0 ? 4
                            : std::memcmp(h, kMagic3, 4) == 0 ? 3
                            : std::memcmp(h, kMagic2, 4) == 0 ? 2
                                                              : 0;
        if (version == 0 || get32(h + 4) != kHead || get32(h + 8) != kJPage ||
            get32(h + kHead - 4) != checksum(h, kHead - 4))
            return Read::Damaged;
        jh.version = version;
        std::memcpy(jh.folder, h + 24, kFolderIdLen);
        jh.dir = os::File::Id{get64(h + 40), get64(h + 48)};
        batches = get32(h + 56);
        vouched = get64(h + 64);
        if (vouched < kHead || vouched > size) return Read::Damaged;  // cut short
        at = kHead;
    }
    std::memcpy(jh.salt, h + 16, 8);
    jh.end = at;
    const unsigned char* salt = h + 16;
    // The batch being read (journals with marks): its entries, taken when its mark passes.
    struct Entry {
        unsigned char e[kEntryHead];
        std::uint64_t at;
        std::vector<unsigned char> payload;  // kind 1 only
    };
    std::vector<Entry> batch;
    Checksum sum;
    std::uint32_t marks = 0;
    std::vector<unsigned char> payload;
    const std::vector<unsigned char> none;
    for (;;) {
        // A fault before the vouched end is damage; after it, the end of the entries.
        const bool mustHold = at < vouched;
        auto fault = [&] { return mustHold ? Read::Damaged : Read::Whole; };
        unsigned char e[kEntryHead] = {};
        if (at + kEntryHead > size || f.readAt(at, e, kEntryHead) != kEntryHead) break;
        const std::uint32_t n = get32(e + 16);
        if (n > kMaxPayload || at + kEntryHead + n > size) {
            if (jh.version == 1) break;
            return fault();
        }
        payload.resize(n);
        if (n && f.readAt(at + kEntryHead, payload.data(), n) != n) return fault();
        if (entrySum(salt, e, payload.data(), n) != get32(e + 20)) {
            if (jh.version == 1) break;
            return fault();
        }
        const std::uint64_t from = at;
        at += kEntryHead + n;
        if (jh.version == 1) {
            if (!takeEntry(e, from, payload, 1, files)) break;
            continue;
        }
        if (e[0] != kMarkEntry) {
            batch.push_back(Entry{});
            std::memcpy(batch.back().e, e, kEntryHead);
            batch.back().at = from;
            if (e[0] == kFileEntry) batch.back().payload = payload;
            sum.add(e + 20, 4);
            if (mustHold && at >= vouched) return Read::Damaged;  // the vouched end is a mark's
            continue;
        }
        // A mark: its count and checksum of the batch's entries, its number in order.
        if (n != 4 || get32(e + 4) != batch.size() || get64(e + 8) != marks + 1ull ||
            get32(payload.data()) != sum.sum())
            return fault();
        std::size_t count = files.size();
        for (const Entry& b : batch) {
            if (!fits(b.e, count, jh.version)) return fault();
            count += b.e[0] == kFileEntry;
        }
        for (const Entry& b : batch) takeEntry(b.e, b.at, b.e[0] == kFileEntry ? b.payload : none, jh.version, files);
        ++marks;
        jh.end = at;
        jh.marks = marks;
        batch.clear();
        sum = Checksum();
        // The vouched end falls on a mark, the last the header counts.
        if (mustHold && at > vouched) return Read::Damaged;
        if (at == vouched && marks != batches) return Read::Damaged;
    }
    if (jh.version >= 2 && (at < vouched || marks < batches)) return Read::Damaged;
    return Read::Whole;
}

// Why a journal is refused, after its path.
// Neither sends the clerk to remove the journal: without it, the part of the save the files may
// hold would stay for good.
constexpr const char* kDamagedText =
    " is damaged, so the last save of a program that stopped cannot be undone (the files may hold "
    "part of it).  Nothing has been changed.  Restore the whole data folder, this journal with "
    "it, from a backup taken while no program was saving (with every program closed).";
constexpr const char* kForeignText =
    " does not match the files of this data folder (copied from another folder, or files put "
    "back from a copy), so it cannot be played back.  Nothing has been changed.  Restore the whole "
    "data folder, this journal with it, from a backup taken while no program was saving (with "
    "every program closed).";
// After the journal's path, the file's path and the cause.
constexpr const char* kUnwritableText = " cannot be played back: ";
constexpr const char* kUnwritableAfter =
    ".  Nothing has been changed.  Start a program on the data folder as a user who can write the "
    "file.";
// After the journal's path, the file's path and what stands there now: the way out is the
// file back in its place, which only its user can do (the playback never writes through a link
// nor into a folder).
constexpr const char* kNotAFileText = " cannot be played back: ";
constexpr const char* kNotAFileAfter =
    ".  Nothing has been changed.  Make it the file again (remove what stands in its place and "
    "put the file back), then start a program on the data folder.";
constexpr const char* kNotAFileMadeAfter =
    ".  Nothing has been changed.  Remove what stands in its place (the stopped save made the "
    "file), then start a program on the data folder.";
constexpr const char* kUnremovableAfter =
    ".  Nothing has been changed.  Start a program on the data folder as a user who can remove the "
    "file (its owner).";

// A file put back, open for writing, with what playing back needs of its header.
struct Target {
    JFile* j = nullptr;  // nullptr: an index of a table put back, not itself in the journal
    bool journaled = false;
    std::string name;
    os::File f;
    bool table = false, index = false;
    // Tables: the header's counter and count before the save; the counter to write.
    bool hasOld = false;
    std::uint32_t oldCounter = 0, oldCount = 0, newCounter = 0;
    // Indexes: the generation to write; whether another process changed the index after the
    // save (its generation moved past the last the save wrote): its old pages are not put back,
    // it is marked as being rebuilt, so that its next use rebuilds it from its table.
    std::uint32_t newGen = 0;
    bool movedPast = false;
    bool made = false;  // made by the save: removed
};

// A page's old bytes as the journal holds them.
void readPage(const os::File& jf, const PageRef& p, unsigned char* buf) {
    if (p.n && jf.readAt(p.at, buf, p.n) != p.n) throw os::Error("read", jf.path(), EIO);
}

}  // namespace

// By its name as a save makes it and a playback reads it: one look-up, where a check blind to
// letter case would list the whole folder whenever there is no journal (at every table open).
// Its size asked of the server on a share: a size this machine kept could be that of a journal
// another PC has cut to its idle byte since, or not yet show one another PC is writing.
bool journalIn(const std::string& dir) {
    return journalAt(dir + kJournalName);
}

bool journalAt(const std::string& journalPath) {
    std::uint64_t size = 0;
    return os::fileSize(journalPath, &size) && size > kIdleJournalSize;
}

Hot hotJournal(const std::string& dataDir) {
    const std::string dir = withSep(dataDir);
    if (!journalIn(dir) || heldHere(dir)) return Hot::None;
    // Looked at through a handle for reading, so that a tool that only looks changes nothing.
    os::File lf;
    try {
        if (!lf.open(dir + kLockName, os::File::Mode::Read)) return Hot::Dead;
        if (lf.lock(0, kOwnerByte, os::File::Lock::Shared, false)) return Hot::Dead;  // no holder
        if (lf.lock(kOwnerByte, 1, os::File::Lock::Shared, false)) return Hot::Playing;
    } catch (const os::Error&) {
        return Hot::Dead;
    }
    return Hot::None;  // the holder's save runs: its batches are read whole
}

void waitForPlayBack(const std::string& dataDir) {
    while (hotJournal(dataDir) == Hot::Playing) {
        releaseKeptReads();  // nothing kept while waiting
        os::sleepMs(kPlayBackPollMs);
    }
}

PlayBack playBackHot(const std::string& dataDir) {
    const std::string dir = withSep(dataDir);
    for (;;) {
        switch (hotJournal(dir)) {
            case Hot::None:
                return {};
            case Hot::Playing:
                waitForPlayBack(dir);
                break;
            case Hot::Dead: {
                UpdateFile lock;
                int err = 0;
                const UpdateFile::Try got = lock.tryTake(dir, &err);
                if (got == UpdateFile::Try::Taken) return playBack(dir);
                if (got == UpdateFile::Try::Failed) {
                    PlayBack pb;
                    pb.found = true;
                    pb.code = eWrite;
                    pb.text = dir + kLockName + " cannot be taken: " + std::strerror(err);
                    return pb;
                }
                break;  // taken by another just now: look again
            }
        }
    }
}

PlayBack playBack(const std::string& dataDir) {
    return playBackSeen(dataDir, nullptr);
}

namespace {

// A playback in its steps: read the journal (whole, of this folder, its names plain), open
// every file it puts back (for writing, before anything is written), prove each the file its
// save changed (at a counter the save can have left, each page as the save found it or left
// it), write the old bytes back, and cut (the files the save made and the journal removed).
// A step that refuses the journal returns false with pb set: nothing has been written then.
class Playback {
  public:
    Playback(const std::string& dataDir, const std::map<std::string, std::uint32_t>* seen)
        : dir_(dataDir), path_(dataDir + kJournalName), seen_(seen) {}
    PlayBack run();

  private:
    bool read();
    bool open();
    bool openTarget(const std::string& key);
    bool openIndexBeside(const std::string& tableKey);
    bool prove();
    bool proveCounter(const Target& t);
    bool provePages(const Target& t);
    bool provePagesBefore(const Target& t);
    // By page: the states noted, each its length and checksum.
    using States = std::map<std::uint32_t, std::set<std::pair<std::uint32_t, std::uint32_t>>>;
    bool lowerHolds(const Target& t, const PageRef& old, unsigned char* now, std::size_t n,
                    const std::set<std::pair<std::uint32_t, std::uint32_t>>& states);
    void readStates(const std::vector<std::pair<std::uint64_t, std::uint32_t>>& at, States& out);
    void plan(Target& t);
    void note();
    void write();
    void writeTarget(const std::string& key, Target& t);
    void cut();

    bool refuseWith(std::string text);
    bool refuse(const char* why) { return refuseWith("The save journal " + path_ + why); }
    bool unwritable(const std::string& file, int err);
    // A file of the journal that is no longer a regular file (err: ELOOP, EISDIR or ESPIPE).
    bool notAFile(const std::string& file, int err, bool made);
    // The counter or generation to move past: the file's, or a later one this process read.
    std::uint32_t later(const std::string& name, std::uint32_t now) const;
    // The first bytes of a file as they are now (how many read).
    static std::size_t headOf(const Target& t, unsigned char* cur);
    // The old header of the table of an index put back, where the journal has it.
    const headers::TableMove* tableOf(const std::string& ixKey);

    const std::string dir_, path_;
    const std::map<std::string, std::uint32_t>* seen_;
    PlayBack pb_;
    JHead jh_;
    std::vector<JFile> jfiles_;
    bool mine_ = false;      // a journal of a build that names its folder and files
    bool sameView_ = false;  // the folder seen as the save saw it: identities compared
    // The files by lower-case name; a name met twice is a file the save removed and made again.
    std::map<std::string, std::vector<JFile*>> byName_;
    std::vector<std::string> names_;
    os::File jr_, jw_;
    std::map<std::string, Target> targets_;  // by lower-case name
    std::vector<std::string> madeFiles_;
    bool journalStays_ = false;  // cut to its idle byte, not removed
    std::vector<DataLock> locks_;
    headers::TableMove tableMove_{};
    unsigned char page_[kJPage] = {};
};

bool Playback::refuseWith(std::string text) {
    pb_.code = eData;
    pb_.refused = true;
    pb_.text = std::move(text);
    return false;
}

bool Playback::unwritable(const std::string& file, int err) {
    return refuseWith("The save journal " + path_ + kUnwritableText + file +
                      " cannot be written (" + os::errorText(err) + ")" + kUnwritableAfter);
}

bool Playback::notAFile(const std::string& file, int err, bool made) {
    return refuseWith("The save journal " + path_ + kNotAFileText + file + " is no longer a file (" +
                      os::errorText(err) + ")" + (made ? kNotAFileMadeAfter : kNotAFileAfter));
}

std::uint32_t Playback::later(const std::string& name, std::uint32_t now) const {
    if (!seen_) return now;
    auto it = seen_->find(lower(name));
    return it != seen_->end() ? laterOf(now, it->second) : now;
}

std::size_t Playback::headOf(const Target& t, unsigned char* cur) {
    std::memset(cur, 0, headers::kHeadBytes);
    return t.f.readAt(0, cur, headers::kHeadBytes);
}

PlayBack Playback::run() {
    if (!journalIn(dir_)) {
        // A journal made but never written (its first write refused, or its save died before
        // it): nothing to put back, and no idle journal either.
        std::uint64_t size = 1;
        std::error_code ec;
        if (os::fileSize(path_, &size) && size == 0) std::filesystem::remove(path_, ec);
        return pb_;
    }
    pb_.found = true;
    try {
        if (!read() || !pb_.found || !open() || !prove()) return pb_;
        note();
        write();
        cut();
    } catch (const os::Error& e) {
        pb_.code = eWrite;
        pb_.text = e.what();
    }
    return pb_;
}

// The journal read and checked whole (readJournal), of this folder, its names plain names of
// the kinds a save changes, grouped by name. A journal whose header never reached the disk is
// removed (pb.found false).
bool Playback::read() {
    jr_ = os::File(path_, os::File::Mode::Read);
    const Read read = readJournal(jr_, jh_, jfiles_);
    if (read == Read::Damaged) return refuse(kDamagedText);
    if (read == Read::Nothing) {
        // Its save changed no file: removed, as if it had been the idle journal.
        jr_.close();
        os::removeFile(path_);
        os::syncFolder(dir_);
        pb_.found = false;
        return true;
    }
    mine_ = jh_.version >= 2;
    unsigned char folder[kFolderIdLen];
    try {
        if (mine_ &&
            (!readFolderId(dir_, folder) || std::memcmp(folder, jh_.folder, kFolderIdLen) != 0))
            return refuse(kForeignText);
    } catch (const IdRefused& e) {
        return refuseWith("The save journal " + path_ + kUnwritableText + e.what() +
                          ".  Nothing has been changed.");
    }
    // The identities of the files are compared where the folder is seen as the save saw it
    // (the same device and folder: another PC gives a share other numbers).
    sameView_ = mine_ && folderId(dir_) == jh_.dir;
    for (JFile& j : jfiles_) {
        // Only plain names of the kinds a save changes: any other is none of a save's.
        if (!plainName(j.name) || !savedKind(j.name) || ownName(j.name)) {
            if (mine_) return refuse(kDamagedText);
            continue;
        }
        auto& group = byName_[lower(j.name)];
        if (group.empty()) names_.push_back(lower(j.name));
        group.push_back(&j);
    }
    return true;
}

// Every file to put back opened for writing before anything is written: one that cannot be
// written (its owner's, made read-only or immutable) refuses the playback whole, so that no
// half of a save is left put back. A file the save made is only removed: it needs its folder
// to be writable, not itself (on a folder of several owners, the maker's file may be
// read-only to the next user). Then the index beside each table, the folder, the journal, and
// each table's exclusive data lock (readers wait; no reader holds two).
bool Playback::open() {
    for (const std::string& key : names_)
        if (!openTarget(key)) return false;
    bool removes = false;
    std::vector<std::string> tables;
    for (auto& [key, t] : targets_) {
        removes |= t.made;
        if (t.table) tables.push_back(key);
    }
    for (const std::string& key : tables)
        if (!openIndexBeside(key)) return false;
    // The folder, where a file the save made is removed; and each such file, where the folder
    // lets only a file's owner remove it (its sticky bit).
    if (int err = 0; removes && !os::namesChangeable(dir_, &err)) return unwritable(dir_, err);
    for (auto& [key, t] : targets_)
        if (int err = 0; t.made && !os::removable(dir_, t.name, &err))
            return refuseWith("The save journal " + path_ + kUnwritableText + dir_ + t.name +
                              " cannot be removed (" + os::errorText(err) + ")" + kUnremovableAfter);
    // The journal too: this build's notes the counters it is about to write, and it is removed
    // at the end, or, where the folder does not let this user remove it, cut to the idle
    // journal's byte.
    journalStays_ = !os::removable(dir_, kJournalName);
    if (jh_.version >= 3 || journalStays_) {
        int err = 0;
        if (!jw_.open(path_, os::File::Mode::ReadWrite, &err)) return unwritable(path_, err);
    }
    for (auto& [key, t] : targets_)
        if (t.table && t.f.writable()) locks_.emplace_back(t.f, os::File::Lock::Exclusive);
    // On a share, what is read of them from now on comes from the server.
    for (auto& [key, t] : targets_) t.f.dropCached(0, 0);
    return true;
}

// The file of that name there now, taken as the journal's file of its name (its identity, where
// the folder is seen as the save saw it); passed over when it is gone since.
bool Playback::openTarget(const std::string& key) {
    const std::vector<JFile*>& group = byName_[key];
    JFile* jp = group.back();
    const std::string file = dir_ + jp->name;
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(file, ec);
    if (!std::filesystem::exists(st)) return true;  // gone since
    // A folder, a pipe or a link in the file's place: it is named, to be put back.
    if (!std::filesystem::is_regular_file(st))
        return mine_ ? notAFile(file,
                                std::filesystem::is_symlink(st)     ? ELOOP
                                : std::filesystem::is_directory(st) ? EISDIR
                                                                    : ESPIPE,
                                jp->made)
                     : true;
    Target t;
    int err = 0, refusedBy = 0;
    if (!t.f.open(file, os::File::Mode::ReadWrite, &err)) {
        if (err == ENOENT) return true;  // gone since
        if (err == ELOOP || err == EISDIR || err == ESPIPE)
            return mine_ ? notAFile(file, err, jp->made) : true;
        // Read only, as long as it turns out to be a file the save made.
        refusedBy = err;
        if (!t.f.open(file, os::File::Mode::Read, &err))
            return err == ENOENT ? true : unwritable(file, refusedBy);
    }
    if (sameView_) {
        // The journal's file of this identity. None: the file was put back as a new file (a
        // backup copied back, a folder removed and copied again): a journal that notes its
        // pages' states takes the last of its name, the pages to prove it; the builds before
        // refuse it.
        JFile* byId = nullptr;
        for (JFile* g : group)
            if (g->id == t.f.id()) byId = g;
        if (!byId && jh_.version < 5) return refuse(kForeignText);
        if (byId) jp = byId;
    }
    JFile& j = *jp;
    if (refusedBy && !j.made) return unwritable(file, refusedBy);
    t.j = &j;
    t.journaled = true;
    t.made = j.made;
    t.name = j.name;
    t.table = headers::isTable(j.name);
    t.index = headers::isIndex(j.name);
    targets_[key] = std::move(t);
    return true;
}

// The index beside a table put back moves on with it, whether or not it changed.
bool Playback::openIndexBeside(const std::string& tableKey) {
    const std::string ixName = headers::indexName(tableKey);
    if (targets_.count(ixName) || targets_[tableKey].made)
        return true;  // its own, or removed with it
    const std::string found = os::resolve(dir_, headers::indexName(targets_[tableKey].name));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(found, ec))) return true;
    Target t;
    int err = 0;
    if (!t.f.open(found, os::File::Mode::ReadWrite, &err))
        return err == ENOENT || err == ELOOP ? true : unwritable(found, err);
    t.name = baseName(found);
    t.index = true;
    targets_[ixName] = std::move(t);
    return true;
}

// Each table at a counter its save can have left, the counters and generations to write
// worked out, and every page to be put back as the save found it or left it.
bool Playback::prove() {
    for (auto& [key, t] : targets_)
        if (!t.made && !proveCounter(t)) return false;
    for (auto& [key, t] : targets_)
        if (!t.made) plan(t);
    // Not asked of a rollback of this process's own save.
    if (jh_.version >= 4 && !seen_)
        for (auto& [key, t] : targets_)
            if (!(jh_.version >= 5 ? provePages(t) : provePagesBefore(t))) return false;
    return true;
}

// The counters a save can have left in a table run from the one it started from to the last
// it noted (or to any later one, where it wrote the table at once). Before them: an older copy
// put in its place; past them: the table was changed by saves since, in another copy of the
// folder. Either way the journal's pages are not of it.
bool Playback::proveCounter(const Target& t) {
    if (!t.table || !t.j || !mine_ || !t.j->counterKnown || t.j->renewed) return true;
    const JFile& j = *t.j;
    unsigned char cur[headers::kHeadBytes];
    if (headOf(t, cur) < headers::kTableHead) return refuse(kForeignText);
    const std::uint32_t c = headers::tableCounter(cur) - j.counter;
    const std::uint32_t last = (j.counterNoted ? j.lastCounter : j.counter) - j.counter;
    if (c > 0x7fffffffu) return refuse(kForeignText);
    if (jh_.version >= 3 && !j.unbounded && c > last) return refuse(kForeignText);
    return true;
}

// The counters and generations to write: past the highest the save reached. An index another
// process changed after the save, or older than the save's start, is to be rebuilt.
void Playback::plan(Target& t) {
    unsigned char cur[headers::kHeadBytes];
    const std::size_t got = headOf(t, cur);
    const PageRef* head = t.j ? t.j->head() : nullptr;
    if (head) readPage(jr_, *head, page_);
    if (t.table && t.j) {
        const JFile& j = *t.j;
        if (head && head->n >= headers::kTableHead) {
            t.hasOld = true;
            t.oldCount = headers::tableCount(page_);
            t.oldCounter = headers::tableCounter(page_);
        }
        std::uint32_t now = got >= headers::kTableHead ? later(t.name, headers::tableCounter(cur))
                                                       : t.oldCounter + 0x10000;
        if (j.counterNoted) now = laterOf(now, j.lastCounter);
        if (mine_ && j.renewed)
            t.newCounter = now + 1;  // a counter of its own since the save made it again
        else
            t.newCounter = (t.hasOld && now - t.oldCounter > 0x7fffffffu ? t.oldCounter : now) + 1;
    }
    if (t.index) {
        std::uint32_t oldGen = 0;
        bool known = false;
        if (head && head->n >= headers::kIndexGenHead)
            oldGen = headers::indexGeneration(page_), known = true;
        const bool readable = headers::indexFile(cur, got);
        const std::uint32_t inFile = readable ? headers::indexGeneration(cur) : oldGen + 0x10000;
        const std::uint32_t now = readable ? later(t.name, inFile) : inFile;
        t.newGen = (now - oldGen > 0x7fffffffu ? oldGen : now) + 1;
        if (t.j && (known || t.j->hasGen) && readable && headers::indexHeader(cur, got)) {
            const std::uint32_t reached = t.j->hasGen ? t.j->gen : oldGen;
            t.movedPast = inFile != reached && inFile - reached <= 0x7fffffffu;
            // An index of a generation before the save's start is an older copy: its pages are
            // not the ones the journal's go between; it is rebuilt.
            if (mine_ && known && !t.j->whole && inFile - oldGen > 0x7fffffffu) t.movedPast = true;
        }
    }
}

namespace {
// The length of the n bytes at b without their trailing zeros.
std::size_t trimmed(const unsigned char* b, std::size_t n) {
    while (n > 0 && b[n - 1] == 0) --n;
    return n;
}
}  // namespace

// Every file the playback changes is as the save found it or as it can have left it: every
// page whose old bytes the journal holds, within the file's old size, reads as those bytes (a
// playback cut short puts back the header moved on) or as a state the save's writes can have
// left it in, or, cut away, as the save's cut left it; every page past the old size reads as a
// state the save's writes left there, or as nothing (never written, or zeros a power cut left).
// Else the file was changed since by something else (most often the saves of a copy of the
// folder): the journal's pages are not of it. Trailing zeros are no difference (a page a cut
// made shorter). Not asked of an index rewritten whole or changed since (rebuilt).
bool Playback::provePages(const Target& t) {
    if (!t.j || t.movedPast || t.j->whole) return true;
    const JFile& j = *t.j;
    States lower, upper;
    readStates(j.states, lower);
    readStates(j.upper, upper);
    const std::uint64_t size = t.f.size();
    std::map<std::uint64_t, const PageRef*> old;
    for (const PageRef& p : j.pages) old[p.off / kJPage] = &p;
    std::set<std::uint64_t> pages;
    for (const auto& [no, p] : old) pages.insert(no);
    for (std::uint64_t no = j.oldSize / kJPage; no * kJPage < size; ++no) pages.insert(no);
    unsigned char now[kJPage];
    for (const std::uint64_t no : pages) {
        const std::uint64_t base = no * kJPage;
        const std::size_t got =
            base < size ? t.f.readAt(base, now, static_cast<std::size_t>(std::min<std::uint64_t>(kJPage, size - base)))
                        : 0;
        const auto page = static_cast<std::uint32_t>(no);
        if (base + got > j.oldSize) {
            const std::size_t from = base < j.oldSize ? static_cast<std::size_t>(j.oldSize - base) : 0;
            const std::size_t n = trimmed(now + from, got - from);
            if (n > 0 && !upper[page].count({static_cast<std::uint32_t>(n), checksum(now + from, n)}))
                return refuse(kForeignText);
        }
        if (base < j.oldSize) {
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(got, j.oldSize - base));
            auto it = old.find(no);
            if (it != old.end() && !lowerHolds(t, *it->second, now, n, lower[page]))
                return refuse(kForeignText);
        }
    }
    return true;
}

// The n bytes now of a page within the old size (fewer than the old ones where the file is
// shorter now) against its old bytes, its states and the save's cuts.
bool Playback::lowerHolds(const Target& t, const PageRef& old, unsigned char* now, std::size_t n,
                          const std::set<std::pair<std::uint32_t, std::uint32_t>>& states) {
    if (trimmed(now, n) == 0 && t.j->cut && t.j->minCut <= old.off) return true;  // cut away by the save
    readPage(jr_, old, page_);
    // A state of the save up to its length; after it, what the page held below it (the old
    // bytes: a power cut kept this write of the page and not the size a cut gave the file) or
    // zeros.
    for (const auto& [m, sum] : states) {
        if (m > n || checksum(now, m) != sum) continue;
        if (std::memcmp(now + m, page_ + m, n - m) == 0 || trimmed(now + m, n - m) == 0) return true;
    }
    auto asFound = [&] {
        const std::size_t cur = trimmed(now, n);
        if (cur == trimmed(page_, old.n) && std::memcmp(now, page_, cur) == 0) return true;
        // The old bytes up to where a cut of the save ends the file now (its new size on disk,
        // the page's writes not).
        return n < old.n && t.j->cut && t.j->minCut <= old.off + n && std::memcmp(now, page_, n) == 0;
    };
    if (asFound()) return true;
    if (old.off != 0) return false;
    headers::maskMoved(t.name, now, n);
    headers::maskMoved(t.name, page_, old.n);
    return asFound();
}

void Playback::readStates(const std::vector<std::pair<std::uint64_t, std::uint32_t>>& at, States& out) {
    std::vector<unsigned char> states;
    for (const auto& [where, n] : at) {
        states.resize(n);
        if (jr_.readAt(where, states.data(), n) != n) throw os::Error("read", path_, EIO);
        for (std::size_t i = 0; i + kStateLen5 <= n; i += kStateLen5)
            out[get32(states.data() + i)].insert({get32(states.data() + i + 4), get32(states.data() + i + 8)});
    }
}

// A journal of the build before: every page to be put back is as the save found it or in a
// state the write-outs of its held changes can have left it in (within the old size). Not asked
// of files the save made, wrote at once or rewrote whole, nor of an index to be rebuilt.
bool Playback::provePagesBefore(const Target& t) {
    if (!t.j || t.made || t.movedPast || t.j->whole || t.j->atOnce) return true;
    std::map<std::uint32_t, std::uint32_t> changed;  // by page: the checksum now
    unsigned char now[kJPage];
    for (const PageRef& p : t.j->pages) {
        if (!p.n) continue;
        if (t.f.readAt(p.off, now, p.n) != p.n) return refuse(kForeignText);
        readPage(jr_, p, page_);
        if (std::memcmp(now, page_, p.n) == 0) continue;
        if (p.off == 0) {
            const std::uint32_t sum = checksum(now, p.n);
            headers::maskMoved(t.name, now, p.n);
            headers::maskMoved(t.name, page_, p.n);
            if (std::memcmp(now, page_, p.n) == 0) continue;
            changed.emplace(0u, sum);
            continue;
        }
        changed.emplace(static_cast<std::uint32_t>(p.off / kJPage), checksum(now, p.n));
    }
    std::vector<unsigned char> states;
    for (const auto& [at, n] : t.j->states) {
        if (changed.empty()) break;
        states.resize(n);
        if (jr_.readAt(at, states.data(), n) != n) throw os::Error("read", path_, EIO);
        for (std::size_t i = 0; i + kStateLen <= n; i += kStateLen) {
            auto it = changed.find(get32(states.data() + i));
            if (it != changed.end() && it->second == get32(states.data() + i + 4))
                changed.erase(it);
        }
    }
    return changed.empty() || refuse(kForeignText);
}

// The counters about to be written noted in the journal first (a batch of notes where its
// entries end, flushed): a playback cut short leaves tables at them, and the next takes them
// as the save's own; and the generation of each index put back, so that the next does not take
// the one written here as another process's change.
void Playback::note() {
    if (!jw_.isOpen()) return;
    std::vector<unsigned char> notes;
    Checksum batchSum;
    std::uint32_t count = 0;
    auto add = [&](unsigned char kind, std::uint32_t file, std::uint64_t at, const unsigned char* p,
                   std::size_t n) {
        unsigned char e[kEntryHead] = {};
        e[0] = kind;
        put32(e + 4, file);
        put64(e + 8, at);
        put32(e + 16, static_cast<std::uint32_t>(n));
        put32(e + 20, entrySum(jh_.salt, e, p, n));
        notes.insert(notes.end(), e, e + kEntryHead);
        if (n) notes.insert(notes.end(), p, p + n);
        if (kind != kMarkEntry) batchSum.add(e + 20, 4), ++count;
    };
    for (auto& [key, t] : targets_) {
        if (!t.j || t.made) continue;
        const auto no = static_cast<std::uint32_t>(t.j - jfiles_.data());
        if (t.table && !t.j->renewed && !t.j->unbounded)
            add(kGenEntry, no, t.newCounter, nullptr, 0);
        if (t.index && !t.movedPast && !t.j->whole) add(kGenEntry, no, t.newGen, nullptr, 0);
    }
    if (count == 0) return;
    unsigned char m[4];
    put32(m, batchSum.sum());
    add(kMarkEntry, count, jh_.marks + 1ull, m, 4);
    jw_.writeAt(jh_.end, notes.data(), notes.size());
    jw_.sync();
}

const headers::TableMove* Playback::tableOf(const std::string& ixKey) {
    auto it = targets_.find(headers::tableName(ixKey));
    if (it == targets_.end() || !it->second.table || !it->second.hasOld) return nullptr;
    const Target& tab = it->second;
    tableMove_ = {tab.oldCount, tab.oldCounter, tab.newCounter};
    return &tableMove_;
}

// The old bytes back, then the old sizes; the headers moved on as they go back. A file the save
// made is emptied (for the handles still open on it, where this user may write it), to be
// removed at the cut.
void Playback::write() {
    for (auto& [key, t] : targets_) {
        if (t.made) {
            if (t.f.writable() && t.f.size() != 0) t.f.truncate(0);
            madeFiles_.push_back(t.name);
            ++pb_.files;
            continue;
        }
        writeTarget(key, t);
        t.f.sync();
        if (t.journaled) ++pb_.files;
    }
    locks_.clear();
}

void Playback::writeTarget(const std::string& key, Target& t) {
    if (t.movedPast) {
        unsigned char h[headers::kHeadBytes];
        if (t.f.readAt(0, h, headers::kHeadBytes) == headers::kHeadBytes) {
            headers::markRebuilding(h, t.newGen);
            t.f.writeAt(0, h, headers::kHeadBytes);
        }
        return;
    }
    if (t.j && t.j->whole) {
        // Rewritten whole by the save, its pages not journaled: the header page as the save
        // found it (its tag directory) goes back marked as being rebuilt, so that its next use
        // rebuilds it from the table put back; the pages are left. A file the save made is cut
        // back to its old size.
        const PageRef* head = t.j->head();
        if (head && head->n > 0) {
            readPage(jr_, *head, page_);
            if (headers::indexHeader(page_, head->n)) headers::markRebuilding(page_, t.newGen);
            t.f.writeAt(0, page_, head->n);
        } else if (t.f.size() != t.j->oldSize) {
            t.f.truncate(t.j->oldSize);
        }
        return;
    }
    bool headMoved = false;
    if (t.j) {
        for (const PageRef& p : t.j->pages) {
            readPage(jr_, p, page_);
            if (p.off == 0 && t.table && p.n >= headers::kTableHead)
                headers::setTableCounter(page_, t.newCounter);
            if (p.off == 0 && t.index && headers::indexHeader(page_, p.n))
                headers::moveIndexHeader(page_, t.newGen, tableOf(key));
            if (p.n) t.f.writeAt(p.off, page_, p.n);
        }
        if (t.f.size() != t.j->oldSize) t.f.truncate(t.j->oldSize);
        headMoved = t.j->head() != nullptr;
    }
    if (t.index && !headMoved) {
        // An index whose header the journal does not hold: moved on where it stands.
        unsigned char h[headers::kHeadBytes];
        if (t.f.readAt(0, h, headers::kHeadBytes) == headers::kHeadBytes &&
            headers::indexHeader(h, headers::kHeadBytes)) {
            headers::moveIndexHeader(h, t.newGen, tableOf(key));
            t.f.writeAt(0, h, headers::kHeadBytes);
        }
    }
}

// The files the save made removed, then the journal, and the folder flushed.
void Playback::cut() {
    for (const std::string& name : madeFiles_) {
        std::error_code ec;
        std::filesystem::remove(dir_ + name, ec);
        if (ec) throw os::Error("remove", dir_ + name, ec.value());
    }
    pb_.undone = pb_.files > 0;
    jr_.close();
    if (journalStays_) {
        jw_.truncate(kIdleJournalSize);
        jw_.sync();
    }
    jw_.close();
    if (!journalStays_) os::removeFile(path_);
    os::syncFolder(dir_);
}

}  // namespace

static PlayBack playBackSeen(const std::string& dataDir,
                             const std::map<std::string, std::uint32_t>* seen) {
    return Playback(dataDir, seen).run();
}

}  // namespace xb
