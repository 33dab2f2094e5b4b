// Inside the engine: the open table file and the open index file with its page cache and
// B+tree operations. Only the engine's own .cpp files include this.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/os/File.h"
#include "platform/os/HeldChanges.h"
#include "platform/xbase/Bytes.h"
#include "platform/xbase/Engine.h"
#include "platform/xbase/JournalHooks.h"
#include "platform/xbase/Locks.h"

namespace xb {

class UpdateFile;  // the update lock's file (Journal.h)

// An error inside a call, turned into a status at the call's boundary.
struct Fault : std::runtime_error {
    int code;
    Fault(int c, const std::string& what) : std::runtime_error(what), code(c) {}
};

// What a call says of a file whose mapping met a page the system could not give: cut short or
// emptied under the program by another, or a disk that failed.
inline constexpr const char* kCutUnder =
    "cut short by another program while in use, or its disk failed";

// The file name of path with ext added when its last component has no extension, looked up
// without regard to letter case (the existing file's name when one matches).
std::string findFile(const std::string& path, const char* ext);

// A table file's modification, birth and status change times (ns since 1970) and its size, as
// the host holds them (-1 where it gives none): a proof of an index against the records looks at
// them as it begins and as it ends.
struct TableLook {
    std::int64_t modified = 0, born = -1, changed = -1, size = -1;
    // Taken once the file system's clock had left the tick of the table's status change time:
    // any change from the look on gives the table other times.
    bool settled = false;
};

struct Table::Impl {
    os::File f;
    unsigned char head[32] = {};  // the header as last read
    std::uint32_t hdrLen = 0;
    std::uint32_t openHdrLen = 0;  // the header length found at open (the field list's end)
    std::uint32_t hdrCount = 0;    // record count in the header
    std::uint32_t count = 0;       // records the file holds (hdrCount unless the file is short)
    std::uint32_t counter = 0;     // change counter (header bytes 16-19)
    std::uint64_t size = 0;        // file size as last read
    // The file's times (os::File::times), taken with the size in one call on a local disk when
    // refresh took the size: fresh for the call that is running (set at each refresh).
    os::File::Times times{};
    bool timesFresh = false;
    bool shortFile = false;
    bool packing = false;  // header byte 14 set: a pack was cut short, its journal is in the file
    bool present = false;  // holds the presence lock (false: another program holds mode 1)
    // On a local disk the header and the records are read through a shared mapping of the file
    // (only the bytes the file is known to hold: the size taken under the lock), else by reads.
    bool mapped = false;
    os::FileMap map;
    void cover(std::uint64_t len);
    // The call's fault when a read through the mapping met a page the system could not give
    // (what it read there is not the file's): unmapped, the size to be taken again.
    Fault lostMapping();
    // Not on a local disk (a network share): under each taking of the lock the system's copy of
    // the header is dropped before it is read, and of the whole file when the header moved.
    bool share = false, shareKnown = false;
    // The file size is taken again only when the header moved since it was last taken: every
    // change that moves the records moves the change counter or the record count first.
    bool sized = false;
    std::uint32_t sizedCounter = 0, sizedCount = 0;
    // Records read together by a walk: aheadN records from aheadFirst, valid while the change
    // counter is aheadCounter.
    std::vector<char> ahead;
    std::uint32_t aheadFirst = 0, aheadN = 0, aheadCounter = 0;
    KeptLock kept{&f};
    // The table's folder (with its separator) and what a change call outside a save looks at
    // there: the folder's identity (asked once), and "Update.tst" kept open for reading, the
    // update lock looked at (never taken) through it.
    std::string folder, journalPath;  // the journal's path: folder + "Update.jnl"
    os::File::Id folderId{};
    bool folderKnown = false;
    os::File updateFile;
    // Whether a save of this process runs on the folder (it holds the update lock, or its
    // journal runs there). Asks nothing of the system but the first time.
    bool inSave();
    // Whether no process holds the update lock of the folder: no save of another runs there,
    // and no playback. A folder without the lock file has none.
    bool updateLockFree();
    // Whether the folder's update lock can be looked at ("Update.tst" open for reading).
    bool updateLockKnown();
    // Held changes forgotten since the last refresh (os::held::drops() moved): what was read of
    // them, the size and the records read ahead, is read again, and forgotten set for the Table.
    std::uint64_t dropsSeen = 0;
    bool forgotten = false;
    // A rewrite's room for the record it replaces and the old and new key of each tag, kept
    // from call to call.
    std::vector<char> oldRecord;
    std::string oldKey, newKey;

