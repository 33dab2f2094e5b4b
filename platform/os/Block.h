// A block of memory about to be filled, its pages made present when it is taken (one call for
// the whole block instead of a page fault for every page as it is first written: dear on a
// virtual machine). Used for the buffers of a save that fill megabytes at a time.
#pragma once

#include <cstddef>

namespace os {

class Block {
  public:
    Block() = default;
    explicit Block(std::size_t n);
    ~Block();
    Block(Block&& o) noexcept : p_(o.p_), n_(o.n_), mapped_(o.mapped_) { o.p_ = nullptr, o.n_ = 0; }
    Block& operator=(Block&& o) noexcept;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    unsigned char* data() const { return p_; }
    std::size_t size() const { return n_; }

  private:
    void free();
    unsigned char* p_ = nullptr;
    std::size_t n_ = 0;
    bool mapped_ = false;
};

}  // namespace os
