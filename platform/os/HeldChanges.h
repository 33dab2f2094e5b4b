// Held changes: writes to a file kept back in memory instead of made at once (a save's journal
// gathers its changes in batches this way: platform/xbase/README.md, "Batches"). They belong to
// the file itself (its device and inode), so every os::File handle of it in the process reads
// them through readAt and size; they reach the file only through writeOut, in the order they
// were made. While nothing is held each of these costs one atomic read.
#pragma once

#include <cstddef>

#include "platform/os/File.h"

namespace os::held {

// Called by the File::Watcher from its beforeWrite: the write it is told of is held back.
void holdThisWrite();
// Whether the file (through any handle of the process) has held changes.
bool any(const File& f);
// Writes the file's held changes through f, each as it was made (each told to the change
// hook), and forgets them.
void writeOut(File& f);
// Forgets the file's held changes unwritten.
void drop(File& f);
// The bytes held for every file of the process.
std::size_t bytes();
// Told before a sync (File::sync) of a file that has held changes, so that they are written
// first. One for the process; nullptr (the default): none.
using SyncWatch = void (*)(File& f);
void setSyncWatch(SyncWatch w);

}  // namespace os::held