    ~Impl();
    // Reads the header again (and the file size when the header moved, or always with
    // withSize, as every change does).
    void refresh(int recLen, bool withSize = true);
    // After a change this handle wrote to the file itself (on a local disk, no save of the
    // process holding writes back), taken with the size at its start (was): the size it left
    // is known, so the next call asks it again only when the header moves from what it wrote.
    void wroteOwn(std::uint64_t was, std::uint64_t size);
    // Reads record rec into out. Bytes no record holds (oddRecord) make it take the file's size
    // and read again: a table then shorter than its header says is refused as cut short.
    void readRecord(std::uint32_t rec, char* out, int recLen);
    // Whether a record read holds what no record holds: a deletion flag neither blank nor '*',
    // or a zero byte at its end (what a file cut inside the record leaves past its end).
    static bool oddRecord(const char* r, int recLen) {
        return (r[0] != ' ' && r[0] != '*') || r[recLen - 1] == '\0';
    }
    // Takes the file's size (and on a local disk its times), mapping it; on a share with
    // dropAll the system's copy of the file is dropped first.
    void takeSize(bool dropAll);
    // Sets count and shortFile from the header's count and the size.
    void countWhole(int recLen);
    // A repair or an append of a table shorter than its header says would set its count to
    // the records the file holds now (a file cut under the program, its records lost for good
    // once it is put back): refused with eData, naming the table and what is not done.
    void refuseShort(const char* what) const;
    // Writes over n bytes at at that the file holds (its size as taken under the lock): through
    // the mapping where there is one, so that the write costs no system call. The header write
    // of the same change, before it, dates the file.
    void overwrite(std::uint64_t at, const void* b, std::size_t n);
    // Reads records first..first+n-1 into the read-ahead copy.
    void readAhead(std::uint32_t first, std::uint32_t n, int recLen);
    // Copies record rec from the read-ahead copy; false when it does not hold it.
    bool fromAhead(std::uint32_t rec, char* out, int recLen) const;
    // Writes the header's first 20 bytes (date, count, pack mark, change counter) from head.
    void writeHead();
    // Sets the record count (new change counter), then cuts the file after the last record
    // and puts the end-of-file mark there.
    void setCount(std::uint32_t n, int recLen);
    // Byte offset of the end-of-file mark that follows the header's records.
    std::uint64_t endMark(int recLen) const { return hdrLen + std::uint64_t(hdrCount) * recLen; }
    // What the last try of a call left to repair (an index behind its table, a dead save, a
    // pack cut short, another's save), recorded as the call's error only if the call ends there.
    std::string refused;
    // Takes the folder's update lock, a wait for another program's save told as every such
    // wait of a call is (waitWhileHeld); false (the errno in *err) when it cannot be taken.
    bool takeUpdateLock(UpdateFile& update, const std::string& dir, int* err);

