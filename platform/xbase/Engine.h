// The xBase engine: dBASE III / FoxPro .dbf tables with one compound index file per table
// (".vdx", our own format: one B+tree per tag, changed in place), seek, walk, read, write,
// append, pack, zap, reindex, index creation, and the locks that let several programs share
// one data folder. Calls.h keeps the call names the programs use over this API.
//
// Nouns
//   Engine  one per program state (no static state: two engines in one process over one folder
//           behave as two PCs). It owns every table opened on it; closeAll() closes them.
//   Table   an open .dbf. Its record buffer is the record string: recWidth() single-byte
//           characters, deletion flag ('*' deleted, blank live) in column 1, then the fields at
//           fixed columns, followed by a NUL. buffer() keeps its address for the table's life.
//   Index   an open index file of a table; it holds up to 15 tags.
//   Tag     a named order: key expression (fields joined by "+", TRIM(..), SUBSTR(f,start,len)),
//           filter "" or ".NOT.DELETED()". Keys are fixed-length text; duplicates allowed;
//           entries ordered by (key bytes, record number), ascending.
//
// Status codes (every int-returning call):
//   0 ok (found; standing on a record)      2 seek: not found, standing on the next key
//   3 end of file (past the last record, empty table, nothing at or after a sought key)
//   4 before the first record (a backward walk went past the top)
//   negative: an error, also kept in Engine::error() with a text in Engine::errorText().
//
// Locking (OFD byte-range locks on the .dbf, far beyond any data, see README.md): every call
// takes a shared lock on the table's data byte for reads and an exclusive one for appends,
// writes, pack, zap, reindex and index creation, and releases it before it returns. Under the
// lock each call re-reads the table header and the index header (through mappings on a local
// disk), so other programs' changes are seen on the next call. An index that is only behind
// its table (its recorded record count or change counter differ, or a rebuild was cut short,
// the table's records whole: a change cut short between the two) is rebuilt by the first call
// that uses it, under the exclusive lock, and the call goes on (Engine::setMendHook tells of
// it). An index that is damaged otherwise (a page or header failing its checks, an earlier
// format) is refused with eIndex until reindex() or createIndex() mends it; an index of a table
// shorter than its header says, until the whole table file is put back (no call cuts the
// table's count to what the file holds: a read that meets what a cut left is refused, eData).
// A pack cut short by a crash is finished by the next call, under the update lock after any
// journal of a dead save is played back. A call that finds its table
// changed since its last call (and a change call outside a save, always) first plays back a
// journal left by a save that died; a change call outside a save of this process waits while
// another process's save runs in the folder (Engine::setWaitHook tells of it). A call that runs out
// of memory fails with eWrite.
//
// Durability: calls write through to the operating system but do not flush; flushChanges()
// flushes what changed, once per save (the update lock calls it when released).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xb {

inline constexpr int kOk = 0;
inline constexpr int kAfter = 2;  // seek: not found, standing on the next key
inline constexpr int kEof = 3;
inline constexpr int kBof = 4;

inline constexpr int eOpen = -10;    // a file could not be opened (missing, denied, locked)
inline constexpr int eCreate = -20;  // a file could not be created
inline constexpr int eExists = -21;  // create: the file exists and replacing was not asked for
inline constexpr int eData = -30;    // the table file is damaged or short (read past its end)
inline constexpr int eWrite = -40;   // a write to a file failed (or the call ran out of memory)
inline constexpr int eIndex = -50;   // the index does not match its table or is damaged
inline constexpr int eExpr = -60;    // a key expression or filter cannot be understood
inline constexpr int eField = -61;   // a field list is not valid
inline constexpr int eRecNo = -70;   // a record number outside 1..recCount
inline constexpr int eNoTag = -80;   // a seek with no tag to seek in
inline constexpr int eAccess = -90;  // access mode 1 of another program keeps us out

// A field of a table: name (up to 10 characters, stored upper case), type C, N, F, D, L or M,
// length (D 8, L 1, M 10) and decimals.
struct Field {
    std::string name;
    char type = 'C';
    int len = 0;
    int dec = 0;
};

// A tag definition: name (up to 10 characters, upper case), key expression, filter "" or
// ".NOT.DELETED()".
struct TagDef {
    std::string name;
    std::string expr;
    std::string filter;
};

