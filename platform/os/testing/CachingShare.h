// A network share whose client keeps a cache, for tests: several PCs in one process, each with
// a client of its own over the files of one folder. A PC's client serves every read from the
// pages it read (or wrote) before, whatever the other PCs wrote since, until dropCached drops
// them; it reads nothing past the size it last saw (its own writes and File::size() tell it a
// new one), and a page it read at the end of the file holds zeros past that end, as a real
// client's page does. The folder's files are taken as not on a local disk, so the engine reads
// them by reads, never through mappings. Header only, for the tests of every module.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/os/File.h"

namespace os::testing {

class CachingShare : public os::File::ClientCache {
  public:
    static constexpr std::uint64_t kPage = 4096;

    // Models the files whose paths begin with folder, from now until the end of its life.
    explicit CachingShare(std::string folder) : folder_(std::move(folder)) {
        os::File::setClientCache(this);
    }
    ~CachingShare() override { os::File::setClientCache(nullptr); }
    CachingShare(const CachingShare&) = delete;
    CachingShare& operator=(const CachingShare&) = delete;

    // The PC whose client the next file calls of the process go through (0 at first).
    void pc(int n) {
        std::lock_guard<std::mutex> g(mu_);
        pc_ = n;
    }
    // Reads served from a page a PC's client held that the file no longer holds as it was.
    int staleReads() const {
        std::lock_guard<std::mutex> g(mu_);
        return stale_;
    }

    bool covers(const os::File& f) override {
        return f.path().compare(0, folder_.size(), folder_) == 0;
    }

    std::size_t read(const os::File& f, std::uint64_t off, void* buf, std::size_t n) override {
        std::lock_guard<std::mutex> g(mu_);
        Client& c = client(f);
        const std::uint64_t end = std::min<std::uint64_t>(off + n, c.size);
        auto* out = static_cast<unsigned char*>(buf);
        for (std::uint64_t at = off; at < end;) {
            const std::uint64_t no = at / kPage, from = at - no * kPage;
            const std::size_t k =
                static_cast<std::size_t>(std::min<std::uint64_t>(kPage - from, end - at));
            auto it = c.pages.find(no);
            if (it == c.pages.end()) {
                it = c.pages.emplace(no, Page{}).first;
                fill(f, no, it->second);
            } else {
                Page now{};
                fill(f, no, now);
                if (std::memcmp(now.data() + from, it->second.data() + from, k) != 0) ++stale_;
            }
            std::memcpy(out + (at - off), it->second.data() + from, k);
            at += k;
        }
        return end > off ? static_cast<std::size_t>(end - off) : 0;
    }

    std::uint64_t size(const os::File& f) override {
        std::lock_guard<std::mutex> g(mu_);
        Client& c = client(f);
        c.size = diskSize(f);
        return c.size;
    }

    void wrote(const os::File& f, std::uint64_t off, const void* buf, std::size_t n) override {
        std::lock_guard<std::mutex> g(mu_);
        Client& c = client(f);
        const auto* in = static_cast<const unsigned char*>(buf);
        for (std::uint64_t at = off; at < off + n;) {
            const std::uint64_t no = at / kPage, from = at - no * kPage;
            const std::size_t k =
                static_cast<std::size_t>(std::min<std::uint64_t>(kPage - from, off + n - at));
            auto it = c.pages.find(no);
            if (it != c.pages.end()) std::memcpy(it->second.data() + from, in + (at - off), k);
            at += k;
        }
        c.size = std::max(c.size, off + n);
    }

    void cut(const os::File& f, std::uint64_t len) override {
        std::lock_guard<std::mutex> g(mu_);
        Client& c = client(f);
        c.size = len;
        for (auto it = c.pages.begin(); it != c.pages.end();) {
            if (it->first * kPage >= len) {
                it = c.pages.erase(it);
                continue;
            }
            if ((it->first + 1) * kPage > len)
                std::memset(it->second.data() + (len - it->first * kPage), 0,
                            (it->first + 1) * kPage - len);
            ++it;
        }
    }

    void drop(const os::File& f, std::uint64_t off, std::uint64_t len) override {
        std::lock_guard<std::mutex> g(mu_);
        Client& c = client(f);
        for (auto it = c.pages.begin(); it != c.pages.end();)
            it = it->first * kPage >= off && (len == 0 || it->first * kPage < off + len)
                     ? c.pages.erase(it)
                     : std::next(it);
    }

  private:
    using Page = std::array<unsigned char, kPage>;
    struct Client {
        std::int64_t born = 0, bornNs = 0;  // the file's birth: a new file under an old inode
        std::uint64_t size = 0;             // the size this PC's client last saw
        std::map<std::uint64_t, Page> pages;
    };

    static std::uint64_t diskSize(const os::File& f) {
        struct stat st;
        return ::fstat(f.fd(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    }
    // The page as the file holds it, zeros past its end.
    static void fill(const os::File& f, std::uint64_t no, Page& p) {
        p.fill(0);
        std::size_t done = 0;
        while (done < kPage) {
            const ssize_t r = ::pread(f.fd(), p.data() + done, kPage - done,
                                      static_cast<off_t>(no * kPage + done));
            if (r <= 0) break;
            done += static_cast<std::size_t>(r);
        }
    }
    // This PC's client of the file; met for the first time, it learns the file's size.
    Client& client(const os::File& f) {
        struct statx sx {};
        ::statx(f.fd(), "", AT_EMPTY_PATH, STATX_BTIME, &sx);
        const os::File::Id id = f.id();
        auto [it, fresh] = clients_.try_emplace(std::make_tuple(pc_, id.dev, id.ino));
        Client& c = it->second;
        if (!fresh && (c.born != sx.stx_btime.tv_sec || c.bornNs != sx.stx_btime.tv_nsec))
            c = Client{}, fresh = true;
        if (fresh) {
            c.born = sx.stx_btime.tv_sec;
            c.bornNs = sx.stx_btime.tv_nsec;
            c.size = diskSize(f);
        }
        return c;
    }

    std::string folder_;
    mutable std::mutex mu_;
    int pc_ = 0;
    int stale_ = 0;
    std::map<std::tuple<int, std::uint64_t, std::uint64_t>, Client> clients_;
};

}  // namespace os::testing
