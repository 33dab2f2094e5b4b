/*
 * Takes memory from the heap or, on Linux from 64 KiB up, as an anonymous mapping with its pages
 * populated at once. The mapped_ flag records which, so that free() gives the block back the same
 * way. A size of 0 takes nothing and leaves the pointer null.
 */
#include "platform/os/Block.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace os {

namespace {
constexpr std::size_t kMapFrom = 64 * 1024;
}  // namespace

Block::Block(std::size_t n) : n_(n) {
    if (n == 0) return;
#if defined(__linux__)
    // Small blocks come from the heap, whose pages are mostly present already.
    if (n < kMapFrom) {
        p_ = new unsigned char[n];
        return;
    }
    void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE,
                     -1, 0);
    // A refused mapping is no error: control falls through to the heap, with mapped_ still false.
    if (p != MAP_FAILED) {
        p_ = static_cast<unsigned char*>(p);
        mapped_ = true;
        return;
    }
#endif
    p_ = new unsigned char[n];
}

Block::~Block() {
    free();
}

Block& Block::operator=(Block&& o) noexcept {
    if (this != &o) {
        free();
        p_ = o.p_, n_ = o.n_, mapped_ = o.mapped_;
        o.p_ = nullptr, o.n_ = 0;
    }
    return *this;
}

void Block::free() {
    if (!p_) return;
#if defined(__linux__)
    if (mapped_) {
        ::munmap(p_, n_);
        p_ = nullptr;
        return;
    }
#endif
    delete[] p_;
    p_ = nullptr;
}

}  // namespace os
