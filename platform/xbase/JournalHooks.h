// What the engine's files and the save journal need of each other, and no more. The tables, the
// indexes and the locks call the journal's hooks (journal::, Journal.cpp holds them): the ranges
// to journal before a write, the rewrite of an index, the generations, the ends of change calls
// and batches. The journal knows table and index files only by the few header fields a playback
// reads and moves on (headers::, FileHeaders.cpp gives them from the tables' and indexes' own
// layout). Neither side includes the other's inside (Internal.h, Journal.cpp's own types).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/File.h"

namespace xb {

// The running save journals (Journal.cpp): the old bytes of these ranges are journaled and
// flushed together before a call writes them, so that a call's changes cost one flush.
namespace journal {
struct Range {
    os::File* file;
    std::uint64_t off, n;
};
void keepAhead(const std::vector<Range>& ranges);
// Called before a run rewrites an index file whole (a rebuild): the journals keep its header
// page and note that its other pages are not journaled from now on (it is derived from its
// table: a playback marks it as being rebuilt instead), flushed before the rebuild touches the
// file. False when no journal of the process watches the file.
bool rewriteWhole(os::File& index);
// Called before an index header is written with this generation: the journals note it, so that
// a playback knows whether another process changed the index after the save.
void noteGeneration(os::File& index, std::uint32_t generation);
// Called before a change call takes its exclusive data lock, holding none: a batch whose held
// bytes passed the bound ends here.
void beforeChange();
// Called when a thread lets its last exclusive data lock go: the change call has ended.
void changeCallEnded();
// Whether a save of this process holds the batch byte of the table file.
bool holdsBatchOf(const os::File::Id& table);
// Ends the batch of every running save of the process.
void endBatches();
// Whether a save journal of this process runs (on any folder).
bool savesRunning();
}  // namespace journal

// What the save journal knows of table and index files: which names are tables and indexes,
// and the few header fields a playback reads and moves on (a table's record count and change
// counter; an index's generation, the count and counter of its table it matched, its
// being-rebuilt state).
namespace headers {

// The bytes at the start of a file that hold every field below, of either kind.
inline constexpr std::size_t kHeadBytes = 64;
// The bytes at the start of a table that hold its record count and change counter.
inline constexpr std::size_t kTableHead = 20;
// The bytes at the start of an index that hold its generation.
inline constexpr std::size_t kIndexGenHead = 16;

// By the name's ending, in any letter case.
bool isTable(const std::string& name);
bool isIndex(const std::string& name);
// The index file name beside a table's, and the table file name of an index's.
std::string indexName(const std::string& tableName);
std::string tableName(const std::string& indexName);

// A table header (kTableHead bytes at h).
std::uint32_t tableCount(const unsigned char* h);
std::uint32_t tableCounter(const unsigned char* h);
void setTableCounter(unsigned char* h, std::uint32_t counter);

// Whether the n bytes at h begin an index file of this engine (of any format), so that its
// generation can be read.
bool indexFile(const unsigned char* h, std::size_t n);
// An index's generation (kIndexGenHead bytes at h).
std::uint32_t indexGeneration(const unsigned char* h);
// Whether the n bytes at h hold an index header of the current format that passes its check.
bool indexHeader(const unsigned char* h, std::size_t n);

// A table's header before a save and the counter a playback gives it.
struct TableMove {
    std::uint32_t oldCount, oldCounter, newCounter;
};
// Moves an index header (kHeadBytes at h) on: the new generation, and the table's new counter
// where the index matched its table before the save (so it matches again); tab null: the
// table's old header is not known.
void moveIndexHeader(unsigned char* h, std::uint32_t generation, const TableMove* tab);
// Zeroes, in the first n bytes of a table's or an index's first page (by the file's name), the
// header fields a playback moves on: a table's change counter; an index's generation, its
// table's counter, its state and its checksum. Other files' bytes are left.
void maskMoved(const std::string& name, unsigned char* h, std::size_t n);
// Marks an index header (kHeadBytes at h) as being rebuilt, with the new generation: its next
// use rebuilds it from its table.
void markRebuilding(unsigned char* h, std::uint32_t generation);

}  // namespace headers

}  // namespace xb
