// A network share whose server dates its files by its own clock, for tests: a CachingShare whose
// files' times are given as such a server gives them. The server's clock runs `offset` from this
// machine's and keeps times in steps of `step` (1 ns, or 2 s as FAT keeps them). A write dates a
// file's time and status change time by it; a time set through this machine is kept as given
// (in its steps), the status change dated by the server; a date "now" set through this machine
// (File::touch) reaches the server as this machine's time, taken `lag` before the server dates
// the status change by its own clock. No birth time is given. Header only.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "platform/os/testing/CachingShare.h"

namespace os::testing {

class ServerClockShare : public CachingShare {
  public:
    ServerClockShare(std::string folder, std::int64_t offset, std::int64_t step, std::int64_t lag)
        : CachingShare(std::move(folder)), offset_(offset), step_(step), lag_(lag) {}

    void times(const os::File& f, os::File::Times& t) override {
        std::lock_guard<std::mutex> g(mu_);
        // The host's own times: a write or a date "now" sets both to one moment of this
        // machine's clock, a time set explicitly only the status change.
        const bool atOnce = t.changed == t.modified;
        auto it = touched_.find(f.id());
        const bool now = atOnce && it != touched_.end() && it->second == t.modified;
        t.born = -1;
        t.modified = now ? steps(t.modified - lag_) : atOnce ? server(t.modified) : steps(t.modified);
        t.changed = server(t.changed);
    }

    void touched(const os::File& f) override {
        struct stat st {};
        if (::fstat(f.fd(), &st) != 0) return;
        std::lock_guard<std::mutex> g(mu_);
        touched_[f.id()] = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    }

  private:
    std::int64_t steps(std::int64_t t) const { return t - t % step_; }
    std::int64_t server(std::int64_t t) const { return steps(t + offset_); }

    const std::int64_t offset_, step_, lag_;
    std::mutex mu_;
    std::map<os::File::Id, std::int64_t> touched_;  // the host's time after this machine's date
};

}  // namespace os::testing
