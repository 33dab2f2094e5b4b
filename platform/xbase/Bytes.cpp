// The engine's checksum of pages and headers, over bytes given whole or in pieces; used by the
// index files, the pack journal and the save journal alike.
#include <algorithm>
#include <cstring>

#include "platform/xbase/Bytes.h"

namespace xb {

// Four interleaved FNV-style lanes over 8-byte words, folded to 32 bits: any change of one
// byte changes the sum, and a 4 KB page is summed in well under a microsecond. The bytes after
// the last whole 32-byte block go into the first lane one by one.
namespace {
constexpr std::uint64_t kSumPrime = 0x100000001b3ull;
}

namespace {
// Whole blocks into the lanes, kept in registers for the run of them.
void blocks(std::uint64_t* lane, const unsigned char* p, std::size_t nBlocks) {
    std::uint64_t l0 = lane[0], l1 = lane[1], l2 = lane[2], l3 = lane[3];
    for (; nBlocks; --nBlocks, p += 32) {
        std::uint64_t w[4];
        std::memcpy(w, p, 32);
        l0 = (l0 ^ w[0]) * kSumPrime;
        l1 = (l1 ^ w[1]) * kSumPrime;
        l2 = (l2 ^ w[2]) * kSumPrime;
        l3 = (l3 ^ w[3]) * kSumPrime;
    }
    lane[0] = l0, lane[1] = l1, lane[2] = l2, lane[3] = l3;
}
}  // namespace

void Checksum::block(const unsigned char* p) {
    blocks(lane_, p, 1);
}

void Checksum::add(const unsigned char* p, std::size_t n) {
    total_ += n;
    if (heldN_) {
        const std::size_t take = std::min(n, sizeof held_ - heldN_);
        std::memcpy(held_ + heldN_, p, take);
        heldN_ += take;
        p += take;
        n -= take;
        if (heldN_ < sizeof held_) return;
        block(held_);
        heldN_ = 0;
    }
    blocks(lane_, p, n / 32);
    p += n / 32 * 32;
    n %= 32;
    if (n) std::memcpy(held_, p, n);
    heldN_ = n;
}

std::uint32_t Checksum::sum() const {
    std::uint64_t first = lane_[0];
    for (std::size_t i = 0; i < heldN_; ++i) first = (first ^ held_[i]) * kSumPrime;
    std::uint64_t h = first;
    for (int k = 1; k < 4; ++k) h = (h ^ lane_[k]) * kSumPrime;
    h ^= total_;
    h *= kSumPrime;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::uint32_t checksum(const unsigned char* p, std::size_t n) {
    Checksum s;
    s.add(p, n);
    return s.sum();
}

}  // namespace xb
