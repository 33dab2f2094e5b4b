// Little-endian fields and the engine's checksum: the byte helpers the tables, the indexes and
// the journal share (Bytes.cpp holds the checksum).
#pragma once

#include <cstddef>
#include <cstdint>

namespace xb {

inline std::uint32_t get32(const void* p) {
    const auto* b = static_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
}
inline std::uint16_t get16(const void* p) {
    const auto* b = static_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}
inline void put32(void* p, std::uint32_t v) {
    auto* b = static_cast<unsigned char*>(p);
    b[0] = v & 0xff, b[1] = (v >> 8) & 0xff, b[2] = (v >> 16) & 0xff, b[3] = (v >> 24) & 0xff;
}
inline std::uint64_t get64(const void* p) {
    const auto* b = static_cast<const unsigned char*>(p);
    return get32(b) | (std::uint64_t(get32(b + 4)) << 32);
}
inline void put64(void* p, std::uint64_t v) {
    auto* b = static_cast<unsigned char*>(p);
    put32(b, static_cast<std::uint32_t>(v)), put32(b + 4, static_cast<std::uint32_t>(v >> 32));
}
inline void put16(void* p, std::uint16_t v) {
    auto* b = static_cast<unsigned char*>(p);
    b[0] = v & 0xff, b[1] = (v >> 8) & 0xff;
}

// A checksum of n bytes (page and header checks of the index, the pack journal).
std::uint32_t checksum(const unsigned char* p, std::size_t n);

// The same checksum over bytes given in pieces: add() them in order, then sum() is checksum()
// of all of them one after the other, without copying them together first.
class Checksum {
  public:
    void add(const unsigned char* p, std::size_t n);
    std::uint32_t sum() const;

  private:
    void block(const unsigned char* p);
    std::uint64_t lane_[4] = {0xcbf29ce484222325ull, 0x84222325cbf29ce4ull, 0x9ce484222325cbf2ull,
                              0x2325cbf29ce48422ull};
    unsigned char held_[32] = {};  // the bytes of a block not yet whole
    std::size_t heldN_ = 0, total_ = 0;
};

}  // namespace xb
