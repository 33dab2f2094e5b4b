// The lock bytes of a table file and the data lock taken on them, the shared locks that read
// stretches keep, and the flushing of the files changed by calls: what the tables, the indexes
// and the journal share of locking (Locks.cpp holds them; README.md: lock protocol).
#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "platform/os/File.h"

namespace xb {

struct FlushFailure;  // Journal.h

// Lock bytes of a table, in its .dbf, far beyond any data (see README.md).
inline constexpr std::uint64_t kLockData = 0x4000000000000000ull;  // reads shared, writes excl.
inline constexpr std::uint64_t kLockPresence = kLockData + 1;      // held while open
inline constexpr std::uint64_t kLockIntent = kLockData + 2;  // a change waiting for the data lock
inline constexpr std::uint64_t kLockBatch = kLockData + 3;   // a save holds changes back
inline constexpr std::uint64_t kLockProof = kLockData + 4;   // an index proven against the table
// The update lock of a data folder: the range [0, kUpdateLockLen) of its "Update.tst" (Journal.h,
// UpdateFile); the byte after it is a save's owner mark.
inline constexpr std::uint64_t kUpdateLockLen = std::uint64_t(1) << 62;

// The shared data lock of a table file kept from one read call to the next inside a read
// stretch (ReadStretch.h; the fields under the mutex of the kept locks, Locks.cpp): held since
// `since` for `calls` calls; busy while a call uses it, dropAfter when it is to be let go at
// that call's end. take numbers its taking (one count for the process): an index whose header
// was read under the same taking is not read again, as nobody can have changed it.
struct KeptLock {
    os::File* f;
    bool held = false, busy = false, dropAfter = false;
    std::uint32_t calls = 0;
    std::int64_t since = 0;
    std::uint64_t take = 0;
    bool inCall = false;  // the running call uses it
};

// The shared lock of a read call: outside a stretch None (the call takes its own); the lock
// kept from an earlier call while within its bound (Reused: the headers as read still hold);
// else taken anew and kept (Taken). A change of another program waiting for the table (its
// intent byte held) is let in first.
enum class Keep { None, Reused, Taken };
Keep keepRead(KeptLock& k);
// The end of a call under a kept lock: let go when a change asked for it meanwhile, or when
// the call failed (what it read of the headers need not hold).
void endKept(KeptLock& k, bool whole);
// Lets the kept lock go now, when it is held.
void dropKept(KeptLock& k);

// Every shared data lock that read stretches (ReadStretch) keep between calls is let go: a
// lock kept by a call running in another thread at the end of that call. Called before any
// exclusive lock is taken and before any wait for a lock, so that a kept lock never blocks a
// change of this process and no wait can close a circle through one.
void releaseKeptReads();

// Whether this process holds the exclusive data lock of the table file (by any handle), and
// how many exclusive data locks this thread holds (a change call runs while it is above 0).
bool holdsChangeLock(const os::File::Id& table);
int changeCallDepth();

// The wait hook (Engine::WaitHook) of the engine whose call runs in this thread, for the
// scope's lifetime: the waits of the call for another program's save use it.
class WaitScope {
  public:
    explicit WaitScope(const std::function<void(int)>& hook);
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

  private:
    const std::function<void(int)>* prev_;
};

// Waits, holding nothing (the kept read locks let go first), until no other holds the bytes
// [at, at + len) of f exclusively, taking them shared for a moment as the wait ends. With the
// wait hook of the running call, by a look every pause the hook makes, each told to it;
// without one, in a blocking lock.
void waitWhileHeld(os::File& f, std::uint64_t at, std::uint64_t len);

// The data lock of a table file, for its lifetime. Taking it lets the kept read locks of the
// process go before an exclusive lock and before any wait; an exclusive one that has to wait
// holds the intent byte meanwhile, so that read stretches give way to it.
// An exclusive one looks at the batch byte once it has the lock (lock protocol rule 6.2), unless
// the caller knows that no save of another program can run on the folder (noOtherSave: a save of
// this process holds its update lock, or the caller looks at that lock under this one).
class DataLock {
  public:
    DataLock() = default;
    DataLock(os::File& f, os::File::Lock kind, bool noOtherSave = false);
    ~DataLock() { release(); }
    DataLock(DataLock&& o) noexcept : f_(o.f_), change_(o.change_), id_(o.id_) { o.f_ = nullptr; }
    DataLock& operator=(DataLock&& o) noexcept {
        if (this != &o) {
            release();
            f_ = o.f_;
            change_ = o.change_;
            id_ = o.id_;
            o.f_ = nullptr;
        }
        return *this;
    }
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;
    void release();

  private:
    os::File* f_ = nullptr;
    bool change_ = false;
    os::File::Id id_;
};

// Files changed since the last flushChanges(): each change call names the files it writes, and
// a file that closes while waiting is flushed then.
void noteChanged(os::File& f);
void forgetFile(os::File& f);
// flushChanges(), with the first failure in *failure when one failed.
int flushChanges(FlushFailure* failure);
// The files flushChanges() would flush now.
std::set<os::File::Id> waitingFiles();

}  // namespace xb
