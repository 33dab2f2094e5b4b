// The update lock: the file "Update.tst" in the data folder, held open for writing with an
// exclusive lock of the operating system while a program saves shared data, so that saves of
// several programs and PCs on one data folder never meet. Closing the file releases the lock, and
// a program that dies releases it with its files.
//
// LockUpdate waits (polling every 500 ms) only while another holder has the lock, and after a
// moment says so through the status hook ("Another user is saving..."). Any other failure (no
// data folder, no right to write, a lock the file system refuses) is not waited on: the message
// hook is told, the guard comes back empty and the save must not go on.
//
// The lock is not re-entrant: a program holding it must not take it again (the second guard
// would wait for the first).
//
// A save is whole or not at all: while the lock is held, the engine's save journal
// (platform/xbase/Journal.h, "Update.jnl" beside "Update.tst") keeps the old bytes of every
// table, index and fixed-record file of the data folder before their first change. Release()
// flushes the changed files and removes the journal: the save is done; a flush that fails puts
// the save back instead, and Release() says so (the save failed). Rollback(), and a guard
// that ends while an exception leaves the save, put every file back as it was when the lock
// was taken. A journal found when the lock is taken was left by a program that died in its
// save: it is played back first, and the audit file says so.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/os/Clock.h"
#include "platform/os/File.h"
#include "platform/xbase/Journal.h"

namespace shared {

inline constexpr const char* kUpdateLockName = xb::kLockName;
inline constexpr const char* kLockWaitText = "Another user is saving - please wait ...";
// Added to the text of a save that failed and could not be put back: its journal stays, and the
// next start-up of a program on the folder plays it back.
inline constexpr const char* kUndoAtStartUp =
    "  The save could not be put back: the next start-up of a program on this data folder puts it back.";
// The text of a failed save with kUndoAtStartUp added when its putting back failed too.
std::string WithUndoAtStartUp(std::string text);
// The text of a save that stands but whose end the disk did not confirm (the flush of the
// journal's cut failed): file names the journal, err the failure.
std::string UnconfirmedText(const std::string& file, int err);
inline constexpr int kLockPollMs = 500;
// Failed tries before the wait is shown: the notice appears after the first second of waiting.
inline constexpr int kLockNoticeAfter = 2;

// How a wait for the lock reaches the user. Empty hooks do nothing, except sleep, which then
// pauses the thread (os::sleepMs).
struct LockUpdateUi {
    // Status text while waiting; called with the empty text when the wait ends.
    std::function<void(const std::string& text)> status;
    // A failure other than another holder: the text to show; the save does not go on.
    std::function<void(const std::string& text)> message;
    // The pause between tries, in milliseconds.
    std::function<void(int ms)> sleep;
    // Called when the lock undid a save left by a program that died: writes the program's
    // audit line (AuditSaveUndone, with its user and its day). Empty: the line is written with
    // a blank user into the audit file of the clock's date.
    std::function<void()> undone;
};

// The "Save Undone" audit line with a blank user in the audit file of the clock's date.
void AuditSaveUndoneNow(const std::string& dataDir, const os::Clock& clock);

// Holds the update lock for its lifetime (an empty guard holds nothing).
class UpdateLock {
public:
    UpdateLock() = default;
    // Takes the lock on dataDir + "Update.tst" (dataDir ends with its separator), waiting while
    // another holder has it. Check Held(): false means the lock could not be taken (Error()).
    explicit UpdateLock(const std::string& dataDir, const LockUpdateUi& ui = {});
    // Ends as Release() does, or as Rollback() does while an exception leaves the save. A
    // commit that fails here, the save's end not asked for, is told through the ui's message
    // (as the lock's own failures are), so that a save put back is never taken as done.
    ~UpdateLock();
    UpdateLock(UpdateLock&&) noexcept = default;
    UpdateLock& operator=(UpdateLock&& o) noexcept {
        if (this != &o) {
            if (Release() != 0 && tell_ && !error_.empty()) tell_(error_);  // as the destructor
            file_ = std::move(o.file_);
            error_ = std::move(o.error_);
            journal_ = std::move(o.journal_);
            exceptions_ = o.exceptions_;
            refused_ = o.refused_;
            tell_ = std::move(o.tell_);
            dir_ = std::move(o.dir_);
            unconfirmed_ = std::move(o.unconfirmed_);
        }
        return *this;
    }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

    bool Held() const { return file_.held(); }
    explicit operator bool() const { return Held(); }
    // Flushes the tables, indexes and fixed-record files the save changed to disk, removes the
    // journal, then closes the lock file: another program waiting for it goes on. A refused
    // save calls this before it shows its refusal. 0, or xb::eWrite when a flush failed: the
    // save is put back (or, when that cannot write, left for the next start-up) and Error()
    // gives the text to show (CommitSave, shared/postings/SaveFailed.h, does this for a save).
    // A save that stands but whose last flush failed (the disk did not confirm its end) gives
    // 0 and is told through the ui's message (UnconfirmedText), or, without one, left in
    // Unconfirmed() for the caller to tell.
    int Release();
    // The text of a save released unconfirmed and not told yet (empty otherwise).
    const std::string& Unconfirmed() const { return unconfirmed_; }
    // Ends a save that failed part way: what the save wrote under the lock is put back as it
    // was when the lock was taken, then the lock is released. False when the putting back
    // could not write: the journal stays for the next start-up, and Error() says so.
    bool Rollback();
    // Why the lock was not taken (empty when held), or why the commit or the rollback failed.
    const std::string& Error() const { return error_; }
    // Whether the lock was not taken because the journal of a save left by a program that
    // stopped was refused (damaged, or not of these files): the folder must not be used until
    // it is seen to; Error() names the journal and what to do.
    bool JournalRefused() const { return refused_; }

private:
    xb::UpdateFile file_;
    std::string error_;
    std::unique_ptr<xb::SaveJournal> journal_;
    int exceptions_ = 0;  // exceptions in flight when the lock was taken
    bool refused_ = false;
    std::function<void(const std::string&)> tell_;  // the ui's message
    std::string dir_;  // the data folder, named by a failure that names no file
    std::string unconfirmed_;
};

// The procedure form: the guard of the lock, held unless a failure other than another holder
// stopped it.
UpdateLock LockUpdate(const std::string& dataDir, const LockUpdateUi& ui = {});

}  // namespace shared