    // Proofs of an index against the table's records, where its times leave a doubt (a copy,
    // a restore, a change in place): the table's times as the proof begins (a table dated in
    // the future first given the clock's time; waitTick: taken once the file system's clock is
    // past its last change), whether the table is as they found it when the proof ends, and
    // the index proven: dated now, then the table looked at again (false: it changed since).
    TableLook proofStart(bool waitTick);
    bool unchangedSince(const TableLook& tt) const;
    bool proven(struct Index::Impl& x, const TableLook& tt) const;
    void markRebuilt(struct Index::Impl& x);
    // Compares index ix (its count and change counter the table's) with the records: true when
    // whole (proven), false when it is to be rebuilt.
    bool proveWhole(Index& ix, struct Index::Impl& x, int recLen);
    // The same proof without the update lock (another program's save goes on meanwhile): the
    // entries compared under the shared data lock, the index dated under the exclusive one when
    // neither file moved since. False when it is to be settled under the update lock (a
    // rebuild, or a table or index that moved).
    bool proveAside(Index& ix, int recLen);
    // Rebuilds each index from the records and dates it by the look before the read; a table
    // changed while it was read is read again (refused after three tries).
    void rebuildDated(const std::vector<std::pair<Index*, struct Index::Impl*>>& ixs, int recLen,
                      std::size_t memory, bool waitTick);
};

// Header byte 14 while a pack moves records (dBASE's "incomplete transaction" byte).
inline constexpr int kPackMarkAt = 14;

// Index file layout constants (README.md has the table).
inline constexpr std::uint32_t kPage = 4096;
inline constexpr std::uint32_t kTagEntry = 256;
inline constexpr std::uint32_t kTagDir = 64;
inline constexpr int kMaxTags = 15;
inline constexpr int kMaxKey = 240;
inline constexpr std::uint32_t kPageHead = 16;
// The proof kept in the index header: the generation it holds for, then the table file's
// modification and status change times (ns) as its file system gave them at the proof.
inline constexpr std::uint32_t kProofAt = 44;

struct Entry {
    std::string key;
    std::uint32_t rec;
};

// A place in a tag: a leaf page and an entry position in it; page 0 is the end.
struct Cursor {
    std::uint32_t page = 0;
    int pos = 0;
    bool atEnd() const { return page == 0; }
};

struct Index::Impl {
    Index* self = nullptr;
    os::File f;
    std::uint32_t pageCount = 1;
    // Pages the file is known to hold (its size checked, or written since): written over
    // through the mapping.
    std::uint32_t filePages = 0;
    std::uint32_t generation = 0;
    std::uint32_t tabCount = 0, tabCounter = 0;
    std::uint32_t freeHead = 0;
    std::uint32_t state = 0;
    std::uint64_t freshTake = 0;  // the kept lock's taking under which the header was read
    bool oldFormat = false;       // an index of the earlier format: refused until rebuilt
    // What the files' times say of the index against its table (tableChangedAfter): nothing
    // against it; the table file modified after the index (another writer's change in place,
    // which leaves the count and change counter alone, or a copy whose times came out in that
    // order); the table file made after the index's last write (a copy or a restore: times
    // cannot show a change in place made before or since); the times of either file set after
    // its last write (a copy or a restore that kept them, where no birth time tells it); the
    // index file dated in the future
    // (a change in place from now on would be dated before it). Each is settled by a proof
    // against the records (Table::Impl::proveWhole), then the index is dated now.
    enum class Doubt { None, Newer, Copy, TimesSet, Future };
    Doubt doubt = Doubt::None;
    // When doubt was last asked of the file system (steady clock, ns), at which generation
    // and table counter: a read call within kLookGap of it, with neither moved, takes its answer.
    std::int64_t lookedAt = 0;
    std::uint32_t lookedGen = 0, lookedCounter = 0;
    static constexpr std::int64_t kLookGap = 20'000'000;  // 20 ms
    // The system clock (ns since 1970) read just after this handle last wrote the header, at
    // generation wroteGen, on a local disk and not held back; 0: not known. The file's time is
    // no later than it while the generation is still wroteGen.
    std::int64_t wroteBy = 0;
    std::uint32_t wroteGen = 0;
    // An engine that only looks cannot rebuild: where the times leave a doubt it compares
    // every entry with its record (verify), and the index it found whole stays proven while
    // its generation, the table's counter and the table's time are as they were then.
    bool proven = false;
    std::uint32_t provenGen = 0, provenCounter = 0;
    std::int64_t provenTime = 0, provenChanged = 0;
    // The proof kept in the header (kProofAt): at generation proofGen the table file's times
    // were these, as its file system gave them (proofChanged 0: none kept).
    std::uint32_t proofGen = 0;
    std::int64_t proofModified = 0, proofChanged = 0;
    // The page cache and roots were read at cachedGen; cached false: nothing read yet.
    bool cached = false;
    std::uint32_t cachedGen = 0;
    std::uint64_t cachedDrops = 0;  // os::held::drops() when the cache was read
    std::vector<std::uint32_t> roots;
    // The header and tag directory as they stand in the file while cached (last read or
    // written), so that a header write puts out only the bytes that changed.
    std::vector<unsigned char> onFile;
    std::unordered_map<std::uint32_t, std::vector<unsigned char>> cache;
    // Pages read through a shared mapping of the file (a local disk): the system's page cache
    // serves them, and no copy is kept. A page is checked once per epoch; the epoch moves when
    // another writer changed the file. Pages changed by a call are copies in dirty until the
    // call has written them and the header.
    bool mapChosen = false, mapped = false;
    bool mapOk = false;  // mapping chosen (a local disk); mapped: used now
    bool share = false;  // not on a local disk: the system's copy is dropped as in Table::Impl
    os::FileMap map;
    std::vector<std::uint32_t> checkedAt;
    std::uint32_t epoch = 1;
    std::unordered_map<std::uint32_t, std::vector<unsigned char>> dirty;
    // The copies of pages a call changed, kept for the next calls' copies (no memory asked for
    // each page a call changes): clearDirty empties dirty into it, dirtyPage takes from it.
    std::vector<std::vector<unsigned char>> spare;
    void clearDirty();
    std::vector<unsigned char>& dirtyPage(std::uint32_t no);
    // Pages a call changed, in the order first changed: written together once the call's
    // changes are made (writePending), before the headers.
    std::vector<std::uint32_t> toWrite;

