// The rollback journal of a save under the update lock: "Update.jnl" in the data folder, beside
// "Update.tst". While a SaveJournal runs, the old bytes of every page of a file of the data
// folder (tables, indexes, fixed-record files: every change made through os::File but appends
// and files opened to be written whole) are in the journal, flushed to disk, before that page is
// first overwritten or cut, and so is each file's size before its first change. commit()
// flushes the changed files and then removes the journal: that is the moment the save is done.
// A journal that is still there when the lock is next taken was left by a program that died in
// its save: playBack() writes its old bytes back, cuts the files to their old sizes, flushes
// them and removes it, so the folder is as it was before that save. README.md gives the format
// and the write order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace xb {

inline constexpr const char* kJournalName = "Update.jnl";

// What playBack() found and did.
struct PlayBack {
    bool found = false;   // a journal was there
    bool undone = false;  // it held old bytes of files, which are back in place
    int files = 0;        // the files put back
    int code = 0;         // 0, or eWrite: a file could not be put back (the journal stays)
    std::string text;     // why, with eWrite
};

// Plays back and removes the journal of dataDir (ending with its separator), if there is one.
// Call it holding the update lock. Each table is put back under its exclusive data lock, so a
// reader sees it before the save or as the save left it, never half put back; its change
// counter and its indexes' generations move on, so that no reader keeps what it read during
// the save. A journal whose header fails its checksum, and the entries from the first one that
// is cut short or fails its checksum, were never followed by a change of the files: they are
// ignored.
PlayBack playBack(const std::string& dataDir);

// The journal of one save of this process.
class SaveJournal {
  public:
    SaveJournal();
    ~SaveJournal();  // ends as commit() would, when neither ended it
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // Journals the changes of this process to the files of dataDir from now on. The journal
    // file is made at the first change.
    void begin(const std::string& dataDir);
    // Flushes every file the save changed (and xb::flushChanges()), then removes the journal.
    // 0, or eWrite when a flush failed (the journal is removed all the same: the save stands).
    int commit();
    // Puts back every file as it was at begin() and removes the journal.
    PlayBack rollback();
    bool active() const;
    // Journal flushes so far (a flush covers the old bytes of one change or of a batch).
    int flushes() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace xb