class Engine;
class Table;
class Index;
class Tag;
struct Cursor;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Opens the table at path (".dbf" added when the name has no extension; the name is looked
    // up without regard to case). nullptr when it cannot be opened (error() tells why). With
    // autoOpen on, the index file of the same name is opened too when it exists.
    Table* open(const std::string& path);
    // Creates an empty table. Fails with eExists when the file exists and replace is false.
    // The created table is not opened.
    int createTable(const std::string& path, const std::vector<Field>& fields,
                    bool replace = false);
    // Closes every table and index opened on this engine. Returns 0 or the first error.
    int closeAll();
    // Closes one table (the pointer is invalid afterwards).
    int close(Table* t);

    // 0: tables opened shared; 1: tables opened denying others write access: a table another
    // program has open cannot be opened (eAccess), and while this engine holds a table, other
    // programs can open and read it, but their changes fail with eAccess.
    int accessMode() const { return accessMode_; }
    void setAccessMode(int m) { accessMode_ = m; }
    // Safety on: the legacy index creation refuses to replace an existing file.
    bool safety() const { return safety_; }
    void setSafety(bool on) { safety_ = on; }
    bool autoOpen() const { return autoOpen_; }
    void setAutoOpen(bool on) { autoOpen_ = on; }
    // On (the default): tables and indexes opened afterwards on a local disk are read through
    // shared mappings of the system's page cache (the table header and the index pages); off,
    // or on a network share, through reads into the engine's own copies.
    bool mapFiles() const { return mapFiles_; }
    void setMapFiles(bool on) { mapFiles_ = on; }
    // Memory a rebuild may take for sorting one index's keys; beyond it sorted runs go to a
    // temporary file and are merged.
    std::size_t rebuildMemory() const { return rebuildMemory_; }
    void setRebuildMemory(std::size_t bytes) { rebuildMemory_ = bytes; }

    // Called after the engine rebuilt an index that was only behind its table (a change cut
    // short between the two): the index file's path. The program state sets it to note the
    // rebuild in its audit file. Empty (the default): nothing is told.
    using MendHook = std::function<void(const std::string& indexPath)>;
    const MendHook& mendHook() const { return mendHook_; }
    void setMendHook(MendHook hook) { mendHook_ = std::move(hook); }

    // Called while a change call outside a save waits for another program's save to end (the
    // update lock held, or a batch of the save holding changes of the table back): after each
    // look that found the save still running, with the number of looks so far (1, 2, ...),
    // and with 0 when the wait ends after such a call. The hook makes the pause between looks
    // and tells the user; the program state sets it to show the wait as its update lock does.
    // Empty (the default): the call waits for the save's end in the lock, telling nothing.
    using WaitHook = std::function<void(int looks)>;
    const WaitHook& waitHook() const { return waitHook_; }
    void setWaitHook(WaitHook hook) { waitHook_ = std::move(hook); }

    // For tests: told, with the index file's path, as a call of any engine of the process is
    // about to wait for the proof lock of a table (another program proving it goes first) and
    // as it begins to compare an index's entries with the records. nullptr (the default): none.
    enum class ProofStep { Waiting, Comparing };
    using ProofHook = void (*)(ProofStep step, const std::string& indexPath);
    static void setProofHook(ProofHook hook);

    int error() const { return error_; }
    const std::string& errorText() const { return errorText_; }
    void setError(int code) {
        error_ = code;
        if (code == 0) errorText_.clear();
    }
    // Records an error and returns the code (for "return eng.fail(...)").
    int fail(int code, std::string text);

  private:
    std::vector<std::unique_ptr<Table>> tables_;
    int accessMode_ = 0;
    bool safety_ = true;
    bool autoOpen_ = true;
    bool mapFiles_ = true;
    std::size_t rebuildMemory_ = std::size_t(24) << 20;
    MendHook mendHook_;
    WaitHook waitHook_;
    int error_ = 0;
    std::string errorText_;
};

class Tag {
  public:
    const std::string& name() const { return def_.name; }
    const std::string& expr() const { return def_.expr; }
    const std::string& filter() const { return def_.filter; }
    const TagDef& def() const { return def_; }
    int keyLen() const { return keyLen_; }
    int slot() const { return slot_; }  // place in the index file's tag directory
    bool notDeleted() const { return notDeleted_; }
    Index& index() const { return *index_; }
    // The key of a record string under this tag's expression.
    std::string keyOf(std::string_view rec) const;
    // Whether a record string enters this tag (its filter).
    bool takes(std::string_view rec) const;

