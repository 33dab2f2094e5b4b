// Held changes: writes to a file kept back in memory instead of made at once (a save's journal
// gathers its changes in batches this way: platform/xbase/README.md, "Batches"). They belong to
// the file itself (its device and inode), so every os::File handle of it in the process reads
// them through readAt and size; they reach the file only through writeOut, in the order they
// were made. While nothing is held each of these costs one atomic read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/os/File.h"

namespace os::held {

// Called by the File::Watcher from its beforeWrite: the write it is told of is held back.
void holdThisWrite();
// Whether the file (through any handle of the process) has held changes.
bool any(const File& f);
// Writes the held changes of the files given (a handle of each), every write in the order it
// was made over all of them (each told to the change hook), and forgets them. A refused write
// stops it and is thrown: the changes of every file given stay held, whole.
void writeOut(const std::vector<File*>& files);
// Forgets the file's held changes unwritten.
void drop(File& f);
// Reads n bytes at off through map, a mapping of the file of mapLen bytes, with the held
// changes laid over them (no system call). False when they are not all in the mapping and on
// disk: read them through File::readAt. The caller knows the file holds them (its size).
bool readMapped(const File& f, const unsigned char* map, std::size_t mapLen, std::uint64_t off,
                void* buf, std::size_t n);
// Every state the write-out can leave a page of the file in: for each page (4096 bytes at
// 4096 x page) below limit that its held writes change, the page after each of those writes in
// the order made, from the bytes on disk below them (zeros past the file's end there):
// fn(page, bytes, n), n = min(4096, limit - 4096 x page). Nothing when the file holds none.
using PageState = std::function<void(std::uint64_t page, const unsigned char* b, std::size_t n)>;
void pageStates(const File& f, std::uint64_t limit, const PageState& fn);
// How many times held changes were forgotten in the process: what was read of them is gone, so
// a reader's cache noted at another count is read again.
std::uint64_t drops();
// The bytes held for every file of the process.
std::size_t bytes();
// Told before a sync (File::sync) of a file that has held changes, so that they are written
// first. One for the process; nullptr (the default): none.
using SyncWatch = void (*)(File& f);
void setSyncWatch(SyncWatch w);

}  // namespace os::held