    ~Impl();
    // Reads the header again; drops the cache when another writer changed the file.
    void refresh(Index& ix);
    // True when the index matches the table as just read.
    bool matches(const Table::Impl& t) const;
    // Why it does not (matches false), in a few words.
    std::string mismatch(const Table::Impl& t) const;
    // Every entry of every tag set against the table's records: each record its tag takes
    // under its key once, nothing else. Empty when whole, else what is wrong.
    std::string verify(Index& ix, Table::Impl& t, int recLen);
    // The same question without the answer's detail, at the cost of one read of the table in
    // file order and one walk of each tag's leaves: whether every tag's entries are those the
    // records make (a sum of a 64-bit mix of each entry's key and record number, and their
    // count, on either side; the leaves in order).
    bool sameEntries(Index& ix, const Table::Impl& t, int recLen);
    // What the table file's times tt say of this index (Doubt). Every change this engine makes
    // writes each index header after the table, and a proof (a comparison or a rebuild) leaves
    // the index dated no older than its table and after the table file's birth, so the index
    // file's modification time is never older than the table's: a table file modified after its
    // index, by any gap where the file system keeps times finer than whole seconds, was changed
    // by a writer that left the index alone. Where both times are whole seconds (a coarse file
    // system, whose times may come from more than one clock) only a table newer by more than
    // a later second counts too. A table file made after the index's last write (its birth
    // time, where the file system keeps one) is a copy or a restore, whatever its modification
    // time: a tool may have changed the table before the copy (the copy keeping the times) or
    // just after. So is an index, or a table, whose times were set after its last write (its
    // status change time past its time: a copy or a restore that kept the times, where the
    // file system keeps no birth time). On a local disk an index dated after this machine's
    // clock is a doubt too. Not asked while this process holds changes of the index (not yet
    // on disk).
    // A proof kept at this generation answers first: the table's times as it kept them, nothing
    // to doubt; other times, a doubt whatever the rest says.
    Doubt tableChangedAfter(const os::File::Times& tt) const;
    // What the two files' times say without a kept proof.
    Doubt timesSay(const os::File::Times& tt) const;
    // Dates the index file now (which the system allows any user who may write the file) once
    // a proof found it whole; false when the file system refuses.
    bool stampNow();
    // Writes the header now, which dates the index by the file system's clock, with keep a
    // proof at this generation of the table file's times as its file system gave them; false
    // when the write is refused or held back (a save of this process), so not dated.
    bool keepProof(bool keep, std::int64_t modified, std::int64_t changed);
    void writeHeader(Index& ix);
    [[noreturn]] void corrupt(const std::string& what) const;

    // A page, from the cache or read and checked (checksum, kind, tag, entries within room).
    const unsigned char* page(std::uint32_t no);
    // The page to change: a copy of the mapped page, or the cached page itself.
    unsigned char* edit(std::uint32_t no);
    // Marks a changed page to be written by writePending().
    void writePage(std::uint32_t no);
    void writePending();
    // Forgets what a call that failed changed in memory: the next call reads the file again.
    void dropChanges();
    // Maps at least len bytes of the file.
    void cover(std::uint64_t len);
    // The call's fault when a read through the mapping met a page the system could not give:
    // unmapped, everything read again at the next call.
    Fault lostMapping();
    // Checks a page as read: checksum, kind, tag, entries within room.
    void checkPage(std::uint32_t no, const unsigned char* p);
    std::uint32_t allocPage();
    void freePage(std::uint32_t no);

    std::uint32_t descend(const Tag& t, std::string_view key, std::uint64_t rec,
                          std::vector<std::pair<std::uint32_t, int>>* path);
    // B+tree of one tag (slot). Keys of exactly kl bytes; search keys may be shorter (prefix).
    Cursor lowerBound(const Tag& t, std::string_view key, std::uint64_t rec);
    Cursor first(const Tag& t);
    Cursor last(const Tag& t);
    // Steps along the leaf chain; a neighbour that does not point back, is of another tag or
    // kind, or is out of order is refused (so a loop in the chain never runs for ever).
    void next(const Tag& t, Cursor& c);
    void prev(const Tag& t, Cursor& c);
    Entry at(const Tag& t, const Cursor& c);
    // Steps to the next entry of the same leaf; false at the leaf's end (c unchanged then).
    bool nextInLeaf(const Tag& t, Cursor& c);
    void insert(Index& ix, const Tag& t, std::string_view key, std::uint32_t rec);
    void remove(Index& ix, const Tag& t, std::string_view key, std::uint32_t rec);
    // Builds every tag anew from the table's records.
    // The table's records are read from its file in blocks; the keys of one tag are sorted in
    // runs of at most memory bytes, merged from a temporary file when there are more.
    void rebuild(Index& ix, Table::Impl& t, int recLen, std::size_t memory);
};

// Parses a tag definition against a table's fields; throws Fault(eExpr) when not understood.
void compileTag(Tag& tag, const TagDef& def, const Table& table);

}  // namespace xb