  private:
    friend class Index;
    friend class Table;
    friend void compileTag(Tag& tag, const TagDef& def, const Table& table);
    // keyOf into out (keyLen() bytes), without a string of its own: a rebuild takes a key of
    // every record.
    void keyInto(std::string_view rec, char* out) const;
    struct Part {
        int off = 0, len = 0;  // 0-based column in the record string, width
        bool trim = false;
    };
    Index* index_ = nullptr;
    int slot_ = 0;  // position in the index file's tag directory
    TagDef def_;
    std::vector<Part> parts_;
    int keyLen_ = 0;
    bool notDeleted_ = false;
};

// Lets only the engine construct its tables and indexes.
class Key {
    Key() = default;
    friend class Engine;
    friend class Table;
};

class Table {
  public:
    Table(Engine& eng, Key);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    Engine& engine() const { return *eng_; }
    const std::string& path() const { return path_; }  // the .dbf as found
    const std::vector<Field>& fields() const { return fields_; }
    // 1-based column of a field in the record string (deletion flag is column 1), 0 if absent.
    int column(std::string_view fieldName) const;

    // Opens the index file of that path (".vdx" added when the name has no extension).
    Index* openIndex(const std::string& path);
    // Creates the index file with these tags, replacing an existing one, builds it from the
    // table and opens it. nullptr on failure (error() tells why).
    Index* createIndex(const std::string& path, const std::vector<TagDef>& tags);
    const std::vector<std::unique_ptr<Index>>& indexes() const { return indexes_; }
    // Closes one open index of this table (the pointer is invalid afterwards).
    int closeIndex(Index* ix);
    // The tag of that name in the open indexes (case-blind), or nullptr.
    Tag* tag(std::string_view name) const;
    // Selects the order of later seeks and walks; nullptr: record-number order.
    void select(Tag* t) { sel_ = t; }
    Tag* selected() const { return sel_; }

    // Seeks key in the selected tag (or the first tag when none is selected). A key shorter
    // than the tag's key matches on its length. 0 found (standing on the first match),
    // 2 standing on the next key, 3 nothing at or after the key.
    int seek(std::string_view key);
    int top();
    int bottom();
    // Moves n records in the selected order (back when negative): 0, 3 past the end, 4 past
    // the top (then standing on the first record).
    int skip(long n = 1);
    // Stands on record rec, read again from the file.
    int go(long rec);
    // The current record number; recCount() + 1 at the end of file; 0 before any positioning.
    long recNo() const { return recNo_; }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool deleted() const { return buf_[0] == '*'; }
    // Record count, read again from the table's header.
    long recCount();
    // A file shorter than its header says (a write or a copy cut short, a file cut under the
    // program): the count the header gives, the whole records the file holds and the bytes of a
    // cut-off record after them, the file's size taken by the call. counted is 0 when the file
    // holds every record.
    struct Shortfall {
        long counted = 0, whole = 0;
        long cutBytes = 0;
    };
    Shortfall shortfall();
    int recWidth() const { return recLen_; }

    // The record buffer: recWidth() characters and a NUL; the address stays for the table's
    // life. record() is a view of the recWidth() characters.
    char* buffer() { return buf_.data(); }
    std::string_view record() const { return std::string_view(buf_.data(), recLen_); }

    // Starts an append: the buffer keeps what it holds, to be filled by the caller.
    int appendStart();
    // Appends the buffer as a new last record; its keys enter every open index. The table then
    // stands on the new record.
    int append();
    // Writes the buffer as record rec; every open index follows the changed keys and deletion
    // flag. The position does not change. Refused (eData) while the buffer holds what a refused
    // read left in it, until a call stands on a record again.
    int write(long rec);
    // Writes the buffer as record rec, as write() does, and stands on it as go(rec) would,
    // without reading back what was just written (on a failed write: as go(rec)).
    int writeAndGo(long rec);
    // Marks the current record deleted / live in the buffer (write() stores it).
    void markDeleted(bool del) { buf_[0] = del ? '*' : ' '; }

    // Removes the records marked deleted for good and rebuilds every open index. Refused
    // (eData) for a table shorter than its header says, as are append(), reindex() and
    // createIndex(): they would count only the records the file holds now.
    int pack();
    // Removes every record and empties every open index.
    int zap();
    // Rebuilds every open index from its own tag definitions.
    int reindex();
    // Locks are taken and released per call; kept for the legacy call.
    int unlock() { return 0; }

