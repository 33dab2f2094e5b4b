// A power cut as a disk meets it, for crash tests of a save run in a forked child: between two
// flushes of a file, the pages written to it reach the disk in any subset (and its new size may
// or may not), and a file made since its folder's last flush is gone. The child counts the
// writes and flushes of the folder's files (through the host layer's change and flush hooks)
// and, at the chosen one, leaves the folder as such a cut would and ends.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>

#include "platform/os/File.h"
#include "platform/os/SyncHook.h"

namespace xb::testing::powercut {

namespace fs = std::filesystem;

// The child's exit code after a cut.
constexpr int kCut = 43;

namespace detail {
inline fs::path folder;
inline std::map<std::string, std::string> durable;  // by name: the bytes at its last flush
inline std::set<std::string> names;                 // the names at the folder's last flush
inline int events = 0, cutAt = -1;
inline unsigned seed = 0;
inline std::string only;  // when set, only the writes and flushes of this file are counted

// The path without a trailing separator.
inline fs::path norm(const fs::path& p) {
    fs::path n = p.lexically_normal();
    return n.has_filename() ? n : n.parent_path();
}
inline std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace detail

// Leaves the folder as a power cut now would, and ends the process. The way of the pages: seed
// 0 every file as at its last flush; 1 every write on disk; 2 every new size on disk and no
// page of it; else each page and each size chosen at random.
[[noreturn]] inline void cutNow() {
    using namespace detail;
    std::mt19937 rng(seed * 7919u + static_cast<unsigned>(events));
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        if (!names.count(n)) {
            fs::remove_all(e.path());
            continue;
        }
        if (!e.is_regular_file()) continue;
        const std::string now = bytesOf(e.path());
        const std::string old = durable.count(n) ? durable[n] : std::string();
        const bool newSize = seed == 1 || seed == 2 || (seed > 2 && (rng() & 1));
        std::string out = old;
        out.resize(newSize ? now.size() : old.size(), '\0');
        // A page written: its bytes within the file's new size differ from the flushed ones
        // (a cut writes no page: what lies past the new size stays as it was, or goes).
        for (std::size_t at = 0; at < now.size(); at += 4096) {
            const std::size_t k = std::min(now.size() - at, std::size_t(4096));
            std::string was = old.size() > at ? old.substr(at, k) : "";
            was.resize(k, '\0');
            if (was == now.substr(at, k)) continue;
            const bool reached = seed == 1 || (seed > 2 && (rng() & 1));
            if (reached && at < out.size()) out.replace(at, std::min(k, out.size() - at), now, at, std::min(k, out.size() - at));
        }
        std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << out;
    }
    for (const std::string& n : names)
        if (!fs::exists(folder / n) && durable.count(n))
            std::ofstream(folder / n, std::ios::binary) << durable[n];
    ::_exit(kCut);
}

namespace detail {
inline bool counted(const std::string& path) {
    const fs::path p = norm(path);
    if (p == folder) return true;
    return p.parent_path() == folder && (only.empty() || p.filename() == only);
}
inline void event(const std::string& path) {
    if (counted(path) && events++ == cutAt) cutNow();
}
inline void onChange(const std::string& path) {
    event(path);
}
inline int onSync(const std::string& path) {
    event(path);  // a cut here: the flush has not been made
    const fs::path p = norm(path);
    if (p == folder) {
        names.clear();
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    } else if (p.parent_path() == folder && fs::is_regular_file(p)) {
        durable[p.filename().string()] = bytesOf(p);
    }
    return 0;
}
}  // namespace detail

// In the child, before its save: the folder as it is now is on disk; the cut comes at the
// write or flush numbered at (from 0; -1: none), of the folder's files or only of the file
// named only. events() counts them.
inline void arm(const fs::path& folder, int at, unsigned seed, const std::string& only = "") {
    using namespace detail;
    detail::folder = norm(folder);
    durable.clear();
    names.clear();
    for (const auto& e : fs::directory_iterator(detail::folder)) {
        names.insert(e.path().filename().string());
        if (e.is_regular_file()) durable[e.path().filename().string()] = bytesOf(e.path());
    }
    events = 0;
    cutAt = at;
    detail::seed = seed;
    detail::only = only;
    os::File::setChangeHook(onChange);
    os::setSyncHook(onSync);
}
inline int events() {
    return detail::events;
}
inline void disarm() {
    os::File::setChangeHook(nullptr);
    os::setSyncHook(nullptr);
}

}  // namespace xb::testing::powercut
