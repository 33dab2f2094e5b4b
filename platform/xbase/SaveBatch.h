// The batches of a save's journal (README.md: the journal of a save, "Batches"): the first
// change of a page in a batch puts its old bytes in the journal's pending entries and holds the
// new bytes in memory (os::File's held changes, read by every handle of the process); the batch
// ends at the commit, when the held bytes pass the bound, and before a cut, a sync or an index
// rewritten whole: the journal is written and flushed once, then the held changes are written.
#pragma once

#include <cstddef>

namespace xb {

// Writes the held changes of every running save of this process to their files, the journal
// flushed first (the end of a batch). For code that reads files of the data folder other than
// through os::File while a save of the process may be running.
void writeHeldChanges();

// The held bytes past which a batch ends at the start of the next change call (32 MB); for
// tests.
void setBatchBound(std::size_t bytes);

}  // namespace xb
