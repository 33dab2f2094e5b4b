// The engine object and its tables: .dbf headers and records, positions in a tag or in record
// order, append, write, pack, zap, reindex, and what each call locks (README.md: lock protocol;
// the lock code itself is Locks.cpp).
//
// Invariants:
//  1. A change writes the table header's new change counter first, then the record, then the
//     index pages, then each index header (with the table's count and counter) last, so a
//     crash in between leaves an index that is only behind its table, which the next call
//     that uses it rebuilds (Table::mend). An append keeps the old end-of-file mark until the
//     header counts the new record.
//  2. Every call that reads holds the shared data lock, every call that changes holds the
//     exclusive one, from the header read to the last byte written. Inside a read stretch a
//     read call may find the shared lock still held from an earlier call of the table (kept);
//     the headers read under it then still hold. No kept lock is held across a change of the
//     process or a wait for a lock.
//  3. A pack writes the kept records to a journal behind the end-of-file mark, marks the
//     header, copies them down in place and clears the mark; a call that finds the mark set
//     finishes the pack from the journal before anything else.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <new>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "platform/os/Paths.h"
#include "platform/xbase/Internal.h"
#include "platform/xbase/Journal.h"
#include "platform/xbase/LookOnly.h"

namespace xb {

namespace {

// Texts of calls refused for a save cut short that is not undone yet (an engine that only
// looks), and of calls that ran out of memory (not damage: the call failed, as a write does).
constexpr const char* kSavePending =
    "a save cut short has not been undone yet (start a program on the data folder to undo it)";
constexpr const char* kNoMemory = "not enough memory for the call";

bool exists(const std::string& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// The folder of a file's path, with its separator.
std::string folderPart(const std::string& path) {
    std::size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string("./") : path.substr(0, cut + 1);
}

std::string upperName(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// A change of a file that the host refused, as the user reads it: the file and the cause. A
// file the table holds for reading only (EBADF on a lock or write) is named by why it could not
// be opened for writing.
std::string changeFault(const os::Error& e) {
    int err = e.err();
    if (err == EBADF) {
        os::File probe;
        if (probe.open(e.path(), os::File::Mode::ReadWrite, &err)) err = EROFS;
    }
    const char* cause = err == ENOSPC || err == EDQUOT  ? "disk full"
                        : err == EACCES || err == EPERM ? "no permission"
                        : err == EROFS                  ? "read-only"
                                                        : nullptr;
    return cause ? e.path() + ": " + cause : e.what();
}

// The date of the last change in the header, from the host's clock (its local date worked out
// once a second: a run of changes asks the time zone nothing each).
void stampDate(unsigned char* head) {
    thread_local std::time_t second = -1;
    thread_local unsigned char date[3] = {};
    const std::time_t t = std::time(nullptr);
    if (t != second) {
        std::tm tm{};
        ::localtime_r(&t, &tm);
        date[0] = static_cast<unsigned char>(tm.tm_year % 256);
        date[1] = static_cast<unsigned char>(tm.tm_mon + 1);
        date[2] = static_cast<unsigned char>(tm.tm_mday);
        second = t;
    }
    std::memcpy(head + 1, date, 3);
}

// The engines of tools that only look (LookOnly.h): they hold no program state.
std::mutex lookMu;
std::set<const Engine*>& lookers() {
    static std::set<const Engine*> engines;
    return engines;
}

}  // namespace

void lookOnly(Engine& e) {
    std::lock_guard<std::mutex> g(lookMu);
    lookers().insert(&e);
}

bool looksOnly(const Engine& e) {
    std::lock_guard<std::mutex> g(lookMu);
    return !lookers().empty() && lookers().count(&e);
}

namespace {

// The table file's times, size and status change time (-1 each where the host gives none), in
// one host call: what a proof compares at its end with what it found at its start.
TableLook lookAt(const os::File& f) {
    const os::File::Times t = f.times();
    TableLook l;
    l.modified = t.modified;
    l.born = t.born;
    l.changed = t.changed;
    l.size = t.size;
    return l;
}

std::int64_t clockNow(clockid_t clock) {
    timespec ts{};
    ::clock_gettime(clock, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Whether this machine's clock, read as before (the coarse clock, which a local file's times
// never precede), has left the tick of file time t (its second, where times are whole seconds):
// a change from then on gives a file another time. A time ahead of the clock needs no wait: a
// change moves it all the same.
bool pastTick(std::int64_t before, std::int64_t t) {
    constexpr std::int64_t kSecond = 1'000'000'000;
    return before > t + (t % kSecond == 0 ? kSecond - 1 : 0) || t > clockNow(CLOCK_REALTIME);
}

// The file system's clock as its own times give it, in the steps it keeps them in (whole 2 s on
// FAT, the server's clock on a share): the table's folder dated now (which any user who may
// write in it may do, and whose times no check reads), then its status change time asked (its
// time where none is kept). -1 where the folder cannot be dated.
std::int64_t fileClock(os::File& dir) {
    if (!dir.isOpen() || !dir.touch()) return -1;
    const os::File::Times t = dir.times();
    return t.changed >= 0 ? t.changed : t.modified;
}

// Waits until the clock has left the tick of t: at most a tick, a second on whole seconds (a
// clock that does not pass is not waited for further).
void waitPastTick(std::int64_t t) {
    for (int waits = 0; waits < 1100 && !pastTick(clockNow(CLOCK_REALTIME_COARSE), t); ++waits)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

// The table's times as a proof of its indexes against its records begins. On a local disk,
// whose files take their times from this machine's clock, a table dated in the future is first
// given the clock's time (its records untouched: what a tool wrote before is read by the proof).
// With waitTick the look is taken once the file system's clock has left the tick of the table's
// status change time (settled), so that any change made from the look on gives the table
// another status change time: the proof's end (unchangedSince) sees it, and so does every later
// look at the proof kept in the index. The clock is the file system's own (fileClock: its steps,
// and on a share its server's clock); where the folder cannot be dated, this machine's coarse
// clock on a local disk (whose times it gives, a second a tick on whole seconds), and no wait
// on a share. A status change time ahead of the clock needs no wait: a change from now on moves
// it all the same. At most three seconds; a clock that does not pass is not waited for further.
TableLook Table::Impl::proofStart(bool waitTick) {
    Impl& m = *this;
    TableLook tt = lookAt(m.f);
    if (!m.share)
        if (const std::int64_t now = clockNow(CLOCK_REALTIME);
            tt.modified > now && m.f.setModified(now))
            tt = lookAt(m.f);
    if (!waitTick) return tt;
    os::File dir;
    dir.open(folderPart(m.f.path()), os::File::Mode::Read);
    const std::int64_t start = clockNow(CLOCK_MONOTONIC);
    for (int waits = 0;; ++waits) {
        const std::int64_t clock = fileClock(dir);
        const std::int64_t before = clockNow(CLOCK_REALTIME_COARSE);
        tt = lookAt(m.f);
        const std::int64_t last = tt.changed >= 0 ? tt.changed : tt.modified;
        if (clock >= 0 ? clock > last || (tt.changed < 0 && clock < last)
                       : !m.share && pastTick(before, last)) {
            tt.settled = true;
            break;
        }
        if ((clock < 0 && m.share) || clockNow(CLOCK_MONOTONIC) - start > 3'000'000'000) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1 << std::min(waits, 5)));
    }
    return tt;
}

// Whether the table file is as proofStart found it: nothing wrote it or set its times since
// (each moves its status time, where the file system keeps one, and most its time or size).
bool Table::Impl::unchangedSince(const TableLook& tt) const {
    const Impl& m = *this;
    const TableLook now = lookAt(m.f);
    return now.modified == tt.modified && now.changed == tt.changed && now.size == tt.size &&
           now.born == tt.born;
}

// An index proven whole against the table as tt found it (proofStart): dated now, which the
// system allows any user who may write the file, so that its times say nothing against it for
// every program, then, once the clock has left the tick of that date, the table looked at
// again. Changed since tt (while it was read, or before the look), false: the index is to be
// proven again or rebuilt under the same exclusive lock, as no other call of this engine may
// look at it meanwhile. Changed after the look, the table is dated after the index. Where the
// date is refused the handle keeps the proof while the files stand.
bool Table::Impl::proven(Index::Impl& x, const TableLook& tt) const {
    const Impl& m = *this;
    // Kept in the index where the look was settled: the next look at it compares the table's
    // times with those its file system gave, not with a clock. The header's write dates the
    // index by the file system's clock (a share's server's), as every write of this engine does.
    // Not inside a save of this process, whose journal would take the write as the save's own:
    // there the index is only dated. Not flushed, as nothing the records hold changed: lost to
    // a power cut, the proof costs one comparison more.
    if (journal::savesRunning() ||
        !x.keepProof(tt.settled && tt.changed > 0, tt.modified, tt.changed))
        x.stampNow();
    waitPastTick(x.f.modified());
    if (!unchangedSince(tt)) return false;
    x.proven = true;
    x.provenGen = x.generation;
    x.provenCounter = m.counter;
    x.provenTime = tt.modified;
    x.provenChanged = tt.changed;
    x.doubt = Index::Impl::Doubt::None;
    return true;
}

// An index dated after a change it did not read, left marked as being rebuilt, so that its next
// use rebuilds it.
void Table::Impl::markRebuilt(Index::Impl& x) {
    x.state = 1;
    ++x.generation;
    x.writeHeader(*x.self);
}

namespace {

std::atomic<Engine::ProofHook> proofHook{nullptr};

void tellProof(Engine::ProofStep step, const os::File& index) {
    if (const Engine::ProofHook hook = proofHook.load()) hook(step, index.path());
}

// The proof lock of a table (kLockProof, exclusive) for the whole of a proof without the update
// lock: programs that meet the same index in doubt at once prove it one after the other, and
// each after the first finds it proven (kept in the index) and compares nothing. Waited for
// holding nothing (the kept read locks let go first); a prover that dies lets it go with its
// descriptor. A lock call that fails leaves the proof to go on without it: the lock saves
// work, it guards nothing.
class ProofLock {
  public:
    explicit ProofLock(os::File& table, const os::File& index) : f_(table) {
        tellProof(Engine::ProofStep::Waiting, index);
        releaseKeptReads();
        try {
            held_ = f_.lock(kLockProof, 1, os::File::Lock::Exclusive, true);
        } catch (const os::Error&) {
        }
    }
    ~ProofLock() {
        if (held_) f_.unlock(kLockProof, 1);
    }
    ProofLock(const ProofLock&) = delete;
    ProofLock& operator=(const ProofLock&) = delete;

  private:
    os::File& f_;
    bool held_ = false;
};

}  // namespace

void Engine::setProofHook(ProofHook hook) {
    proofHook = hook;
}

// Settles what the times leave open of an index whose count and change counter are the
// table's: every entry compared with its record (the table unchanged while it is read, else
// read again); true when whole, the index then dated, false when it is to be rebuilt.
bool Table::Impl::proveWhole(Index& ix, Index::Impl& x, int recLen) {
    Impl& m = *this;
    for (int tries = 0; tries < 3; ++tries) {
        const TableLook tt = proofStart(true);
        // An index the comparison finds damaged is rebuilt, as it was before the proof.
        try {
            tellProof(Engine::ProofStep::Comparing, x.f);
            if (!x.sameEntries(ix, m, recLen)) return false;
        } catch (const Fault&) {
            x.dropChanges();
            return false;
        }
        if (proven(x, tt)) return true;
    }
    return false;
}

bool Table::Impl::proveAside(Index& ix, int recLen) {
    Impl& m = *this;
    Index::Impl& x = *ix.impl_;
    if (!m.present) return false;
    TableLook tt;
    std::uint32_t gen = 0, counter = 0;
    const ProofLock one(m.f, x.f);
    try {
        {
            DataLock lk(m.f, os::File::Lock::Shared);
            m.refresh(recLen);
            if (m.packing || m.shortFile) return false;
            x.refresh(ix);
            x.doubt = x.tableChangedAfter(m.timesFresh ? m.times : m.f.times());
            if (x.matches(m)) return true;  // another program proved it meanwhile
            if (x.oldFormat || x.state != 0 || x.tabCount != m.hdrCount ||
                x.tabCounter != m.counter || x.doubt == Index::Impl::Doubt::None)
                return false;
            tt = m.proofStart(true);
            tellProof(Engine::ProofStep::Comparing, x.f);
            if (!x.sameEntries(ix, m, recLen)) return false;
            gen = x.generation;
            counter = m.counter;
        }
        DataLock lk(m.f, os::File::Lock::Exclusive);
        m.refresh(recLen);
        x.refresh(ix);
        if (m.packing || x.state != 0 || x.generation != gen || m.counter != counter ||
            !m.unchangedSince(tt))
            return false;
        if (m.proven(x, tt)) return true;
        noteChanged(x.f);
        m.markRebuilt(x);
        return false;
    } catch (const Fault&) {
        x.dropChanges();
        return false;
    }
}

std::string findFile(const std::string& path, const char* ext) {
    std::string p = path;
    std::size_t cut = p.find_last_of("/\\");
    if (p.find('.', cut == std::string::npos ? 0 : cut) == std::string::npos) p += ext;
    return os::resolve(p);
}

// ---- Engine ------------------------------------------------------------------------------

Engine::Engine() = default;
Engine::~Engine() {
    closeAll();
    std::lock_guard<std::mutex> g(lookMu);
    lookers().erase(this);
}

int Engine::fail(int code, std::string text) {
    error_ = code;
    errorText_ = std::move(text);
    return code;
}

int Engine::closeAll() {
    tables_.clear();
    return 0;
}

int Engine::close(Table* t) {
    for (auto it = tables_.begin(); it != tables_.end(); ++it)
        if (it->get() == t) {
            tables_.erase(it);
            return 0;
        }
    return 0;
}

Table* Engine::open(const std::string& path) {
    std::string p = findFile(path, ".dbf");
    // A save left half done by a process that died is undone before the table is read; an
    // engine that only looks waits for another's playback and reads no save left half done.
    if (!looksOnly(*this)) {
        const std::string dir = folderPart(p);
        const PlayBack pb = playBackHot(dir);
        if (pb.code < 0) {
            fail(eData, p + ": a save cut short could not be undone (" + pb.text + ")");
            return nullptr;
        }
    } else {
        const std::string dir = folderPart(p);
        waitForPlayBack(dir);
        if (hotJournal(dir) == Hot::Dead) {
            fail(eData, p + ": " + kSavePending);
            return nullptr;
        }
    }
    auto t = std::make_unique<Table>(*this, Key{});
    Table::Impl& m = *t->impl_;
    int err = 0;
    if (!m.f.open(p, os::File::Mode::ReadWrite, &err) && !m.f.open(p, os::File::Mode::Read, &err)) {
        fail(eOpen, "cannot open " + p + ": " + os::errorText(err));
        return nullptr;
    }
    t->path_ = p;
    m.folder = folderPart(p);
    m.journalPath = m.folder + kJournalName;
    try {
        // Access mode 1 needs the table to itself. In mode 0 a table that another program holds
        // in mode 1 is opened for reading only (until that program lets it go).
        if (accessMode_ == 1) {
            if (!m.f.lock(kLockPresence, 1, os::File::Lock::Exclusive, false)) {
                fail(eAccess, p + " is open in another program");
                return nullptr;
            }
            m.present = true;
        } else {
            m.present = m.f.lock(kLockPresence, 1, os::File::Lock::Shared, false);
        }
        DataLock lk(m.f, os::File::Lock::Shared);
        unsigned char h[32];
        if (m.f.readAt(0, h, 32) != 32) throw Fault(eData, "short header");
        std::uint32_t hdrLen = get16(h + 8), recLen = get16(h + 10);
        if (hdrLen < 33 || recLen < 1) throw Fault(eData, "not a dbf table");
        std::vector<unsigned char> d(hdrLen - 32);
        if (m.f.readAt(32, d.data(), d.size()) != d.size()) throw Fault(eData, "short header");
        std::uint32_t width = 1;
        std::size_t o = 0;
        for (; o + 32 <= d.size() && d[o] != 0x0D; o += 32) {
            Field f;
            const char* nm = reinterpret_cast<const char*>(&d[o]);
            f.name.assign(nm, strnlen(nm, 11));
            f.type = static_cast<char>(d[o + 11]);
            f.len = d[o + 16];
            f.dec = d[o + 17];
            if (f.type == 'C' && f.dec) f.len += f.dec * 256, f.dec = 0;  // long character fields
            width += f.len;
            t->fields_.push_back(f);
        }
        if (width != recLen || t->fields_.empty())
            throw Fault(eData, "field list does not match record length");
        // The descriptors end with their mark where the header length says: right before the
        // records, before one NUL byte some writers put after it, or before the 263-byte
        // backlink of a Visual FoxPro table.
        const std::size_t mark = hdrLen - 32 - 1;
        bool foxPro = h[0] == 0x30 || h[0] == 0x31 || h[0] == 0x32;
        const bool padded = o + 1 == mark && d[mark] == 0x00;
        if (o >= d.size() || d[o] != 0x0D || (o != mark && !padded && !(foxPro && o + 263 == mark)))
            throw Fault(eData, "header length does not end the field list");
        m.openHdrLen = hdrLen;
        m.mapped = mapFiles_ && m.f.onLocalDisk();
        t->recLen_ = static_cast<int>(recLen);
        t->buf_.assign(recLen + 1, ' ');
        t->buf_[recLen] = '\0';
        m.refresh(t->recLen_);
    } catch (const Fault& e) {
        fail(e.code, p + ": " + e.what());
        return nullptr;
    } catch (const os::Error& e) {
        fail(eOpen, e.what());
        return nullptr;
    } catch (const std::bad_alloc&) {
        fail(eOpen, p + ": " + kNoMemory);
        return nullptr;
    }
    Table* raw = t.get();
    tables_.push_back(std::move(t));
    if (autoOpen_) {
        std::string ix = findFile(p.substr(0, p.size() - 4), ".vdx");
        if (exists(ix)) raw->openIndex(ix);
    }
    return raw;
}

int Engine::createTable(const std::string& path, const std::vector<Field>& fields, bool replace) {
    std::string p = findFile(path, ".dbf");
    if (fields.empty() || fields.size() > 254) return fail(eField, p + ": 1 to 254 fields");
    std::set<std::string> names;
    std::uint32_t width = 1;
    for (const auto& f : fields) {
        std::string n = upperName(f.name);
        bool okName = !n.empty() && n.size() <= 10 &&
                      std::isalpha(static_cast<unsigned char>(n[0])) &&
                      std::all_of(n.begin(), n.end(), [](char c) {
                          return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                      });
        if (!okName || !names.insert(n).second)
            return fail(eField, p + ": bad or repeated field name " + f.name);
        bool okLen = false;
        switch (f.type) {
            case 'C':
                okLen = f.len >= 1 && f.len <= 254 && f.dec == 0;
                break;
            case 'N':
            case 'F':
                okLen = f.len >= 1 && f.len <= 20 && f.dec >= 0 && f.dec < f.len;
                break;
            case 'D':
                okLen = f.len == 8 && f.dec == 0;
                break;
            case 'L':
                okLen = f.len == 1 && f.dec == 0;
                break;
            case 'M':
                okLen = f.len == 10 && f.dec == 0;
                break;
            default:
                break;
        }
        if (!okLen) return fail(eField, p + ": bad type or width of field " + f.name);
        width += f.len;
    }
    if (width > 65535) return fail(eField, p + ": record too wide");
    if (exists(p) && !replace) return fail(eExists, p + " exists");
    try {
        os::File f;
        int err = 0;
        if (!f.open(p, os::File::Mode::Create, &err))
            return fail(eCreate, "cannot create " + p + ": " + os::errorText(err));
        // Nobody else may have the table open while it is replaced.
        if (!f.lock(kLockPresence, 1, os::File::Lock::Exclusive, false))
            return fail(eAccess, p + " is held by another program");
        std::uint32_t hdrLen = 32 + 32 * static_cast<std::uint32_t>(fields.size()) + 1;
        std::vector<unsigned char> h(hdrLen + 1, 0);
        h[0] = 0x03;
        stampDate(h.data());
        put16(&h[8], static_cast<std::uint16_t>(hdrLen));
        put16(&h[10], static_cast<std::uint16_t>(width));
        // A fresh change counter, so that an index left from an earlier table never matches.
        put32(&h[16], static_cast<std::uint32_t>(std::random_device()()));
        h[29] = 0x03;  // code page 1252
        std::uint32_t off = 1;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            unsigned char* d = &h[32 + 32 * i];
            std::string n = upperName(fields[i].name);
            std::memcpy(d, n.data(), n.size());
            d[11] = static_cast<unsigned char>(fields[i].type);
            put32(d + 12, off);
            d[16] = static_cast<unsigned char>(fields[i].len);
            d[17] = static_cast<unsigned char>(fields[i].dec);
            off += fields[i].len;
        }
        h[hdrLen - 1] = 0x0D;
        h[hdrLen] = 0x1A;
        f.truncate(0);
        f.writeAt(0, h.data(), h.size());
    } catch (const os::Error& e) {
        return fail(eCreate, e.what());
    }
    return 0;
}

// ---- the table file ------------------------------------------------------------------------

void Table::Impl::refresh(int recLen, bool withSize) {
    // On a network share this machine's copy of the file may hold what another PC wrote over
    // since: the header is read from the server, and every page when the header moved.
    if (!shareKnown) share = !f.onLocalDisk(), shareKnown = true;
    if (share) f.dropCached(0, 32);
    const bool viaMap = mapped && os::held::readMapped(f, map.data(), map.size(), 0, head, 32);
    if (viaMap && map.lost()) throw lostMapping();
    if (!viaMap && f.readAt(0, head, 32) != 32) throw Fault(eData, f.path() + ": short header");
    hdrLen = get16(head + 8);
    if (hdrLen != openHdrLen || get16(head + 10) != recLen) {
        // A mapping gives zeros past the end of a file cut inside its header's page.
        if (f.size() < openHdrLen) throw Fault(eData, f.path() + ": " + kCutUnder);
        throw Fault(eData, f.path() + ": header length or record length changed");
    }
    hdrCount = get32(head + 4);
    counter = get32(head + 16);
    packing = head[kPackMarkAt] == 1;
    if (const std::uint64_t d = os::held::drops(); d != dropsSeen) {
        // A counter read in forgotten changes comes again with other records behind it.
        dropsSeen = d;
        sized = false;
        aheadN = 0;
        forgotten = true;
    }
    // A table seen shorter than its header says (cut by another program) is sized again at
    // each call, so that it is seen whole again once put back.
    const bool moved = !sized || shortFile || counter != sizedCounter || hdrCount != sizedCount;
    timesFresh = false;
    if (withSize || packing || moved) takeSize(moved || packing);
    countWhole(recLen);
}

void Table::Impl::takeSize(bool dropAll) {
    if (share && dropAll) f.dropCached(0, 0);
    // On a local disk the size comes with the file's times, in one call: the look for a
    // change in place of this call takes them (Table::checkIndex).
    if (!share) times = f.times();
    timesFresh = !share && times.size >= 0;
    size = timesFresh ? static_cast<std::uint64_t>(times.size) : f.size();
    if (mapped) cover(std::max<std::uint64_t>(size, 32));
    sized = true;
    sizedCounter = counter;
    sizedCount = hdrCount;
}

void Table::Impl::countWhole(int recLen) {
    std::uint64_t room = size > hdrLen ? (size - hdrLen) / std::uint64_t(recLen) : 0;
    count = static_cast<std::uint32_t>(std::min<std::uint64_t>(hdrCount, room));
    shortFile = count < hdrCount;
}

void Table::Impl::refuseShort(const char* what) const {
    if (!shortFile) return;
    throw Fault(eData, f.path() + " is shorter than its header says (" + std::to_string(hdrCount) +
                           " records, " + std::to_string(count) + " whole in the file): " + what +
                           ", so that no record is lost (put the whole file back)");
}

void Table::Impl::wroteOwn(std::uint64_t was, std::uint64_t now) {
    // Only a size this handle took in the call (sized), which its writes alone moved since:
    // another program's change waits for the exclusive lock, and moves the counter.
    if (share || !sized || size != was || journal::savesRunning()) return;
    size = now;
    if (mapped) cover(std::max<std::uint64_t>(size, 32));
    sizedCounter = counter;
    sizedCount = hdrCount;
}

void Table::Impl::cover(std::uint64_t len) {
    if (map.size() >= len) return;
    std::uint64_t want = std::max<std::uint64_t>(len + len / 2, std::uint64_t(1) << 20);
    if (!map.map(f, static_cast<std::size_t>(want), true)) mapped = false;
}

Fault Table::Impl::lostMapping() {
    map.unmap();
    sized = false;
    return Fault(eData, f.path() + ": " + kCutUnder);
}

void Table::Impl::overwrite(std::uint64_t at, const void* b, std::size_t n) {
    if (mapped && at + n <= size)
        f.writeMapped(map, at, b, n);
    else
        f.writeAt(at, b, n);
}

void Table::Impl::readRecord(std::uint32_t rec, char* out, int recLen) {
    const auto read = [&] {
        if (rec < 1 || rec > count)
            throw Fault(eData, f.path() + ": record " + std::to_string(rec) + " beyond the table");
        const std::uint64_t at = hdrLen + std::uint64_t(rec - 1) * recLen;
        // A file with held changes (a save of this process, its batch not yet written) is read
        // through them.
        const bool viaMap = mapped && at + recLen <= size &&
                            os::held::readMapped(f, map.data(), map.size(), at, out, recLen);
        // (The call's end unmaps it.)
        if (viaMap && map.lost()) throw Fault(eData, f.path() + ": " + kCutUnder);
        if (!viaMap && f.readAt(at, out, recLen) != std::size_t(recLen))
            throw Fault(eData, f.path() + ": short record " + std::to_string(rec));
        // An append cut short after its header still has the old end mark as its flag.
        if (out[0] == 0x1A) out[0] = ' ';
    };
    read();
    if (!oddRecord(out, recLen)) return;
    // Bytes no record holds: what a mapping gives past the end of a file cut inside its last
    // page (zeros, without a fault), or a record damaged in a whole file. The size is taken
    // again: a table now shorter than its header says is refused as cut; a whole one is read
    // again (it may have been put back meanwhile), and what it holds answered.
    takeSize(true);
    countWhole(recLen);
    if (shortFile) throw Fault(eData, f.path() + ": " + kCutUnder);
    read();
}

void Table::Impl::readAhead(std::uint32_t first, std::uint32_t n, int recLen) {
    aheadN = 0;
    if (first < 1 || first > count) return;
    n = std::min(n, count - first + 1);
    ahead.resize(std::size_t(n) * recLen);
    std::size_t got =
        f.readAt(hdrLen + std::uint64_t(first - 1) * recLen, ahead.data(), ahead.size());
    aheadFirst = first;
    aheadN = static_cast<std::uint32_t>(got / recLen);
    aheadCounter = counter;
}

bool Table::Impl::fromAhead(std::uint32_t rec, char* out, int recLen) const {
    if (aheadN == 0 || aheadCounter != counter || rec < aheadFirst || rec >= aheadFirst + aheadN ||
        rec > count)
        return false;
    std::memcpy(out, ahead.data() + std::size_t(rec - aheadFirst) * recLen, recLen);
    if (out[0] == 0x1A) out[0] = ' ';
    // Bytes no record holds are read again by readRecord, which looks at the file's size.
    return !oddRecord(out, recLen);
}

void Table::Impl::writeHead() {
    stampDate(head);
    f.writeAt(0, head, 20);
}

Table::Impl::~Impl() {
    dropKept(kept);
    forgetFile(f);
}

Table::Table(Engine& eng, Key) : eng_(&eng), impl_(std::make_unique<Impl>()) {}
Table::~Table() = default;

int Table::column(std::string_view name) const {
    std::string n = upperName(name);
    int col = 2;
    for (const auto& f : fields_) {
        if (upperName(f.name) == n) return col;
        col += f.len;
    }
    return 0;
}

namespace {

// An index refused only because it is behind its table (its count or change counter differ, or a
// rebuild was cut short), the table's records whole: a change cut short between the table and
// the index, which the write order allows. The engine rebuilds it (Table::mend).
struct Behind : Fault {
    Index* ix;
    Behind(Index* i, const std::string& what) : Fault(eIndex, what), ix(i) {}
};

// A call that must leave its locks for a repair (Table::Repair) and be tried again: a dead
// save's journal to play back, a pack cut short to finish, another process's save to wait for.
enum class Redo { DeadSave, CutPack, SaveRuns };
struct Retry : Fault {
    Redo redo;
    Retry(Redo r, const std::string& what) : Fault(eData, what), redo(r) {}
};

}  // namespace

int Table::call(bool exclusive, const std::function<int()>& f) {
    const WaitScope waits(eng_->waitHook());
    std::set<Index*> mended;
    for (int repairs = 0;;) {
        Index* behind = nullptr;
        Repair repair = Repair::None;
        // What a try left to repair is recorded as the call's error only when the call ends
        // with it (callOnce leaves it in refused): a call that succeeds after a mend or a
        // repair leaves no error text.
        const std::string& why = impl_->refused;
        int rc = callOnce(exclusive, f, looksOnly(*eng_) ? nullptr : &behind, &repair);
        if (repair == Repair::SaveRuns) {
            // Not a repair: an office's saves may follow one another, and each ends.
            if (int r = waitForSave(); r < 0) return r;
            continue;
        }
        if (repair != Repair::None) {
            // Each repair moves the table on; a few in a row mean another process keeps
            // leaving dead saves, and the call gives up with the reason.
            if (++repairs > 4) return eng_->fail(rc, why);
            if (int r = repair == Repair::DeadSave ? undoDeadSave() : repairPack(); r < 0) return r;
            continue;
        }
        if (!behind) return rc;
        // Mended in this call and behind again (another program writes the table meanwhile).
        if (!mended.insert(behind).second) return eng_->fail(rc, why);
        if (int m = mend(*behind); m < 0) return m;
    }
}

bool Table::Impl::takeUpdateLock(UpdateFile& update, const std::string& dir, int* err) {
    Impl& m = *this;
    for (;;) {
        const UpdateFile::Try t = update.tryTake(dir, err);
        if (t != UpdateFile::Try::Busy) return t == UpdateFile::Try::Taken;
        if (!m.updateLockKnown()) return update.take(dir, err);
        waitWhileHeld(m.updateFile, 0, kUpdateLockLen);
    }
}

int Table::mend(Index& behind) {
    // Refusals name the cause the index was refused for, then why it cannot be mended.
    std::string why = impl_->refused;
    try {
        Impl& m = *impl_;
        if (!m.f.writable() || !behind.impl_->f.writable())
            throw Fault(eIndex, why + ": the table or the index is open read-only");
        // A doubt of the times alone holds no save of another program up while it is proven.
        if (m.proveAside(behind, recLen_)) return kOk;
        // Only under the update lock, after the journal of a save cut short is played back (its
        // old pages would otherwise go into the rebuilt file). A process saving holds it already.
        UpdateFile update;
        const std::string dir = folderPart(path_);
        if (!heldHere(dir) && exists(dir + kLockName)) {
            int err = 0;
            if (!m.takeUpdateLock(update, dir, &err)) {
                if (journalIn(dir))
                    throw Fault(eIndex, why + ": the update lock cannot be taken (" +
                                            os::errorText(err) + ")");
            } else if (const PlayBack pb = playBack(dir); pb.code < 0) {
                throw Fault(eIndex, why + ": " + pb.text);
            }
        }
        if (!m.present) {
            m.present = m.f.lock(kLockPresence, 1, os::File::Lock::Shared, false);
            if (!m.present)
                throw Fault(eIndex,
                            why + ": another program holds the table, which denies writing");
        }
        DataLock lk(m.f, os::File::Lock::Exclusive);
        m.refresh(recLen_);
        if (m.packing) finishPack();
        Index::Impl& x = *behind.impl_;
        x.refresh(behind);
        x.doubt = x.tableChangedAfter(m.timesFresh ? m.times : m.f.times());
        if (x.matches(m)) return kOk;  // another program mended it meanwhile
        why =
            behind.path() + " does not match its table: " + x.mismatch(m) + " (rebuild the index)";
        if (x.oldFormat || m.shortFile) throw Fault(eIndex, why);
        // Only the times in doubt (a copy, a restore, a change in place): the entries are
        // compared with the records, and an index found whole is kept.
        if (x.state == 0 && x.tabCount == m.hdrCount && x.tabCounter == m.counter &&
            m.proveWhole(behind, x, recLen_))
            return kOk;
        noteChanged(m.f);
        for (auto& ix : indexes_) noteChanged(ix->impl_->f);
        // The flag of an append cut short after its header is still the old end mark.
        char flag = 0;
        const std::uint64_t last = m.hdrLen + std::uint64_t(m.count - 1) * recLen_;
        if (m.count > 0 && m.f.readAt(last, &flag, 1) == 1 && flag == 0x1A) {
            put32(m.head + 16, m.counter + 1);
            m.writeHead();
            ++m.counter;
            m.f.writeAt(last, " ", 1);
        }
        std::vector<std::pair<Index*, Index::Impl*>> ixs;
        for (auto& ix : indexes_) ixs.emplace_back(ix.get(), ix->impl_.get());
        m.rebuildDated(ixs, recLen_, eng_->rebuildMemory(), true);
    } catch (const Fault& e) {
        dropChanges();
        return eng_->fail(e.code, e.what());
    } catch (const os::Error& e) {
        dropChanges();
        return eng_->fail(eIndex, why + ": " + e.what());
    } catch (const std::bad_alloc&) {
        dropChanges();
        return eng_->fail(eWrite, behind.path() + ": " + kNoMemory);
    } catch (const std::exception& e) {
        dropChanges();
        return eng_->fail(eIndex, why + ": " + e.what());
    }
    if (eng_->mendHook()) eng_->mendHook()(behind.path());
    return kOk;
}

int Table::undoDeadSave() {
    const std::string dir = folderPart(path_);
    if (looksOnly(*eng_)) {
        waitForPlayBack(dir);  // the next try refuses a journal still left by a dead save
        return kOk;
    }
    const PlayBack pb = playBackHot(dir);
    if (pb.code < 0) return eng_->fail(eData, path_ + ": a save cut short could not be undone (" + pb.text + ")");
    return kOk;
}

int Table::waitForSave() {
    Impl& m = *impl_;
    try {
        // Shared, for a moment: it keeps out no save that comes after. Where the update lock
        // cannot be looked at, the batch byte that another program's save holds.
        if (m.updateFile.isOpen())
            waitWhileHeld(m.updateFile, 0, kUpdateLockLen);
        else
            waitWhileHeld(m.f, kLockBatch, 1);
    } catch (const os::Error& e) {
        return eng_->fail(eWrite, path_ + ": " + e.what());
    }
    return kOk;
}

bool Table::Impl::inSave() {
    if (!folderKnown) folderKnown = os::fileId(folder, &folderId);
    return folderKnown && heldHere(folderId);
}

bool Table::Impl::updateLockKnown() {
    // Opened once for the table; a folder without the file (or whose file this user may not
    // read) has no lock to look at.
    return updateFile.isOpen() || updateFile.open(folder + kLockName, os::File::Mode::Read);
}

bool Table::Impl::updateLockFree() {
    // A folder without the lock file (updateLockKnown, asked by the call before its data
    // lock): only its journal is looked for.
    if (!updateFile.isOpen()) return true;
    return updateFile.lockFree(0, kUpdateLockLen, os::File::Lock::Shared);
}

int Table::repairPack() {
    const std::string why = path_ + ": a pack was cut short";
    try {
        Impl& m = *impl_;
        // Only after the journal of a save cut short is played back (it puts back the table as
        // it was before that save, pack mark and all), under the update lock, so that no
        // playback writes its old pages over the finished pack.
        UpdateFile update;
        const std::string dir = folderPart(path_);
        if (!heldHere(dir)) {
            int err = 0;
            if (!m.takeUpdateLock(update, dir, &err))
                throw Fault(eData, why + " and the update lock cannot be taken (" + std::strerror(err) + ")");
            if (const PlayBack pb = playBack(dir); pb.code < 0) throw Fault(eData, why + ": " + pb.text);
        }
        DataLock lk(m.f, os::File::Lock::Exclusive);
        m.refresh(recLen_);
        if (m.packing) {
            noteChanged(m.f);
            finishPack();
        }
    } catch (const Fault& e) {
        return eng_->fail(e.code, e.what());
    } catch (const os::Error& e) {
        return eng_->fail(eWrite, why + ": " + e.what());
    } catch (const std::bad_alloc&) {
        return eng_->fail(eWrite, path_ + ": " + kNoMemory);
    }
    return kOk;
}

int Table::callOnce(bool exclusive, const std::function<int()>& f, Index** behind, Repair* repair) {
    Impl& m = *impl_;
    // A kept lock is let go at the end of the call when a change asked for it meanwhile.
    struct EndKept {
        KeptLock& k;
        bool on = false, whole = false;
        ~EndKept() {
            if (on) endKept(k, whole);
        }
    } end{m.kept};
    // A page that a mapping of the table or of an index could not give, read after the checks
    // that follow each read (another program cut the file meanwhile): the call is refused.
    auto lostMappings = [&]() -> std::optional<Fault> {
        std::optional<Fault> lost;
        if (m.map.lost()) lost = m.lostMapping();
        for (auto& ix : indexes_)
            if (ix->impl_->map.lost()) {
                Fault f = ix->impl_->lostMapping();
                if (!lost) lost = std::move(f);
            }
        return lost;
    };
    try {
        if (exclusive && !m.present) {
            m.present = m.f.lock(kLockPresence, 1, os::File::Lock::Shared, false);
            if (!m.present)
                throw Fault(eAccess, path_ + " is held by another program, which denies writing");
        }
        const auto kind = exclusive ? os::File::Lock::Exclusive : os::File::Lock::Shared;
        DataLock lk;
        const Keep keep = exclusive ? Keep::None : keepRead(m.kept);
        end.on = m.kept.inCall = keep != Keep::None;
        // A change call outside a save of this process looks under the data lock (below)
        // whether a save of another program runs: on a local disk at the journal's size (every
        // save marks the journal from its start), else at the folder's update lock. While
        // neither shows one, no save of another program holds changes of this table back, and
        // the batch byte needs no look of its own; nor inside a save of this process, whose
        // update lock keeps every other save out. Only where the update lock cannot be looked
        // at is the batch byte looked at.
        if (!m.shareKnown) m.share = !m.f.onLocalDisk(), m.shareKnown = true;
        const bool saveHere = exclusive && m.inSave();
        const bool byJournal = exclusive && !saveHere && !m.share;
        const bool noOtherSave = exclusive && (saveHere || byJournal || m.updateLockKnown());
        if (keep == Keep::None) lk = DataLock(m.f, kind, noOtherSave);
        const std::uint32_t seen = m.counter;
        if (keep != Keep::Reused) m.refresh(recLen_, exclusive);
        if (exclusive) {
            // A change outside any save of this process waits while a save of another runs
            // (that save's journal may hold the old pages of this table, which its playback,
            // should it die, would put back over the change) and plays back the journal of one
            // that died. Looked at under the exclusive data lock: a save that starts now
            // journals this table only once the change is in it. Inside a save of the process
            // nothing is looked at: its update lock keeps every other save out.
            if (!saveHere && (!byJournal || journalAt(m.journalPath))) {
                // On a local disk only a journal there (a save running, a playback, or a save
                // that died) asks more: the looks of a share, the update lock and the journal.
                if (byJournal && !m.updateLockKnown() && !journal::holdsBatchOf(m.f.id()) &&
                    !m.f.lockFree(kLockBatch, 1, os::File::Lock::Shared))
                    throw Retry(Redo::SaveRuns, path_ + ": another program is saving");
                if (!m.updateLockFree())
                    throw Retry(Redo::SaveRuns, path_ + ": another program is saving");
                if (byJournal || journalAt(m.journalPath)) {
                    if (looksOnly(*eng_)) throw Fault(eData, path_ + ": " + kSavePending);
                    throw Retry(Redo::DeadSave, path_ + ": a save cut short is being undone");
                }
            }
        } else if (m.counter != seen && !m.inSave() && journalAt(m.journalPath)) {
            // Changed since the last call: a save that died may have left half of its changes,
            // to be undone before anything is read (a counter that did not move costs a read
            // nothing: every change writes the table's header with a new counter first).
            const Hot hot = hotJournal(m.folder);
            // The counter as before, so that the next call (or try) looks again.
            if (hot != Hot::None) m.counter = seen;
            if (hot == Hot::Dead && looksOnly(*eng_))
                throw Fault(eData, path_ + ": " + kSavePending);
            if (hot != Hot::None)
                throw Retry(Redo::DeadSave, path_ + ": a save cut short is being undone");
        }
        if (m.forgotten) {
            origRec_ = 0;  // the record as read may be one of forgotten changes
            m.forgotten = false;
        }
        for (auto& ix : indexes_) ix->impl_->clearDirty();
        if (m.packing) {
            // A pack was cut short: finish it (under the exclusive lock) before anything else,
            // under the update lock (repairPack) unless this process holds it (its own save's
            // journal covers the finishing) or the folder has none. An engine that only looks
            // leaves it.
            if (looksOnly(*eng_))
                throw Fault(eData, path_ + ": a pack was cut short and the table is being repaired");
            const std::string dir = folderPart(path_);
            if (!heldHere(dir) && exists(dir + kLockName))
                throw Retry(Redo::CutPack,
                            path_ + ": a pack was cut short and the table is being repaired");
            if (!exclusive) {
                if (keep != Keep::None) {
                    dropKept(m.kept);
                    end.on = m.kept.inCall = false;
                }
                lk.release();
                DataLock ex(m.f, os::File::Lock::Exclusive);
                m.refresh(recLen_);
                if (m.packing) finishPack();
                ex.release();
                lk = DataLock(m.f, kind);
                m.refresh(recLen_);
            } else {
                finishPack();
            }
        }
        if (exclusive) {
            noteChanged(impl_->f);
            for (auto& ix : indexes_) noteChanged(ix->impl_->f);
            // Bytes behind the end mark (an append or pack cut short before its header) are cut,
            // so that other xBase tools read the table as its header says.
            if (!m.shortFile && m.size > m.endMark(recLen_) + 1) {
                const char eof = 0x1A;
                m.f.writeAt(m.endMark(recLen_), &eof, 1);
                m.f.truncate(m.endMark(recLen_) + 1);
                m.size = m.endMark(recLen_) + 1;
            }
        }
        const int rc = f();
        if (const std::optional<Fault> lost = lostMappings()) throw *lost;
        end.whole = true;
        return rc;
    } catch (const Behind& e) {
        if (exclusive) dropChanges();
        if (!behind) return eng_->fail(e.code, e.what());
        *behind = e.ix;
        impl_->refused = e.what();
        return e.code;
    } catch (const Retry& e) {
        if (exclusive) dropChanges();
        *repair = e.redo == Redo::CutPack    ? Repair::CutPack
                  : e.redo == Redo::SaveRuns ? Repair::SaveRuns
                                             : Repair::DeadSave;
        impl_->refused = e.what();
        return e.code;
    } catch (const Fault& e) {
        if (exclusive) dropChanges();
        // A fault of what a lost page read as (zeros) is told as the file's loss.
        const std::optional<Fault> lost = lostMappings();
        return eng_->fail(lost ? lost->code : e.code, lost ? lost->what() : e.what());
    } catch (const os::Error& e) {
        if (exclusive) dropChanges();
        return exclusive ? eng_->fail(eWrite, changeFault(e)) : eng_->fail(eData, e.what());
    } catch (const std::bad_alloc&) {
        // Not damage: the call could not get the memory it needed (a change fails as a write).
        if (exclusive) dropChanges();
        return eng_->fail(eWrite, path_ + ": " + kNoMemory);
    } catch (const std::exception& e) {
        if (exclusive) dropChanges();
        return eng_->fail(eData, path_ + ": " + e.what());
    }
}

void Table::dropChanges() {
    for (auto& ix : indexes_) ix->impl_->dropChanges();
    impl_->sized = false;
    origRec_ = 0;
}

Index& Table::usable(Tag& t) {
    Index& ix = t.index();
    checkIndex(ix);
    return ix;
}

void Table::checkIndex(Index& ix) {
    auto& x = *ix.impl_;
    Impl& m = *impl_;
    const KeptLock& k = m.kept;
    if (!k.inCall || x.freshTake != k.take) {
        x.refresh(ix);
        // Another tool's change in place shows only in the file's time. A change call always
        // asks it (with the size, in the call's one look at the table file); a read call asks
        // it at most once in kLookGap while neither the index nor the table moved, so a run of
        // reads costs no look at the file each.
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
        if (changeCallDepth() > 0 || x.lookedAt == 0 || now - x.lookedAt >= x.kLookGap ||
            x.lookedGen != x.generation || x.lookedCounter != m.counter) {
            const os::File::Times tt = m.timesFresh ? m.times : m.f.times();
            x.doubt = x.tableChangedAfter(tt);
            // Proven by this engine that only looks for these files as they stand: no doubt.
            if (x.doubt != Index::Impl::Doubt::None && x.proven && x.provenGen == x.generation &&
                x.provenCounter == m.counter && x.provenTime == tt.modified &&
                x.provenChanged == tt.changed)
                x.doubt = Index::Impl::Doubt::None;
            // An engine that only looks cannot rebuild: it settles the doubt by comparing every
            // entry with its record, once for these files as they stand.
            if (x.doubt != Index::Impl::Doubt::None && looksOnly(*eng_) && !x.oldFormat &&
                x.state == 0 && !m.shortFile && x.tabCount == m.hdrCount &&
                x.tabCounter == m.counter) {
                const std::string wrong = x.verify(ix, m, recLen_);
                if (!wrong.empty())
                    throw Fault(eIndex, ix.path() + " does not match its table: " + x.mismatch(m) +
                                            ", and " + wrong + " (rebuild the index)");
                x.proven = true;
                x.provenGen = x.generation;
                x.provenCounter = m.counter;
                x.provenTime = tt.modified;
                x.provenChanged = tt.changed;
                x.doubt = Index::Impl::Doubt::None;
            }
            x.lookedAt = now;
            x.lookedGen = x.generation;
            x.lookedCounter = m.counter;
        }
        x.freshTake = k.inCall ? k.take : 0;
    }
    if (x.oldFormat)
        throw Fault(eIndex, ix.path() + " is of an earlier format (rebuild the index)");
    if (!x.matches(m)) {
        const std::string why =
            ix.path() + " does not match its table: " + x.mismatch(m) + " (rebuild the index)";
        if (!m.shortFile) throw Behind(&ix, why);
        throw Fault(eIndex, why);
    }
}

Tag* Table::seekTag() const {
    if (sel_) return sel_;
    for (const auto& ix : indexes_)
        if (!ix->tags().empty()) return ix->tags().front().get();
    return nullptr;
}

void Table::standOn(long rec, const std::string* key) {
    const auto r = static_cast<std::uint32_t>(rec);
    // Until the read is answered the buffer may hold bytes that are not the file's.
    bufRefused_ = true;
    if (!impl_->fromAhead(r, buf_.data(), recLen_)) impl_->readRecord(r, buf_.data(), recLen_);
    bufRefused_ = false;
    recNo_ = rec;
    eof_ = bof_ = false;
    posTag_ = sel_;
    posKey_ = key ? *key : (sel_ ? sel_->keyOf(record()) : std::string());
    curValid_ = false;
    noteOriginal();
}

void Table::noteOriginal() {
    orig_.assign(buf_.data(), recLen_);
    origRec_ = recNo_;
    origCounter_ = impl_->counter;
}

void Table::standOnBuffer(long rec) {
    bufRefused_ = false;
    recNo_ = rec;
    eof_ = bof_ = false;
    posTag_ = sel_;
    posKey_ = sel_ ? sel_->keyOf(record()) : std::string();
    curValid_ = false;
    noteOriginal();
}

void Table::standOnEntry(Index& ix, const Cursor& c, bool ahead) {
    auto& m = *ix.impl_;
    Entry e = m.at(*sel_, c);
    Impl& t = *impl_;
    if (ahead && !t.mapped && !t.fromAhead(e.rec, buf_.data(), recLen_)) {
        // The records of the next entries in this leaf, when they follow on in the file, are
        // read with this one.
        constexpr std::uint32_t kAheadMax = 32;
        const std::uint32_t room = std::max<std::uint32_t>(1, 16384 / recLen_);
        std::uint32_t n = 1;
        Cursor d = c;
        while (n < std::min(kAheadMax, room) && m.nextInLeaf(*sel_, d) &&
               m.at(*sel_, d).rec == e.rec + n)
            ++n;
        if (n > 1) t.readAhead(e.rec, n, recLen_);
    }
    standOn(e.rec, &e.key);
    curPage_ = c.page;
    curPos_ = c.pos;
    curGen_ = m.generation;
    curValid_ = true;
}

void Table::standAtEof() {
    bufRefused_ = false;
    recNo_ = static_cast<long>(impl_->count) + 1;
    eof_ = true;
    bof_ = false;
    std::fill(buf_.begin(), buf_.end() - 1, ' ');
    posTag_ = sel_;
    posKey_.clear();
}

Tag* Table::tag(std::string_view name) const {
    for (const auto& ix : indexes_)
        if (Tag* t = ix->tag(name)) return t;
    return nullptr;
}

long Table::recCount() {
    long n = 0;
    int rc = call(false, [&] {
        n = impl_->count;
        return 0;
    });
    return rc < 0 ? rc : n;
}

Table::Shortfall Table::shortfall() {
    Shortfall sf;
    call(false, [&] {
        Impl& m = *impl_;
        // Sized now: a table cut under a handle whose header did not move since is told too.
        m.takeSize(true);
        m.countWhole(recLen_);
        if (!m.shortFile) return 0;
        sf.counted = m.hdrCount;
        sf.whole = m.count;
        const std::uint64_t whole = m.hdrLen + std::uint64_t(m.count) * recLen_;
        sf.cutBytes = m.size > whole ? static_cast<long>(m.size - whole) : 0;
        return 0;
    });
    return sf;
}

int Table::seek(std::string_view key) {
    return call(false, [&] {
        Tag* t = seekTag();
        if (!t) throw Fault(eNoTag, path_ + ": no tag to seek in");
        Index& ix = usable(*t);
        std::string_view k = key.substr(0, std::min<std::size_t>(key.size(), t->keyLen()));
        Cursor c = ix.impl_->lowerBound(*t, k, 0);
        if (c.atEnd()) {
            standAtEof();
            return kEof;
        }
        if (t == sel_) {  // the entry's key is the one stood on
            standOnEntry(ix, c, false);
            return posKey_.compare(0, k.size(), k) == 0 ? kOk : kAfter;
        }
        Entry e = ix.impl_->at(*t, c);
        standOn(e.rec, &e.key);
        return e.key.compare(0, k.size(), k) == 0 ? kOk : kAfter;
    });
}

int Table::top() {
    return call(false, [&] {
        if (!sel_) {
            if (impl_->count == 0) return standAtEof(), kEof;
            standOn(1, nullptr);
            return kOk;
        }
        Index& ix = usable(*sel_);
        Cursor c = ix.impl_->first(*sel_);
        if (c.atEnd()) return standAtEof(), kEof;
        standOnEntry(ix, c, false);
        return kOk;
    });
}

int Table::bottom() {
    return call(false, [&] {
        if (!sel_) {
            if (impl_->count == 0) return standAtEof(), kEof;
            standOn(impl_->count, nullptr);
            return kOk;
        }
        Index& ix = usable(*sel_);
        Cursor c = ix.impl_->last(*sel_);
        if (c.atEnd()) return standAtEof(), kEof;
        standOnEntry(ix, c, false);
        return kOk;
    });
}

int Table::skip(long n) {
    return call(false, [&] {
        Impl& t = *impl_;
        const long count = t.count;
        if (!sel_) {
            long from = eof_ ? count + 1 : recNo_;
            long to = from + n;
            if (n == 0 && (from < 1 || from > count)) return eof_ ? kEof : kOk;
            if (to > count) return standAtEof(), kEof;
            if (to < 1) {
                if (count == 0) return standAtEof(), kEof;
                standOn(1, nullptr);
                bof_ = true;
                return kBof;
            }
            // A walk in record order reads the records that follow (or precede) with this one.
            const auto r = static_cast<std::uint32_t>(to);
            const std::uint32_t room = std::max<std::uint32_t>(1, 16384 / recLen_);
            if ((n == 1 || n == -1) && !t.mapped && !t.fromAhead(r, buf_.data(), recLen_))
                t.readAhead(n == 1 ? r : (r > room ? r - room + 1 : 1), room, recLen_);
            standOn(to, nullptr);
            return kOk;
        }
        Index& ix = usable(*sel_);
        auto& m = *ix.impl_;
        // The current place in this tag: the key it had when positioned (from the record when
        // it was positioned in another order).
        if (!eof_ && recNo_ >= 1 && posTag_ != sel_) {
            if (origRec_ == recNo_ && origCounter_ == t.counter) {
                posKey_ = sel_->keyOf(orig_);
            } else {
                std::vector<char> rec(recLen_);
                t.readRecord(static_cast<std::uint32_t>(recNo_), rec.data(), recLen_);
                posKey_ = sel_->keyOf(std::string_view(rec.data(), rec.size()));
            }
            posTag_ = sel_;
            curValid_ = false;
        }
        bool placed = !eof_ && recNo_ >= 1;
        if (n == 0) {
            if (!placed) return eof_ ? kEof : kOk;
            bool keep = curValid_;
            standOn(recNo_, &posKey_);
            curValid_ = keep;
            return kOk;
        }
        // The place kept from the last positioning, while the tree is as it was then.
        Cursor c;
        bool kept = false;
        if (placed && curValid_ && curGen_ == m.generation && m.cached) {
            c = Cursor{curPage_, curPos_};
            const unsigned char* p = m.page(c.page);
            if (p[0] == 1 && p[1] == sel_->slot() && c.pos >= 0 && c.pos < get16(p + 2)) {
                Entry e = m.at(*sel_, c);
                kept = e.rec == static_cast<std::uint32_t>(recNo_) && e.key == posKey_;
            }
        }
        if (n > 0) {
            if (eof_) return kEof;
            if (!placed) {
                c = m.first(*sel_);
            } else if (kept) {
                m.next(*sel_, c);
            } else {
                c = m.lowerBound(*sel_, posKey_, std::uint64_t(recNo_) + 1);
            }
            --n;
            while (n-- > 0 && !c.atEnd()) m.next(*sel_, c);
            if (c.atEnd()) return standAtEof(), kEof;
        } else {
            long steps = -n;
            if (eof_ || !placed) {
                c = m.last(*sel_);
            } else {
                if (!kept) c = m.lowerBound(*sel_, posKey_, std::uint64_t(recNo_));
                m.prev(*sel_, c);
            }
            --steps;
            while (steps-- > 0 && !c.atEnd()) m.prev(*sel_, c);
            if (c.atEnd()) {
                c = m.first(*sel_);
                if (c.atEnd()) return standAtEof(), kEof;
                standOnEntry(ix, c, false);
                bof_ = true;
                return kBof;
            }
        }
        standOnEntry(ix, c, true);
        return kOk;
    });
}

int Table::go(long rec) {
    return call(false, [&] {
        if (rec < 1 || rec > static_cast<long>(impl_->count))
            throw Fault(eRecNo, path_ + ": no record " + std::to_string(rec));
        standOn(rec, nullptr);
        return kOk;
    });
}

int Table::appendStart() {
    return 0;
}

void Table::finishIndexes() {
    for (auto& ix : indexes_) ix->impl_->writePending();
    for (auto& ix : indexes_) {
        auto& m = *ix->impl_;
        ++m.generation;
        m.tabCount = impl_->hdrCount;
        m.tabCounter = impl_->counter;
        m.writeHeader(*ix);
    }
}

int Table::append() {
    return call(true, [&] {
        Impl& m = *impl_;
        m.refuseShort("nothing is appended");
        for (auto& ix : indexes_) checkIndex(*ix);
        std::uint32_t rec = m.count + 1;
        std::uint64_t at = m.hdrLen + std::uint64_t(m.count) * recLen_;
        // The index pages are changed in memory first, so that the journal of a save keeps
        // everything the call writes with one flush; they are written after the record.
        std::string_view r = record();
        for (auto& ix : indexes_)
            for (auto& t : ix->tags_)
                if (t->takes(r)) ix->impl_->insert(*ix, *t, t->keyOf(r), rec);
        keepAhead(at, std::uint64_t(recLen_) + 1);
        // The record but its flag, with the new end mark after it; then the header that counts
        // it; then the flag over the old end mark (invariant 1).
        buf_[recLen_] = 0x1A;
        m.f.writeAt(at + 1, buf_.data() + 1, recLen_);
        buf_[recLen_] = '\0';
        put32(m.head + 4, rec);
        put32(m.head + 16, m.counter + 1);
        m.writeHead();
        m.overwrite(at, buf_.data(), 1);
        m.hdrCount = m.count = rec;
        ++m.counter;
        m.shortFile = false;
        finishIndexes();
        m.wroteOwn(at + 1, at + 1 + std::uint64_t(recLen_));
        // The buffer is the record as written: it is not read back.
        standOnBuffer(rec);
        return kOk;
    });
}

int Table::write(long rec) {
    return writeRecord(rec, false);
}

int Table::writeAndGo(long rec) {
    int rc = writeRecord(rec, true);
    if (rc < 0) {
        // The write's reason stays the last error, whatever the move back meets.
        std::string why = eng_->errorText();
        go(rec);
        eng_->fail(rc, std::move(why));
    }
    return rc;
}

int Table::writeRecord(long rec, bool stand) {
    // A buffer a refused read left may hold what a cut table gave (zeros): never written back.
    if (bufRefused_)
        return eng_->fail(eData, path_ + ": record " + std::to_string(rec) +
                                     " is not written: the buffer holds what a refused read left "
                                     "(read the record again)");
    // What the call needs, in one place (the call's function then fits in itself: no memory
    // asked for it).
    const struct {
        long rec;
        bool stand;
    } a{rec, stand};
    return call(true, [this, &a] {
        const long rec = a.rec;
        const bool stand = a.stand;
        Impl& m = *impl_;
        if (rec < 1 || rec > static_cast<long>(m.count))
            throw Fault(eRecNo, path_ + ": no record " + std::to_string(rec));
        for (auto& ix : indexes_) checkIndex(*ix);
        // The old keys, from the record as this table read it when nothing changed since.
        std::vector<char>& old = m.oldRecord;
        old.resize(recLen_);
        if (origRec_ == rec && origCounter_ == m.counter && orig_.size() == std::size_t(recLen_))
            std::memcpy(old.data(), orig_.data(), recLen_);
        else
            m.readRecord(static_cast<std::uint32_t>(rec), old.data(), recLen_);
        // The index pages in memory first (written after the record, see append).
        std::string_view o(old.data(), old.size()), r = record();
        std::string &ok = m.oldKey, &nk = m.newKey;
        for (auto& ix : indexes_)
            for (auto& t : ix->tags_) {
                const bool was = t->takes(o), is = t->takes(r);
                ok.resize(was ? static_cast<std::size_t>(t->keyLen()) : 0);
                nk.resize(is ? static_cast<std::size_t>(t->keyLen()) : 0);
                if (was) t->keyInto(o, ok.data());
                if (is) t->keyInto(r, nk.data());
                if (was == is && ok == nk) continue;
                if (was) ix->impl_->remove(*ix, *t, ok, static_cast<std::uint32_t>(rec));
                if (is) ix->impl_->insert(*ix, *t, nk, static_cast<std::uint32_t>(rec));
            }
        const std::uint64_t at = m.hdrLen + std::uint64_t(rec - 1) * recLen_;
        keepAhead(at, std::uint64_t(recLen_));
        // The header says "changed" first, then the record (invariant 1).
        put32(m.head + 16, m.counter + 1);
        m.writeHead();
        ++m.counter;
        m.overwrite(at, buf_.data(), recLen_);
        finishIndexes();
        m.wroteOwn(m.size, m.size);
        if (stand) {
            standOnBuffer(rec);
        } else if (rec == recNo_ && !eof_ && sel_) {
            posKey_ = sel_->keyOf(r);
            posTag_ = sel_;
        }
        if (!stand && rec == recNo_ && !eof_) {
            // The buffer holds what was written: it is the record as the file has it now.
            orig_.assign(buf_.data(), recLen_);
            origCounter_ = m.counter;
        }
        return kOk;
    });
}

void Table::keepAhead(std::uint64_t at, std::uint64_t n) {
    // Only a save's journal keeps anything.
    if (!journal::savesRunning()) return;
    std::vector<journal::Range> r = {{&impl_->f, 0, 32}, {&impl_->f, at, n}};
    for (auto& ix : indexes_) {
        auto& m = *ix->impl_;
        r.push_back({&m.f, 0, kTagDir});
        for (std::uint32_t no : m.toWrite) r.push_back({&m.f, std::uint64_t(no) * kPage, kPage});
    }
    journal::keepAhead(r);
}

void Table::readAll(std::vector<char>& data) {
    Impl& m = *impl_;
    data.resize(std::size_t(m.count) * recLen_);
    if (!data.empty() && m.f.readAt(m.hdrLen, data.data(), data.size()) != data.size())
        throw Fault(eData, path_ + ": short table");
    if (!data.empty() && data[data.size() - recLen_] == 0x1A) data[data.size() - recLen_] = ' ';
}

// Rebuilds each index (with its inside) from the table's records, then looks whether the table
// is as the look before the read found it (proofStart, proven): a table changed while it was
// read is read again; changed at every one of three tries, the call is refused, the index
// marked as being rebuilt (the next use rebuilds it). Inside a save (changes held back) the
// times are not asked.
void Table::Impl::rebuildDated(const std::vector<std::pair<Index*, Index::Impl*>>& ixs, int recLen,
                               std::size_t memory, bool waitTick) {
    Impl& m = *this;
    for (int tries = 0;; ++tries) {
        if (tries > 0) m.refresh(recLen);
        m.refuseShort("its index is not rebuilt");
        const TableLook tt = m.proofStart(waitTick);
        bool held = os::held::any(m.f);
        for (const auto& [ix, x] : ixs) {
            x->rebuild(*ix, m, recLen, memory);
            held = held || os::held::any(x->f);
        }
        if (held) return;
        bool same = true;
        for (const auto& [ix, x] : ixs) same = m.proven(*x, tt) && same;
        if (same) return;
        if (tries == 2) {
            // Dated after the change it did not read: marked as being rebuilt, so that the
            // next use rebuilds it.
            for (const auto& [ix, x] : ixs) m.markRebuilt(*x);
            throw Fault(eIndex, m.f.path() +
                                    " was changed by another program while its index was rebuilt "
                                    "(rebuild the index once that program is done)");
        }
    }
}

void Table::rebuildIndexes() {
    std::vector<std::pair<Index*, Index::Impl*>> ixs;
    for (auto& ix : indexes_) ixs.emplace_back(ix.get(), ix->impl_.get());
    impl_->rebuildDated(ixs, recLen_, eng_->rebuildMemory(), false);
}

// Writes the record count and a new change counter, then cuts the file after the last record
// and puts the end-of-file mark there (the header first: it never counts what is not there).
void Table::Impl::setCount(std::uint32_t n, int recLen) {
    Impl& m = *this;
    put32(m.head + 4, n);
    put32(m.head + 16, m.counter + 1);
    m.writeHead();
    m.hdrCount = m.count = n;
    ++m.counter;
    m.shortFile = false;
    const char eof = 0x1A;
    m.f.writeAt(m.endMark(recLen), &eof, 1);
    m.f.truncate(m.endMark(recLen) + 1);
    m.size = m.endMark(recLen) + 1;
}

namespace {

// The pack journal behind the end-of-file mark: "VPK1", kept records, record length, the
// change counter the header carries while the pack runs, checksum of the records, checksum of
// these 20 bytes; then the records from byte 32.
constexpr std::uint32_t kJournalHead = 32;

}  // namespace

// Copies the journal's records down over the table, then clears the pack mark with the new
// count and cuts the file (invariant 3). The journal begins after the header's records.
void Table::copyBack(const std::vector<char>& kept) {
    Impl& m = *impl_;
    std::vector<char> out(kept);
    out.push_back(0x1A);
    m.f.writeAt(m.hdrLen, out.data(), out.size());
    m.f.sync();
    m.head[kPackMarkAt] = 0;
    m.setCount(static_cast<std::uint32_t>(kept.size() / recLen_), recLen_);
    m.packing = false;
}

void Table::finishPack() {
    Impl& m = *impl_;
    if (!m.f.writable())
        throw Fault(eData,
                    path_ + ": a pack was cut short; open the table for writing to finish it");
    const std::uint64_t at = m.endMark(recLen_) + 1;
    unsigned char h[kJournalHead];
    auto damaged = [&] {
        return Fault(eData, path_ + ": a pack was cut short and its journal is damaged");
    };
    if (m.f.readAt(at, h, kJournalHead) != kJournalHead || std::memcmp(h, "VPK1", 4) != 0 ||
        get32(h + 20) != checksum(h, 20) || get32(h + 8) != std::uint32_t(recLen_) ||
        get32(h + 12) != m.counter || get32(h + 4) > m.hdrCount)
        throw damaged();
    std::vector<char> kept(std::size_t(get32(h + 4)) * recLen_);
    if (m.f.readAt(at + kJournalHead, kept.data(), kept.size()) != kept.size() ||
        checksum(reinterpret_cast<const unsigned char*>(kept.data()), kept.size()) != get32(h + 16))
        throw damaged();
    copyBack(kept);
}

int Table::pack() {
    return call(true, [&] {
        Impl& m = *impl_;
        m.refuseShort("it is not packed");
        std::vector<char> data;
        readAll(data);
        std::size_t kept = 0;
        for (std::uint32_t r = 0; r < m.count; ++r) {
            const char* p = &data[std::size_t(r) * recLen_];
            if (*p == '*') continue;
            if (kept != r) std::memmove(&data[kept * recLen_], p, recLen_);
            ++kept;
        }
        data.resize(kept * recLen_);
        // The journal, on disk before the header says a pack runs (invariant 3).
        std::vector<unsigned char> j(kJournalHead + data.size(), 0);
        std::memcpy(j.data(), "VPK1", 4);
        put32(&j[4], static_cast<std::uint32_t>(kept));
        put32(&j[8], static_cast<std::uint32_t>(recLen_));
        put32(&j[12], m.counter + 1);
        put32(&j[16], checksum(reinterpret_cast<const unsigned char*>(data.data()), data.size()));
        put32(&j[20], checksum(j.data(), 20));
        if (!data.empty()) std::memcpy(&j[kJournalHead], data.data(), data.size());
        m.f.writeAt(m.endMark(recLen_) + 1, j.data(), j.size());
        m.f.sync();
        m.head[kPackMarkAt] = 1;
        put32(m.head + 16, m.counter + 1);
        m.writeHead();
        ++m.counter;
        m.packing = true;
        m.f.sync();
        copyBack(data);
        data.clear();
        data.shrink_to_fit();
        rebuildIndexes();
        recNo_ = 0;
        eof_ = bof_ = false;
        std::fill(buf_.begin(), buf_.end() - 1, ' ');
        bufRefused_ = false;
        return kOk;
    });
}

int Table::zap() {
    return call(true, [&] {
        impl_->setCount(0, recLen_);
        rebuildIndexes();
        recNo_ = 0;
        eof_ = bof_ = false;
        std::fill(buf_.begin(), buf_.end() - 1, ' ');
        bufRefused_ = false;
        return kOk;
    });
}

int Table::reindex() {
    return call(true, [&] {
        Impl& m = *impl_;
        m.refuseShort("its indexes are not rebuilt");
        // A table without its end mark gets it.
        if (m.size != m.endMark(recLen_) + 1) m.setCount(m.count, recLen_);
        // The flag of an append cut short after its header is still the old end mark.
        char flag = 0;
        std::uint64_t last = m.hdrLen + std::uint64_t(m.count - 1) * recLen_;
        if (m.count > 0 && m.f.readAt(last, &flag, 1) == 1 && flag == 0x1A) {
            put32(m.head + 16, m.counter + 1);
            m.writeHead();
            ++m.counter;
            m.f.writeAt(last, " ", 1);
        }
        rebuildIndexes();
        return kOk;
    });
}

// ---- index files of the table ------------------------------------------------------------

Index* Table::openIndex(const std::string& path) {
    std::string p = findFile(path, ".vdx");
    for (auto& ix : indexes_)
        if (ix->path() == p) return ix.get();
    auto ix = std::make_unique<Index>(*this, Key{});
    ix->path_ = p;
    int err = 0;
    auto& m = *ix->impl_;
    if (!m.f.open(p, os::File::Mode::ReadWrite, &err) && !m.f.open(p, os::File::Mode::Read, &err)) {
        eng_->fail(eOpen, "cannot open " + p + ": " + os::errorText(err));
        return nullptr;
    }
    int rc = call(false, [&] {
        m.f.dropCached(0, 0);  // on a share: the tag directory as the server has it
        unsigned char h[kTagDir];
        if (m.f.readAt(0, h, kTagDir) != kTagDir ||
            (std::memcmp(h, "VDX2", 4) != 0 && std::memcmp(h, "VDX1", 4) != 0))
            throw Fault(eIndex, p + ": not an index file of this engine");
        std::uint32_t n = get32(h + 32);
        if (n < 1 || n > static_cast<std::uint32_t>(kMaxTags))
            throw Fault(eIndex, p + ": damaged tag directory");
        std::vector<unsigned char> dir(n * kTagEntry);
        if (m.f.readAt(kTagDir, dir.data(), dir.size()) != dir.size())
            throw Fault(eIndex, p + ": short tag directory");
        for (std::uint32_t i = 0; i < n; ++i) {
            const unsigned char* e = &dir[i * kTagEntry];
            auto str = [&](int off, int len) {
                const char* s = reinterpret_cast<const char*>(e + off);
                return std::string(s, strnlen(s, len));
            };
            TagDef d{str(0, 12), str(32, 160), str(192, 64)};
            auto t = std::make_unique<Tag>();
            try {
                compileTag(*t, d, *this);
            } catch (const Fault& f) {
                throw Fault(eIndex, p + ": " + f.what());
            }
            t->index_ = ix.get();
            t->slot_ = static_cast<int>(i);
            ix->tags_.push_back(std::move(t));
        }
        // Whether it matches the table is checked on each use, so that a damaged index can
        // still be opened to be rebuilt.
        return kOk;
    });
    if (rc < 0) return nullptr;
    indexes_.push_back(std::move(ix));
    return indexes_.back().get();
}

int Table::closeIndex(Index* ix) {
    for (auto it = indexes_.begin(); it != indexes_.end(); ++it)
        if (it->get() == ix) {
            for (auto& t : ix->tags_) {
                if (sel_ == t.get()) sel_ = nullptr;
                if (posTag_ == t.get()) posTag_ = nullptr;
            }
            indexes_.erase(it);
            return 0;
        }
    return 0;
}

int Index::check() {
    return table_->call(false, [&] {
        table_->checkIndex(*this);
        return kOk;
    });
}

Index* Table::createIndex(const std::string& path, const std::vector<TagDef>& defs) {
    std::string p = findFile(path, ".vdx");
    auto ix = std::make_unique<Index>(*this, Key{});
    ix->path_ = p;
    int rc = call(true, [&] {
        impl_->refuseShort("no index is made");
        if (defs.empty() || defs.size() > static_cast<std::size_t>(kMaxTags))
            throw Fault(eExpr, p + ": 1 to 15 tags");
        std::set<std::string> names;
        for (std::size_t i = 0; i < defs.size(); ++i) {
            auto t = std::make_unique<Tag>();
            compileTag(*t, defs[i], *this);
            if (!names.insert(t->name()).second)
                throw Fault(eExpr, p + ": tag " + t->name() + " twice");
            t->index_ = ix.get();
            t->slot_ = static_cast<int>(i);
            ix->tags_.push_back(std::move(t));
        }
        // An index of the same file open on this table gives way to the new one.
        for (auto it = indexes_.begin(); it != indexes_.end(); ++it)
            if ((*it)->path() == p) {
                for (auto& t : (*it)->tags_)
                    if (sel_ == t.get()) sel_ = nullptr;
                posTag_ = nullptr;
                indexes_.erase(it);
                break;
            }
        int err = 0;
        if (!ix->impl_->f.open(p, os::File::Mode::Create, &err))
            throw Fault(eCreate, "cannot create " + p + ": " + os::errorText(err));
        ix->impl_->roots.assign(defs.size(), 0);
        ix->impl_->generation = static_cast<std::uint32_t>(std::time(nullptr));
        noteChanged(ix->impl_->f);
        impl_->rebuildDated({{ix.get(), ix->impl_.get()}}, recLen_, eng_->rebuildMemory(), false);
        return kOk;
    });
    if (rc < 0) return nullptr;
    indexes_.push_back(std::move(ix));
    return indexes_.back().get();
}

}  // namespace xb
