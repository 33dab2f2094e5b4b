// Read stretches: a walk or a run that reads many records keeps each table's shared data lock
// from one read call to the next instead of taking and releasing it in every call (README.md:
// lock protocol, rule 5).
#pragma once

namespace xb {

// While one is open in a thread, each read call of that thread (seek, walk, go, record count)
// keeps its table's shared data lock for the read calls that follow, for at most 256 calls or
// 2 ms from its taking, and reads the table's and its indexes' headers only when it takes the
// lock again (while it is held nobody can change the table). A change by any engine of the
// process, any wait for a lock and the end of the thread's last open stretch let every kept
// lock go first; a change of another program waiting for the table is let in when the bound
// passes. Declare one around a walk or a run that reads many records, never around a wait for
// the user: another PC's save waits while the lock is kept. Stretches nest.
class ReadStretch {
  public:
    ReadStretch();
    ~ReadStretch();
    ReadStretch(const ReadStretch&) = delete;
    ReadStretch& operator=(const ReadStretch&) = delete;
};

}  // namespace xb
