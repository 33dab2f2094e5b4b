// The lock code of the engine: the data lock of a table file (and the kept shared locks of
// read stretches, the intent and batch bytes it takes with it), and the list of files changed
// since the last flush. The tables, the indexes and the journal share it (Locks.h); it knows
// the journal only by the hooks of JournalHooks.h.
#include "platform/xbase/Locks.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <mutex>
#include <set>
#include <vector>

#include "platform/os/HeldChanges.h"
#include "platform/xbase/Engine.h"  // the status codes
#include "platform/xbase/Journal.h"
#include "platform/xbase/JournalHooks.h"
#include "platform/xbase/ReadStretch.h"

namespace xb {

namespace {

// The files changed since the last flush. The one list shared by every engine of the process:
// it holds no program state, only what waits to reach the disk.
std::mutex waitingMu;
std::set<os::File*>& waiting() {
    static std::set<os::File*> files;
    return files;
}

// The shared data locks that read stretches keep between calls, one list for the process (all
// engines): a change of any engine lets them go first, so that none blocks it.
std::mutex keptMu;
std::set<KeptLock*>& keptLocks() {
    static std::set<KeptLock*> locks;
    return locks;
}
std::uint64_t keptTakes = 0;     // under keptMu: takings of kept locks so far
thread_local int stretches = 0;  // read stretches open in this thread

// The bound of a kept lock: calls and time from its taking, so that a change of another
// program waits little longer than for one call.
constexpr std::uint32_t kKeepCalls = 256;
constexpr std::int64_t kKeepNanos = 2'000'000;

std::int64_t nanosNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Under keptMu.
void letGo(KeptLock& k) {
    k.f->unlock(kLockData, 1);
    k.held = k.busy = k.dropAfter = false;
    k.take = 0;
    keptLocks().erase(&k);
}

// The exclusive data locks of the process (by table file), and of this thread (how many).
std::mutex changeMu;
// A few at most (the change calls running, and a batch's write-out): a list, whose room is
// kept from call to call.
std::vector<os::File::Id>& changeLocks() {
    static std::vector<os::File::Id> ids;
    return ids;
}
thread_local int changeDepth = 0;

// The wait hook of the call running in this thread (WaitScope); null or empty: none.
thread_local const std::function<void(int)>* waitHook = nullptr;

}  // namespace

WaitScope::WaitScope(const std::function<void(int)>& hook) : prev_(waitHook) {
    waitHook = &hook;
}

WaitScope::~WaitScope() {
    waitHook = prev_;
}

void waitWhileHeld(os::File& f, std::uint64_t at, std::uint64_t len) {
    releaseKeptReads();
    const std::function<void(int)>* hook = waitHook;
    if (!hook || !*hook) {
        f.lock(at, len, os::File::Lock::Shared, true);
        f.unlock(at, len);
        return;
    }
    int looks = 0;
    while (!f.lock(at, len, os::File::Lock::Shared, false)) (*hook)(++looks);
    f.unlock(at, len);
    if (looks > 0) (*hook)(0);
}

void dropKept(KeptLock& k) {
    std::lock_guard<std::mutex> g(keptMu);
    if (k.held) letGo(k);
}

Keep keepRead(KeptLock& k) {
    if (stretches == 0) return Keep::None;
    const std::int64_t now = nanosNow();
    {
        std::lock_guard<std::mutex> g(keptMu);
        if (k.held) {
            if (!k.dropAfter && k.calls < kKeepCalls && now - k.since < kKeepNanos) {
                ++k.calls;
                k.busy = true;
                return Keep::Reused;
            }
            letGo(k);
        }
    }
    os::File& f = *k.f;
    // A change waiting for the table holds the intent byte: the stretch waits for it first.
    if (!f.lockFree(kLockIntent, 1, os::File::Lock::Shared)) {
        releaseKeptReads();
        f.lock(kLockIntent, 1, os::File::Lock::Shared, true);
        f.unlock(kLockIntent, 1);
    }
    if (!f.lock(kLockData, 1, os::File::Lock::Shared, false)) {
        releaseKeptReads();
        f.lock(kLockData, 1, os::File::Lock::Shared, true);
    }
    std::lock_guard<std::mutex> g(keptMu);
    k.held = k.busy = true;
    k.dropAfter = false;
    k.calls = 1;
    k.since = now;
    k.take = ++keptTakes;
    keptLocks().insert(&k);
    return Keep::Taken;
}

void endKept(KeptLock& k, bool whole) {
    std::lock_guard<std::mutex> g(keptMu);
    k.busy = k.inCall = false;
    if (k.held && (k.dropAfter || !whole)) letGo(k);
}

void releaseKeptReads() {
    std::lock_guard<std::mutex> g(keptMu);
    for (auto it = keptLocks().begin(); it != keptLocks().end();) {
        KeptLock& k = **it++;
        if (k.busy)
            k.dropAfter = true;
        else
            letGo(k);
    }
}

bool holdsChangeLock(const os::File::Id& table) {
    std::lock_guard<std::mutex> g(changeMu);
    return std::find(changeLocks().begin(), changeLocks().end(), table) != changeLocks().end();
}

int changeCallDepth() {
    return changeDepth;
}

DataLock::DataLock(os::File& f, os::File::Lock kind, bool noOtherSave) {
    const bool change = kind == os::File::Lock::Exclusive;
    // A batch of this process's save that passed its bound ends before the call, holding none.
    if (change && changeDepth == 0) journal::beforeChange();
    if (change) releaseKeptReads();
    for (;;) {
        if (!f.lock(kLockData, 1, kind, false)) {
            releaseKeptReads();
            if (change) {
                // Held while waiting: read stretches give way at their next taking of the lock.
                f.lock(kLockIntent, 1, os::File::Lock::Exclusive, true);
                try {
                    f.lock(kLockData, 1, kind, true);
                } catch (...) {
                    f.unlock(kLockIntent, 1);
                    throw;
                }
                f.unlock(kLockIntent, 1);
            } else {
                f.lock(kLockData, 1, kind, true);
            }
        }
        if (!change || noOtherSave || journal::holdsBatchOf(f.id())) break;
        if (f.lockFree(kLockBatch, 1, os::File::Lock::Shared)) break;
        // A save of another program holds changes of this table back, to be written over it:
        // wait, holding nothing, until it has written them, then take the lock again.
        f.unlock(kLockData, 1);
        waitWhileHeld(f, kLockBatch, 1);
    }
    f_ = &f;
    if (change) {
        change_ = true;
        id_ = f.id();
        ++changeDepth;
        std::lock_guard<std::mutex> g(changeMu);
        changeLocks().push_back(id_);
    }
}

void DataLock::release() {
    if (!f_) return;
    f_->unlock(kLockData, 1);
    f_ = nullptr;
    if (!change_) return;
    {
        std::lock_guard<std::mutex> g(changeMu);
        auto& ids = changeLocks();
        auto it = std::find(ids.rbegin(), ids.rend(), id_);
        if (it != ids.rend()) ids.erase(std::next(it).base());
    }
    if (--changeDepth == 0) journal::changeCallEnded();
}

ReadStretch::ReadStretch() {
    ++stretches;
}

ReadStretch::~ReadStretch() {
    if (--stretches == 0) releaseKeptReads();
}

void noteChanged(os::File& f) {
    std::lock_guard<std::mutex> g(waitingMu);
    waiting().insert(&f);
}

// A flush that failed as its file closed: the next flushChanges() reports it.
FlushFailure& lostFlush() {
    static FlushFailure lost;
    return lost;
}

void forgetFile(os::File& f) {
    std::lock_guard<std::mutex> g(waitingMu);
    // A file with held changes is flushed by its save's commit, after they are written.
    if (waiting().erase(&f) && f.isOpen() && !os::held::any(f)) try {
            f.sync();
        } catch (const os::Error& e) {
            if (lostFlush().err == 0) lostFlush() = FlushFailure{e.path(), e.err()};
        }
}

std::set<os::File::Id> waitingFiles() {
    std::lock_guard<std::mutex> g(waitingMu);
    std::set<os::File::Id> out;
    for (os::File* f : waiting()) try {
            if (f->isOpen()) out.insert(f->id());
        } catch (const os::Error&) {
        }
    return out;
}

int flushChanges() {
    return flushChanges(nullptr);
}

int flushChanges(FlushFailure* failure) {
    std::lock_guard<std::mutex> g(waitingMu);
    int rc = 0;
    if (lostFlush().err != 0) {
        if (failure) *failure = lostFlush();
        lostFlush() = {};
        rc = eWrite;
    }
    for (os::File* f : waiting()) try {
            if (f->isOpen()) f->sync();
        } catch (const os::Error& e) {
            if (rc == 0 && failure) *failure = FlushFailure{e.path(), e.err()};
            rc = eWrite;
        }
    waiting().clear();
    return rc;
}

}  // namespace xb
