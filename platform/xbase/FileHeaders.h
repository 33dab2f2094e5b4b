// What the save journal knows of table and index files, and no more: which names are tables and
// indexes, and the few header fields a playback reads and moves on (a table's record count and
// change counter; an index's generation, the count and counter of its table it matched, its
// being-rebuilt state). FileHeaders.cpp gives them from the tables' and indexes' own layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace xb::headers {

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

}  // namespace xb::headers