  private:
    friend class Engine;
    friend class Index;
    struct Impl;
    // Runs f under the table's data lock (exclusive for changes), the header read again;
    // turns faults into statuses.
    int call(bool exclusive, const std::function<int()>& f);
    // What a try of call() left to be done before the call is tried again: a journal of a
    // dead save played back (or another process's playback waited for), a pack cut short
    // finished under the update lock, the end of another process's save waited for (a change
    // outside a save).
    enum class Repair { None, DeadSave, CutPack, SaveRuns };
    // One try of call(); an index found only behind its table is handed back in *behind.
    int callOnce(bool exclusive, const std::function<int()>& f, Index** behind, Repair* repair);
    // The repairs of Repair: kOk, then call() tries again.
    int undoDeadSave();
    int repairPack();
    int waitForSave();
    // Rebuilds an index that is only behind its table, under the exclusive lock, and tells
    // the engine's mend hook.
    int mend(Index& behind);
    Index& usable(Tag& t);
    void standOn(long rec, const std::string* key);
    // Stands on rec whose contents the buffer already holds (just written or appended).
    void standOnBuffer(long rec);
    // Stands on the entry at c of the selected tag and keeps c for the next skip; ahead: the
    // walk may read the following records of the leaf with it when they are consecutive.
    void standOnEntry(Index& ix, const Cursor& c, bool ahead);
    void noteOriginal();
    int writeRecord(long rec, bool stand);
    // Journals (when a save journal runs) the header, n bytes at at and what the indexes are
    // about to write, with one flush.
    void keepAhead(std::uint64_t at, std::uint64_t n);
    // After a change that failed: what the call changed in memory is forgotten.
    void dropChanges();
    void standAtEof();
    Tag* seekTag() const;
    void readAll(std::vector<char>& data);
    void rebuildIndexes();
    void finishIndexes();
    // Refuses (eIndex) an index that is damaged, of an earlier format or behind its table.
    void checkIndex(Index& ix);
    void finishPack();
    void copyBack(const std::vector<char>& kept);
    Engine* eng_;
    std::string path_;
    std::vector<Field> fields_;
    std::vector<std::unique_ptr<Index>> indexes_;
    Tag* sel_ = nullptr;
    int recLen_ = 0;
    long recNo_ = 0;
    bool eof_ = false, bof_ = false;
    std::vector<char> buf_;
    // The buffer holds what a refused read left in it (bytes that need not be the file's, as a
    // table cut under the program gives): write() refuses it until a record is read again.
    bool bufRefused_ = false;
    std::string posKey_;  // key of the current record in posTag_, as positioned
    Tag* posTag_ = nullptr;
    // The place of the current record in posTag_'s tree, valid while its index's generation
    // is curGen_ (so that a walk steps on from it instead of searching from the root).
    std::uint32_t curPage_ = 0;
    int curPos_ = 0;
    std::uint32_t curGen_ = 0;
    bool curValid_ = false;
    // The current record as read from the file at change counter origCounter_ (write() takes
    // the old keys from it instead of reading the record again).
    std::string orig_;
    long origRec_ = 0;
    std::uint32_t origCounter_ = 0;
    std::unique_ptr<Impl> impl_;
};

class Index {
  public:
    Index(Table& t, Key);
    ~Index();
    Index(const Index&) = delete;
    Index& operator=(const Index&) = delete;
    const std::string& path() const { return path_; }
    Table& table() const { return *table_; }
    const std::vector<std::unique_ptr<Tag>>& tags() const { return tags_; }
    Tag* tag(std::string_view name) const;
    // 0 when the index matches its table, eIndex when it does not, is damaged in its header
    // or is of an earlier format (read again from both files; the pages are checked as walks
    // read them).
    int check();

  private:
    friend class Table;
    struct Impl;
    Table* table_;
    std::string path_;
    std::vector<std::unique_ptr<Tag>> tags_;
    std::unique_ptr<Impl> impl_;
};

// Flushes to disk (fdatasync) every table and index file that an engine of this process changed
// since the last flush, once each; the update lock calls it when a save ends. 0, or eWrite when
// a flush failed.
int flushChanges();

// Day numbers as xBase counts them: Julian day numbers (1 January 1970 is 2440588).
// Dates as text are yyyymmdd. A blank or impossible date gives day 0.
long dayNumber(std::string_view yyyymmdd);
// yyyymmdd of a day number; 8 blanks for day numbers below 1.
std::string dateText(long day);
// 1 Sunday .. 7 Saturday; 0 for a blank or impossible date.
int weekday(std::string_view yyyymmdd);
// "Sunday" .. "Saturday"; "" for a blank or impossible date.
std::string dayName(std::string_view yyyymmdd);

}  // namespace xb
