// The table and index header fields the save journal reads and moves on (JournalHooks.h), from
// the layouts of Table.cpp and Index.cpp (README.md has the tables): a table's record count at
// 4 and change counter at 16; an index's generation at 12, its table's count and counter at 16
// and 20, its state at 28, the header's checksum at 36 and its kept proof from 44.
#include "platform/xbase/JournalHooks.h"

#include <cctype>
#include <cstring>

#include "platform/xbase/Internal.h"

namespace xb::headers {

static_assert(kHeadBytes == kTagDir, "an index header is the bytes before its tag directory");

namespace {
bool endsWith(const std::string& s, const char* ext) {
    const std::size_t e = std::strlen(ext);
    if (s.size() < e) return false;
    for (std::size_t i = 0; i < e; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - e + i])) != ext[i]) return false;
    return true;
}
}  // namespace

bool isTable(const std::string& name) { return endsWith(name, ".dbf"); }
bool isIndex(const std::string& name) { return endsWith(name, ".vdx"); }
std::string indexName(const std::string& tableName) {
    return tableName.substr(0, tableName.size() - 4) + ".vdx";
}
std::string tableName(const std::string& indexName) {
    return indexName.substr(0, indexName.size() - 4) + ".dbf";
}

std::uint32_t tableCount(const unsigned char* h) { return get32(h + 4); }
std::uint32_t tableCounter(const unsigned char* h) { return get32(h + 16); }
void setTableCounter(unsigned char* h, std::uint32_t counter) { put32(h + 16, counter); }

bool indexFile(const unsigned char* h, std::size_t n) {
    return n >= kIndexGenHead && std::memcmp(h, "VDX", 3) == 0;
}
std::uint32_t indexGeneration(const unsigned char* h) { return get32(h + 12); }

bool indexHeader(const unsigned char* h, std::size_t n) {
    if (n < kTagDir || std::memcmp(h, "VDX2", 4) != 0) return false;
    unsigned char c[kTagDir];
    std::memcpy(c, h, kTagDir);
    put32(c + 36, 0);
    return checksum(c, kTagDir) == get32(h + 36);
}

void moveIndexHeader(unsigned char* h, std::uint32_t generation, const TableMove* tab) {
    put32(h + 12, generation);
    if (tab && get32(h + 16) == tab->oldCount &&
        (get32(h + 20) == tab->oldCounter || get32(h + 20) == tab->newCounter - 1))
        put32(h + 20, tab->newCounter);
    put32(h + 36, 0);
    put32(h + 36, checksum(h, kTagDir));
}

void maskMoved(const std::string& name, unsigned char* h, std::size_t n) {
    auto zero = [&](std::size_t at) {
        if (at + 4 <= n) put32(h + at, 0);
    };
    if (isTable(name)) zero(16);
    // An index's kept proof (times only, written by a proof outside any save) too.
    if (isIndex(name)) {
        zero(12), zero(20), zero(28), zero(36);
        for (std::size_t at = kProofAt; at < kTagDir; at += 4) zero(at);
    }
}

void markRebuilding(unsigned char* h, std::uint32_t generation) {
    put32(h + 12, generation);
    put32(h + 28, 1);
    put32(h + 36, 0);
    put32(h + 36, checksum(h, kTagDir));
}

}  // namespace xb::headers
