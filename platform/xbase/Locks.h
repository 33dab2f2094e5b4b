// The lock bytes of a table file and the data lock taken on them, and the flushing of the files
// changed by calls: what the tables, the indexes and the journal share of locking (Table.cpp
// holds them).
#pragma once

#include <cstdint>
#include <set>

#include "platform/os/File.h"
#include "platform/xbase/Journal.h"

namespace xb {

// Lock bytes of a table, in its .dbf, far beyond any data (see README.md).
inline constexpr std::uint64_t kLockData = 0x4000000000000000ull;  // reads shared, writes excl.
inline constexpr std::uint64_t kLockPresence = kLockData + 1;      // held while open
inline constexpr std::uint64_t kLockIntent = kLockData + 2;  // a change waiting for the data lock
inline constexpr std::uint64_t kLockBatch = kLockData + 3;   // a save holds changes back

// Every shared data lock that read stretches (ReadStretch) keep between calls is let go: a
// lock kept by a call running in another thread at the end of that call. Called before any
// exclusive lock is taken and before any wait for a lock, so that a kept lock never blocks a
// change of this process and no wait can close a circle through one.
void releaseKeptReads();

// Whether this process holds the exclusive data lock of the table file (by any handle), and
// how many exclusive data locks this thread holds (a change call runs while it is above 0).
bool holdsChangeLock(const os::File::Id& table);
int changeCallDepth();

// The data lock of a table file, for its lifetime. Taking it lets the kept read locks of the
// process go before an exclusive lock and before any wait; an exclusive one that has to wait
// holds the intent byte meanwhile, so that read stretches give way to it.
class DataLock {
  public:
    DataLock() = default;
    DataLock(os::File& f, os::File::Lock kind);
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
