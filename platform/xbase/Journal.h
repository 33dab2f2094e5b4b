// The rollback journal of a save under the update lock: "Update.jnl" in the data folder, beside
// "Update.tst". While a SaveJournal runs, the old bytes of every page of a file of the data
// folder (tables, indexes, fixed-record files: every change made through os::File but appends
// and files opened to be written whole) are in the journal, flushed to disk, before that page is
// first overwritten or cut, and so is each file's size before its first change. commit()
// flushes the changed files and then cuts the journal to one byte, the idle journal, and
// flushes the cut: that is the moment the save is done. The idle file keeps the journal's name on disk, so the next
// save needs no flush of the folder. A journal of more than that byte when the lock is next
// taken was left by a program that died in its save: playBack() writes its old bytes back, cuts the files to their old sizes, flushes
// them and removes it, so the folder is as it was before that save. README.md gives the format
// and the write order.
//
// A journal is hot when its owner no longer holds the update lock (the OS lock on "Update.tst";
// a held lock means a live owner): it is played back before any process reads a table of that
// folder. The engine checks on opening a table (playBackHot), in a call that finds its table
// changed since the call before, and in every change call outside a save; before it mends an
// index or finishes a pack cut short, it takes the update lock and plays any journal back
// first. A process whose save runs holds the lock file's owner mark as well, so that a reader
// tells a live save (read on) from a playback (wait for it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/os/File.h"

namespace xb {

inline constexpr const char* kJournalName = "Update.jnl";
inline constexpr const char* kLockName = "Update.tst";
// The folder's own id (random bytes, made by the first save that journals in it): a journal
// names the folder it was made in by it.
inline constexpr const char* kFolderIdName = "Update.id";
// The size of the journal between saves.
inline constexpr std::uint64_t kIdleJournalSize = 1;

// Whether a journal waits in dir (ending with its separator): "Update.jnl" of more than the
// idle journal's byte. One look-up by that name.
bool journalIn(const std::string& dir);
// The same by the journal's path (dir + kJournalName), for a caller that looks often.
bool journalAt(const std::string& journalPath);

// The update lock of a data folder: "Update.tst" in it, held open for writing with an exclusive
// lock of the operating system (closing it releases the lock, and so does a process that dies).
// The process knows which folders' locks it holds (heldHere).
class UpdateFile {
  public:
    enum class Try { Taken, Busy, Failed };
    UpdateFile() = default;
    ~UpdateFile() { release(); }
    UpdateFile(UpdateFile&& o) noexcept;
    UpdateFile& operator=(UpdateFile&& o) noexcept;
    UpdateFile(const UpdateFile&) = delete;
    UpdateFile& operator=(const UpdateFile&) = delete;

    // One try without waiting: Busy while another holder has the lock, Failed (the errno in
    // *err) when the file cannot be opened or locked.
    Try tryTake(const std::string& dataDir, int* err = nullptr);
    // Waits while another holder has the lock; false (the errno in *err) on any other failure.
    bool take(const std::string& dataDir, int* err = nullptr);
    void release();
    bool held() const { return f_.isOpen(); }

    // Fault injection for crash tests: a function called with the lock file's path each time
    // the lock is taken (the lock file itself is never written). nullptr (the default): none.
    using TakenHook = void (*)(const std::string& path);
    static void setTakenHook(TakenHook hook);

  private:
    Try attempt(const std::string& dataDir, bool wait, int* err);
    os::File f_;
    os::File::Id dir_;
};

// Whether this process holds the update lock of dataDir.
bool heldHere(const std::string& dataDir);
// The same for the folder by its identity (device and inode), which asks nothing of the system.
bool heldHere(const os::File::Id& dataDir);

// A flush that failed: the file and the errno.
struct FlushFailure {
    std::string path;
    int err = 0;
};

// What playBack() found and did.
struct PlayBack {
    bool found = false;   // a journal was there
    bool undone = false;  // it held old bytes of files, which are back in place
    int files = 0;        // the files put back
    int code = 0;         // 0; eWrite: a file could not be put back; eData: refused
    // Damaged, not of these files, or a file of it that cannot be written: nothing written,
    // the journal stays.
    bool refused = false;
    std::string text;     // why (with refused, the text to show: it names the journal)
};

// Plays back and removes the journal of dataDir (ending with its separator), if there is one.
// Call it holding the update lock. Each table is put back under its exclusive data lock, so a
// reader sees it before the save or as the save left it, never half put back; its change
// counter and its indexes' generations move on, so that no reader keeps what it read during
// the save. A journal that cannot be proved whole (a batch its header vouches for missing or
// failing its checksums, a header failing its own) is refused, and so is one made in another
// folder or whose files are not the ones its save changed (README.md: playing back); a batch
// after the vouched ones whose mark does not pass was never followed by a change of the files:
// it is ignored, and a journal whose header never reached the disk is removed. Every file is
// opened for writing before any is written: one that cannot be refuses the playback whole. A
// table is taken only at a change counter its save can have left, and every file it changes
// (put back, cut back or removed) only with each page as its save found it or in a state its
// save can have left it in, past the old size too: the pages, not the files' numbers, prove
// them. A file the save made is removed (it needs only its folder to be writable, and, where
// the folder restricts deletion, to be removable by this user: else the playback is refused).
PlayBack playBack(const std::string& dataDir);

// What a reader finds of a journal in dataDir: nothing to mind (no journal, a save of this
// process, or the live save of the process holding the update lock, whose batches are read
// whole), a journal whose owner died (no process holds the update lock), or one that the
// holder of the lock plays back (it holds the lock but runs no save). One look-up of the
// journal's size; the lock file is looked at only when a journal is there, through a handle
// for reading.
enum class Hot { None, Dead, Playing };
Hot hotJournal(const std::string& dataDir);
// Waits (holding no lock) while another process plays a journal of dataDir back.
void waitForPlayBack(const std::string& dataDir);

// Plays back a hot journal of dataDir, taking the update lock for it; waits while another
// process plays it back. Nothing is done when there is no journal, or when it is the journal of
// this process's save or of another's live save. The lock that cannot be taken (code eWrite):
// the journal stays, and the reader must not read on.
PlayBack playBackHot(const std::string& dataDir);

// The journal of one save of this process.
class SaveJournal {
  public:
    SaveJournal();
    ~SaveJournal();  // ends as commit() would, when neither ended it
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // Journals the changes of this process to the files of dataDir from now on. The journal is
    // marked at once (grown one byte past the idle journal, or made of two zero bytes): a
    // change call of another process sees a save run by its size (README.md, lock protocol
    // rule 7); the entries follow at the first change, and a save that journals nothing takes
    // the mark away at its end. Throws os::Error when the journal cannot be written.
    void begin(const std::string& dataDir);
    // Flushes every file the save changed (and xb::flushChanges()), then removes the journal:
    // code 0. When a flush fails the save does not stand: code is eWrite, failure names the
    // file, and the journal is played back (back); a playback that cannot write leaves the
    // journal for the next taking of the lock (back.code eWrite). When only the last flush
    // fails, the journal's cut, the save stands (code 0) unconfirmed: the files are on disk,
    // but the disk did not confirm the end of the save (failure names the journal).
    struct Commit {
        int code = 0;
        bool unconfirmed = false;
        FlushFailure failure;
        PlayBack back;
    };
    Commit commit();
    // Puts back every file as it was at begin() and removes the journal.
    PlayBack rollback();
    bool active() const;
    // Journal flushes so far: two for the old bytes of one change or of a batch (the entries,
    // then the header that vouches for them), one for the cut that ends the save.
    int flushes() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace xb
