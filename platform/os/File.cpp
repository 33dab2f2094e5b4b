// Host files: POSIX descriptors with pread/pwrite and open-file-description locks.
#include "platform/os/File.h"
#include "platform/os/Block.h"
#include "platform/os/FileOps.h"
#include "platform/os/HeldChanges.h"
#include "platform/os/SyncHook.h"

#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace os {

namespace {
File::ChangeHook changeHook = nullptr;
File::OpenHook openHook = nullptr;
SyncHook syncHook = nullptr;
File::Watcher* watcher = nullptr;
File::ClientCache* clientCache = nullptr;

// The test's model of a caching client when it covers the file.
File::ClientCache* modelOf(const File& f) {
    return clientCache && clientCache->covers(f) ? clientCache : nullptr;
}

// The size as the file system holds it now. On a disk of this machine the attributes are the
// file's own; on a network share a forced sync makes the file system ask its server rather
// than answer from the attributes it keeps.
std::uint64_t localSize(int fd, const std::string& path) {
    struct stat st;
    if (::fstat(fd, &st) != 0) throw Error("stat", path, errno);
    return static_cast<std::uint64_t>(st.st_size);
}
std::uint64_t serverSize(int fd, const std::string& path) {
    struct statx sx;
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_SIZE, &sx) == 0)
        return static_cast<std::uint64_t>(sx.stx_size);
    if (errno != ENOSYS) throw Error("stat", path, errno);
    return localSize(fd, path);
}

// Whether the file lies on a disk of this machine, asked of its file system once per device:
// the answer never changes while it is mounted, and sizes and drops ask it at every lock.
bool onLocalDevice(const File& f) {
    static std::mutex mu;
    static std::map<std::uint64_t, bool> local;
    const std::uint64_t dev = f.id().dev;
    std::unique_lock<std::mutex> g(mu);
    auto it = local.find(dev);
    if (it != local.end()) return it->second;
    g.unlock();
    const bool l = f.onLocalDisk();
    g.lock();
    return local.emplace(dev, l).first->second;
}

// The held changes of one file: its writes in the order made (for writeHeld) and, by page of
// 4096 bytes, the bytes they leave with the stretches of each page that they cover (for reads).
// end: the size the file has with them.
constexpr std::uint64_t kHeldPage = 4096;
struct HeldFile {
    struct Page {
        unsigned char* b;  // kHeldPage bytes in a slab; not zeroed: only the runs' bytes are read
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;  // [from, to), ordered, apart
    };
    std::uint64_t end = 0;
    std::uint64_t diskEnd = 0;  // the file's own size (its size when the first was held)
    struct Write {
        std::uint64_t seq;  // the process's order of held writes, over every file
        std::uint64_t off;
        const unsigned char* b;  // its bytes, in a block
        std::size_t n;
    };
    std::vector<Write> writes;
    // The writes' bytes one after another in blocks, and the pages' bytes in slabs, each twice
    // the size of the one before up to kBlock (a write larger than a quarter of it in a block of
    // its own), so that holding a write costs no allocation of its own and a small save takes
    // little; fill and room: the block being filled.
    static constexpr std::size_t kFirst = 16 * 1024, kBlock = 256 * 1024;
    std::vector<os::Block> blocks, slabs;
    unsigned char* fill = nullptr;
    std::size_t room = 0;
    unsigned char* slabFill = nullptr;
    std::size_t slabRoom = 0;
    std::unordered_map<std::uint64_t, Page> pages;
    std::size_t bytes = 0;

    static std::size_t nextSize(const std::vector<os::Block>& v) {
        return v.empty() ? kFirst : std::min(kBlock, v.back().size() * 2);
    }
    unsigned char* newPage() {
        if (slabRoom == 0) {
            slabs.emplace_back(nextSize(slabs));
            slabFill = slabs.back().data();
            slabRoom = slabs.back().size() / kHeldPage;
        }
        unsigned char* b = slabFill;
        slabFill += kHeldPage;
        --slabRoom;
        return b;
    }

    void put(std::uint64_t seq, std::uint64_t off, const unsigned char* p, std::size_t n) {
        unsigned char* to;
        if (n > kBlock / 4) {
            blocks.emplace_back(n);
            to = blocks.back().data();
        } else {
            if (n > room) {
                std::size_t size = nextSize(blocks);
                while (size < n) size *= 2;
                blocks.emplace_back(size);
                fill = blocks.back().data();
                room = size;
            }
            to = fill;
            fill += n;
            room -= n;
        }
        std::memcpy(to, p, n);
        writes.push_back({seq, off, to, n});
        bytes += n;
        end = std::max(end, off + n);
        for (std::uint64_t at = off; at < off + n;) {
            const std::uint64_t no = at / kHeldPage;
            const auto from = static_cast<std::uint32_t>(at - no * kHeldPage);
            const auto to = static_cast<std::uint32_t>(std::min<std::uint64_t>(kHeldPage, off + n - no * kHeldPage));
            auto [pit, fresh] = pages.try_emplace(no);
            Page& pg = pit->second;
            if (fresh) pg.b = newPage(), bytes += kHeldPage + sizeof(Page);
            std::memcpy(pg.b + from, p + (at - off), to - from);
            auto& r = pg.runs;
            std::uint32_t a = from, z = to;
            auto it = r.begin();
            while (it != r.end() && it->second < a) ++it;
            auto first = it;
            while (it != r.end() && it->first <= z) a = std::min(a, it->first), z = std::max(z, it->second), ++it;
            it = r.erase(first, it);
            r.insert(it, {a, z});
            at = no * kHeldPage + to;
        }
    }
    // Lays the held bytes over n bytes read at off.
    void over(std::uint64_t off, unsigned char* buf, std::size_t n) const {
        for (std::uint64_t no = off / kHeldPage; no * kHeldPage < off + n; ++no) {
            auto it = pages.find(no);
            if (it == pages.end()) continue;
            const std::uint64_t base = no * kHeldPage;
            for (const auto& [a, z] : it->second.runs) {
                const std::uint64_t from = std::max<std::uint64_t>(base + a, off);
                const std::uint64_t to = std::min<std::uint64_t>(base + z, off + n);
                if (from < to) std::memcpy(buf + (from - off), it->second.b + (from - base), to - from);
            }
        }
    }
};
std::mutex heldMu;
std::map<File::Id, HeldFile>& heldFiles() {
    static std::map<File::Id, HeldFile> files;
    return files;
}
std::atomic<std::size_t> heldCount{0}, heldTotal{0};
std::uint64_t heldSeq = 0;  // under heldMu
std::atomic<std::uint64_t> dropCount{0};
thread_local bool holdIt = false;
held::SyncWatch syncWatch = nullptr;

}  // namespace

void File::setChangeHook(ChangeHook hook) {
    changeHook = hook;
}

void File::setOpenHook(OpenHook hook) {
    openHook = hook;
}

void setSyncHook(SyncHook hook) {
    syncHook = hook;
}

int syncHookSays(const std::string& path) {
    return syncHook ? syncHook(path) : 0;
}

void File::setWatcher(Watcher* w) {
    watcher = w;
}

void File::setClientCache(ClientCache* c) {
    clientCache = c;
}

std::string errorText(int err) {
    // ELOOP from an open with O_NOFOLLOW: the name itself is a symbolic link; EISDIR and ESPIPE
    // from an open of a name that is not a regular file; EFBIG from a reader's bound
    // (FileNumbers.h).
    if (err == ELOOP) return "a link to another file, which is not followed";
    if (err == EISDIR) return "a folder, not a file";
    if (err == ESPIPE)
        return "not a regular file (a pipe, a device or a socket), which is not opened";
    if (err == EFBIG) return "larger than such a file can be, which is not read";
    return std::strerror(err);
}

namespace {

// The folders in which this process made a file since it last flushed their names.
std::mutex madeMutex;
std::vector<std::string>& madeIn() {
    static std::vector<std::string> folders;
    return folders;
}

std::string folderKey(std::string_view path) {
    std::string p(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p.empty() ? "." : p;
}

std::string parentOf(const std::string& path) {
    const std::size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return folderKey(path.substr(0, cut + 1));
}

}  // namespace

bool namesUnflushed(std::string_view folder) {
    const std::string key = folderKey(folder);
    std::lock_guard<std::mutex> g(madeMutex);
    const auto& v = madeIn();
    return std::find(v.begin(), v.end(), key) != v.end();
}

void namesFlushed(std::string_view folder) {
    const std::string key = folderKey(folder);
    std::lock_guard<std::mutex> g(madeMutex);
    auto& v = madeIn();
    v.erase(std::remove(v.begin(), v.end(), key), v.end());
}

Error::Error(std::string op, std::string path, int err)
    : std::runtime_error(op + " " + path + ": " + errorText(err)),
      op_(std::move(op)),
      path_(std::move(path)),
      err_(err) {}

File::File(const std::string& path, Mode mode) {
    int err = 0;
    if (!open(path, mode, &err)) throw Error("open", path, err);
}

File::~File() {
    close();
}

File::File(File&& o) noexcept
    : fd_(o.fd_),
      writable_(o.writable_),
      whole_(o.whole_),
      made_(o.made_),
      id_(o.id_),
      path_(std::move(o.path_)),
      known_(o.known_) {
    o.fd_ = -1;
}

File& File::operator=(File&& o) noexcept {
    if (this != &o) {
        close();
        fd_ = o.fd_;
        writable_ = o.writable_;
        whole_ = o.whole_;
        made_ = o.made_;
        id_ = o.id_;
        path_ = std::move(o.path_);
        known_ = o.known_;
        o.fd_ = -1;
    }
    return *this;
}

bool File::open(const std::string& path, Mode mode, int* err) {
    close();
    if (openHook) openHook(path);
    // A symbolic link as the file's name is never followed (ELOOP): anyone who can write the
    // shared folder could otherwise point a name of it at a file of the user running this. The
    // open never waits (a FIFO planted as the name would hold it until a writer came): only a
    // regular file is taken, and then the descriptor blocks as usual.
    int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    switch (mode) {
        case Mode::Read:
            flags |= O_RDONLY;
            break;
        case Mode::ReadWrite:
            flags |= O_RDWR;
            break;
        case Mode::Create:
            flags |= O_RDWR | O_CREAT;
            break;
        case Mode::Truncate:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
        case Mode::New:
            flags |= O_RDWR | O_CREAT | O_EXCL;
            break;
    }
    int fd;
    bool made = false;
    // A name a Truncate or New open may make: its folder's names then want a flush.
    struct stat before;
    const bool named =
        mode == Mode::New || (mode == Mode::Truncate && ::lstat(path.c_str(), &before) != 0);
    for (;;) {
        if (mode == Mode::Create) {
            // Made new, or opened as it is when it exists: made() tells which.
            do fd = ::open(path.c_str(), flags | O_EXCL, 0666);
            while (fd < 0 && errno == EINTR);
            if (fd >= 0) {
                made = true;
                break;
            }
            if (errno != EEXIST) break;
            do fd = ::open(path.c_str(), flags & ~O_CREAT, 0666);
            while (fd < 0 && errno == EINTR);
            if (fd < 0 && errno == ENOENT) continue;  // removed in between: made after all
            break;
        }
        do fd = ::open(path.c_str(), flags, 0666);
        while (fd < 0 && errno == EINTR);
        break;
    }
    if (fd < 0) {
        if (err) *err = errno;
        return false;
    }
    // The identity asked once: a file is never renamed or replaced under an open handle here.
    struct stat st;
    int bad = 0;
    if (::fstat(fd, &st) != 0)
        bad = errno;
    else if (S_ISDIR(st.st_mode) && !(mode == Mode::Read && path.ends_with('/')))
        bad = EISDIR;
    else if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        bad = ESPIPE;
    else if (const int fl = ::fcntl(fd, F_GETFL);
             fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)
        bad = errno;
    if (bad != 0) {
        if (err) *err = bad;
        ::close(fd);
        return false;
    }
    if (made || named) {
        std::lock_guard<std::mutex> g(madeMutex);
        const std::string folder = parentOf(path);
        auto& v = madeIn();
        if (std::find(v.begin(), v.end(), folder) == v.end()) v.push_back(folder);
    }
    id_ = Id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    fd_ = fd;
    writable_ = mode != Mode::Read;
    whole_ = mode == Mode::Truncate || mode == Mode::New;
    made_ = made;
    path_ = path;
    known_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

void File::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::size_t File::readAt(std::uint64_t off, void* buf, std::size_t n) const {
    auto* p = static_cast<char*>(buf);
    // Reads [off + from, off + to) as far as the file holds it; how far it got.
    File::ClientCache* model = modelOf(*this);
    auto readRange = [&](std::size_t from, std::size_t to) {
        if (model) return from + model->read(*this, off + from, p + from, to - from);
        std::size_t done = from;
        while (done < to) {
            ssize_t r = ::pread(fd_, p + done, to - done, static_cast<off_t>(off + done));
            if (r < 0) {
                if (errno == EINTR) continue;
                throw Error("read", path_, errno);
            }
            if (r == 0) break;
            done += static_cast<std::size_t>(r);
        }
        return done;
    };
    if (heldCount.load(std::memory_order_acquire) == 0 || n == 0) return readRange(0, n);
    // A file with held changes has on disk only what it had when the first was held (only
    // their write-out changes it): nothing past that is asked of the system.
    const Id me = id();
    std::uint64_t disk = std::numeric_limits<std::uint64_t>::max();
    {
        std::lock_guard<std::mutex> g(heldMu);
        auto it = heldFiles().find(me);
        if (it != heldFiles().end()) disk = it->second.diskEnd;
    }
    const std::size_t want = off >= disk ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(n, disk - off));
    std::size_t done = readRange(0, want);
    std::lock_guard<std::mutex> g(heldMu);
    auto it = heldFiles().find(me);
    if (it == heldFiles().end()) return done == want ? readRange(done, n) : done;
    // Bytes past the file's end up to the held end read as written (zeros in a gap).
    if (off + done < it->second.end) {
        const std::size_t to = static_cast<std::size_t>(std::min<std::uint64_t>(off + n, it->second.end) - off);
        if (to > done) std::memset(p + done, 0, to - done), done = to;
    }
    it->second.over(off, reinterpret_cast<unsigned char*>(p), done);
    return done;
}

namespace {
void writeFd(int fd, const std::string& path, std::uint64_t off, const void* buf, std::size_t n,
             bool hook = true);
}  // namespace

void File::writeAt(std::uint64_t off, const void* buf, std::size_t n) {
    writeThrough(nullptr, off, buf, n);
}

void File::writeMapped(FileMap& map, std::uint64_t off, const void* buf, std::size_t n) {
    writeThrough(&map, off, buf, n);
}

void File::writeThrough(FileMap* map, std::uint64_t off, const void* buf, std::size_t n) {
    holdIt = false;
    if (watcher && !whole_ && n > 0) watcher->beforeWrite(*this, off, buf, n);
    if (holdIt) {
        holdIt = false;
        const Id me = id();
        std::unique_lock<std::mutex> g(heldMu);
        auto it = heldFiles().find(me);
        if (it == heldFiles().end()) {
            // The first held write of the file: its size on disk, asked once.
            g.unlock();
            const std::uint64_t now = size();
            g.lock();
            it = heldFiles().try_emplace(me).first;
            it->second.end = it->second.diskEnd = now;
            heldCount.fetch_add(1, std::memory_order_release);
        }
        const std::size_t was = it->second.bytes;
        it->second.put(++heldSeq, off, static_cast<const unsigned char*>(buf), n);
        heldTotal += it->second.bytes - was;
        return;
    }
    // Stored only where the file holds the bytes: a store past its end (into the rest of its
    // last page, which the mapping shows) would never reach it.
    if (map && map->writable_ && n > 0 && off + n <= map->len_ && off + n <= known_ &&
        !modelOf(*this)) {
        if (changeHook) changeHook(path_);
        // A page the system refused is written again by a write, which tells why.
        if (!map->store(off, buf, n)) writeFd(fd_, path_, off, buf, n, false);
        return;
    }
    writeFd(fd_, path_, off, buf, n);
    known_ = std::max<std::uint64_t>(known_, off + n);
    if (File::ClientCache* model = modelOf(*this)) model->wrote(*this, off, buf, n);
}

namespace {
void writeFd(int fd_, const std::string& path_, std::uint64_t off, const void* buf, std::size_t n,
             bool hook) {
    if (hook && changeHook) changeHook(path_);
    std::size_t done = 0;
    const auto* p = static_cast<const char*>(buf);
    while (done < n) {
        ssize_t r = ::pwrite(fd_, p + done, n - done, static_cast<off_t>(off + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw Error("write", path_, errno);
        }
        done += static_cast<std::size_t>(r);
    }
}
}  // namespace

void File::append(const void* buf, std::size_t n) {
    if (changeHook) changeHook(path_);
    // The descriptor is switched to append mode only for this write: pwrite on an append-mode
    // descriptor ignores its offset on Linux, so writeAt needs it off.
    int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_APPEND) != 0)
        throw Error("append", path_, errno);
    std::size_t done = 0;
    const auto* p = static_cast<const char*>(buf);
    int err = 0;
    while (done < n) {
        ssize_t r = ::write(fd_, p + done, n - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        done += static_cast<std::size_t>(r);
    }
    ::fcntl(fd_, F_SETFL, flags);
    if (err) throw Error("append", path_, err);
    if (File::ClientCache* model = modelOf(*this)) {
        struct stat st;
        if (::fstat(fd_, &st) == 0 && static_cast<std::uint64_t>(st.st_size) >= n)
            model->wrote(*this, static_cast<std::uint64_t>(st.st_size) - n, buf, n);
    }
}

std::uint64_t File::size() const {
    if (fd_ < 0) throw Error("stat", path_, EBADF);
    File::ClientCache* model = modelOf(*this);
    const std::uint64_t n = model                  ? model->size(*this)
                            : onLocalDevice(*this) ? localSize(fd_, path_)
                                                   : serverSize(fd_, path_);
    known_ = n;
    if (heldCount.load(std::memory_order_acquire) == 0) return n;
    const Id me = id();
    std::lock_guard<std::mutex> g(heldMu);
    auto it = heldFiles().find(me);
    return it == heldFiles().end() ? n : std::max(n, it->second.end);
}

namespace {
std::int64_t modifiedOf(int fd, const std::string& path) {
    struct stat st;
    if (::fstat(fd, &st) != 0) throw Error("stat", path, errno);
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
}  // namespace

std::int64_t File::modified() const {
    return modelOf(*this) ? times().modified : modifiedOf(fd_, path_);
}

File::Times File::times() const {
    constexpr std::int64_t kSecond = 1'000'000'000;
    struct statx sx {};
    if (::statx(fd_, "", AT_EMPTY_PATH, STATX_MTIME | STATX_BTIME | STATX_SIZE | STATX_CTIME,
                &sx) != 0 ||
        !(sx.stx_mask & STATX_MTIME)) {
        Times t{modifiedOf(fd_, path_), -1};
        if (File::ClientCache* model = modelOf(*this)) model->times(*this, t);
        return t;
    }
    Times t;
    t.modified = std::int64_t(sx.stx_mtime.tv_sec) * kSecond + sx.stx_mtime.tv_nsec;
    if (sx.stx_mask & STATX_BTIME)
        t.born = std::int64_t(sx.stx_btime.tv_sec) * kSecond + sx.stx_btime.tv_nsec;
    if (sx.stx_mask & STATX_CTIME)
        t.changed = std::int64_t(sx.stx_ctime.tv_sec) * kSecond + sx.stx_ctime.tv_nsec;
    // The size as size() gives it, where that is the host's own (a local disk).
    if ((sx.stx_mask & STATX_SIZE) && !modelOf(*this) && onLocalDevice(*this)) {
        std::uint64_t n = sx.stx_size;
        known_ = n;
        if (heldCount.load(std::memory_order_acquire) != 0) {
            const Id me = id();
            std::lock_guard<std::mutex> g(heldMu);
            auto it = heldFiles().find(me);
            if (it != heldFiles().end()) n = std::max(n, it->second.end);
        }
        t.size = static_cast<std::int64_t>(n);
    }
    if (File::ClientCache* model = modelOf(*this)) model->times(*this, t);
    return t;
}

bool File::setModified(std::int64_t ns) {
    constexpr std::int64_t kSecond = 1'000'000'000;
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(ns / kSecond), static_cast<long>(ns % kSecond)}};
    return ::futimens(fd_, times) == 0;
}

bool File::touch() {
    if (::futimens(fd_, nullptr) != 0) return false;
    if (File::ClientCache* model = modelOf(*this)) model->touched(*this);
    return true;
}

File::Id File::id() const {
    if (fd_ < 0) throw Error("stat", path_, EBADF);
    return id_;
}

namespace held {

void holdThisWrite() {
    holdIt = true;
}

bool any(const File& f) {
    if (heldCount.load(std::memory_order_acquire) == 0 || !f.isOpen()) return false;
    const File::Id me = f.id();
    std::lock_guard<std::mutex> g(heldMu);
    return heldFiles().count(me) > 0;
}

std::size_t bytes() {
    return heldTotal.load();
}

void setSyncWatch(SyncWatch w) {
    syncWatch = w;
}

void drop(File& f) {
    if (heldCount.load(std::memory_order_acquire) == 0) return;
    const File::Id me = f.id();
    std::lock_guard<std::mutex> g(heldMu);
    auto it = heldFiles().find(me);
    if (it == heldFiles().end()) return;
    heldTotal -= it->second.bytes;
    heldFiles().erase(it);
    heldCount.fetch_sub(1, std::memory_order_release);
    dropCount.fetch_add(1, std::memory_order_release);
}

bool readMapped(const File& f, const unsigned char* map, std::size_t mapLen, std::uint64_t off,
                void* buf, std::size_t n) {
    if (off + n > mapLen) return false;
    if (heldCount.load(std::memory_order_acquire) == 0) {
        std::memcpy(buf, map + off, n);
        return true;
    }
    const File::Id me = f.id();
    std::lock_guard<std::mutex> g(heldMu);
    auto it = heldFiles().find(me);
    // Bytes the file holds only in held changes are not in the mapping.
    if (it != heldFiles().end() && off + n > it->second.diskEnd) return false;
    std::memcpy(buf, map + off, n);
    if (it != heldFiles().end()) it->second.over(off, static_cast<unsigned char*>(buf), n);
    return true;
}

std::uint64_t drops() {
    return dropCount.load(std::memory_order_acquire);
}

void pageStates(const File& f, std::uint64_t limit, const PageState& fn) {
    if (heldCount.load(std::memory_order_acquire) == 0 || limit == 0) return;
    const File::Id me = f.id();
    std::vector<HeldFile::Write> writes;
    std::uint64_t diskEnd = 0;
    {
        // The writes' bytes stay where they are until the write-out or a drop, both made by
        // the thread that holds them.
        std::lock_guard<std::mutex> g(heldMu);
        auto it = heldFiles().find(me);
        if (it == heldFiles().end()) return;
        writes = it->second.writes;
        diskEnd = it->second.diskEnd;
    }
    // The writes of each page, in the order made.
    std::map<std::uint64_t, std::vector<std::size_t>> byPage;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const HeldFile::Write& w = writes[i];
        if (w.off >= limit) continue;
        const std::uint64_t end = std::min(w.off + w.n, limit);
        for (std::uint64_t p = w.off / kHeldPage; p * kHeldPage < end; ++p) byPage[p].push_back(i);
    }
    File::ClientCache* model = modelOf(f);
    unsigned char page[kHeldPage];
    for (const auto& [p, list] : byPage) {
        const std::uint64_t base = p * kHeldPage;
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(kHeldPage, limit - base));
        std::memset(page, 0, n);
        // The bytes on disk below the held changes.
        const auto want = static_cast<std::size_t>(
            base < diskEnd ? std::min<std::uint64_t>(n, diskEnd - base) : 0);
        for (std::size_t done = 0; done < want;) {
            std::size_t got = 0;
            if (model) {
                got = model->read(f, base + done, page + done, want - done);
            } else {
                const ssize_t r =
                    ::pread(f.fd(), page + done, want - done, static_cast<off_t>(base + done));
                if (r < 0) {
                    if (errno == EINTR) continue;
                    throw Error("read", f.path(), errno);
                }
                got = static_cast<std::size_t>(r);
            }
            if (got == 0) break;
            done += got;
        }
        for (std::size_t i : list) {
            const HeldFile::Write& w = writes[i];
            const std::uint64_t from = std::max(w.off, base), to = std::min(w.off + w.n, base + n);
            if (from >= to) continue;
            std::memcpy(page + (from - base), w.b + (from - w.off),
                        static_cast<std::size_t>(to - from));
            fn(p, page, n);
        }
    }
}

void writeOut(const std::vector<File*>& files) {
    if (heldCount.load(std::memory_order_acquire) == 0) return;
    // Each file's changes, taken out while written (reads of them go to the file meanwhile:
    // only the thread writing them out changes these files).
    struct Out {
        File* f;
        File::Id id;
        HeldFile h;
        std::size_t next = 0;
    };
    std::vector<Out> outs;
    {
        std::lock_guard<std::mutex> g(heldMu);
        for (File* f : files) {
            const File::Id me = f->id();
            auto it = heldFiles().find(me);
            if (it == heldFiles().end()) continue;
            outs.push_back({f, me, std::move(it->second)});
            heldFiles().erase(it);
        }
    }
    // Every write in the order it was made, over all the files, so that a crash or a refused
    // write in between leaves what the writes made at once would have left.
    try {
        for (;;) {
            Out* first = nullptr;
            for (Out& o : outs)
                if (o.next < o.h.writes.size() &&
                    (!first || o.h.writes[o.next].seq < first->h.writes[first->next].seq))
                    first = &o;
            if (!first) break;
            // The run of this file's writes up to the next file's first.
            std::uint64_t bound = std::numeric_limits<std::uint64_t>::max();
            for (const Out& o : outs)
                if (&o != first && o.next < o.h.writes.size()) bound = std::min(bound, o.h.writes[o.next].seq);
            const auto& w = first->h.writes;
            while (first->next < w.size() && w[first->next].seq < bound) {
                const HeldFile::Write& x = w[first->next];
                writeFd(first->f->fd(), first->f->path(), x.off, x.b, x.n);
                first->f->known_ = std::max<std::uint64_t>(first->f->known_, x.off + x.n);
                if (File::ClientCache* model = modelOf(*first->f))
                    model->wrote(*first->f, x.off, x.b, x.n);
                ++first->next;
            }
        }
    } catch (...) {
        // Refused: every file's changes are held again, whole (the file and them read as all
        // of them made), for the caller to write again or forget.
        std::lock_guard<std::mutex> g(heldMu);
        for (Out& o : outs) heldFiles()[o.id] = std::move(o.h);
        throw;
    }
    std::lock_guard<std::mutex> g(heldMu);
    for (Out& o : outs) {
        heldTotal -= o.h.bytes;
        heldCount.fetch_sub(1, std::memory_order_release);
    }
}

}  // namespace held

void File::truncate(std::uint64_t len) {
    if (watcher && !whole_) watcher->beforeTruncate(*this, len);
    if (changeHook) changeHook(path_);
    if (::ftruncate(fd_, static_cast<off_t>(len)) != 0) throw Error("truncate", path_, errno);
    known_ = len;
    if (File::ClientCache* model = modelOf(*this)) model->cut(*this, len);
}

void File::sync() {
    if (syncWatch && held::any(*this)) syncWatch(*this);
    if (syncHook)
        if (int err = syncHook(path_)) throw Error("sync", path_, err);
    if (::fdatasync(fd_) != 0) throw Error("sync", path_, errno);
}

namespace {
// The record lock of the byte range [off, off + len) of the kind asked.
struct flock rangeLock(std::uint64_t off, std::uint64_t len, File::Lock kind) {
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = kind == File::Lock::Shared ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(off);
    fl.l_len = static_cast<off_t>(len);
    return fl;
}
}  // namespace

bool File::lock(std::uint64_t off, std::uint64_t len, Lock kind, bool wait) {
    struct flock fl = rangeLock(off, len, kind);
    for (;;) {
        if (::fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
        if (errno == EINTR) continue;
        if (!wait && (errno == EAGAIN || errno == EACCES)) return false;
        throw Error("lock", path_, errno);
    }
}

bool File::lockFree(std::uint64_t off, std::uint64_t len, Lock kind) const {
    struct flock fl = rangeLock(off, len, kind);
    for (;;) {
        if (::fcntl(fd_, F_OFD_GETLK, &fl) == 0) return fl.l_type == F_UNLCK;
        if (errno != EINTR) throw Error("lock", path_, errno);
    }
}

bool File::onLocalDisk() const {
    struct statfs st;
    if (fd_ < 0 || modelOf(*this) || ::fstatfs(fd_, &st) != 0) return false;
    // Local file systems only: on network shares (NFS, SMB, FUSE ...) a mapping need not see
    // the writes of another machine.
    switch (static_cast<unsigned long>(st.f_type)) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // xfs
        case 0x9123683E:  // btrfs
        case 0x01021994:  // tmpfs
        case 0x858458F6:  // ramfs
        case 0x794C7630:  // overlayfs
        case 0x2FC12FC1:  // zfs
        case 0xF2F52010:  // f2fs
        case 0x52654973:  // reiserfs
        case 0x3153464A:  // jfs
        case 0xCA451A4E:  // bcachefs
            return true;
        default:
            return false;
    }
}

void File::dropCached(std::uint64_t off, std::uint64_t len) const {
    if (fd_ < 0) return;
    File::ClientCache* model = modelOf(*this);
    if (!model && onLocalDevice(*this)) return;
    // Whole pages: the system keeps a page that the range only cuts into.
    static const std::uint64_t page = [] {
        const long p = ::sysconf(_SC_PAGESIZE);
        return p >= 4096 ? static_cast<std::uint64_t>(p) : std::uint64_t(4096);
    }();
    const std::uint64_t from = off / page * page;
    const std::uint64_t n = len == 0 ? 0 : (off + len - from + page - 1) / page * page;
    if (model) {
        model->drop(*this, from, n);
        return;
    }
    ::posix_fadvise(fd_, static_cast<off_t>(from), static_cast<off_t>(n), POSIX_FADV_DONTNEED);
}

bool fileSize(const std::string& path, std::uint64_t* size, int* err) {
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_FORCE_SYNC, STATX_SIZE, &sx) == 0) {
        *size = static_cast<std::uint64_t>(sx.stx_size);
        return true;
    }
    if (errno == ENOSYS) {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0) {
            *size = static_cast<std::uint64_t>(st.st_size);
            return true;
        }
    }
    if (err) *err = errno;
    return false;
}

bool fileId(const std::string& path, File::Id* id, int* err) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (err) *err = errno;
        return false;
    }
    *id = File::Id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return true;
}

}  // namespace os

// glibc's own sigaction, which the one below stands in front of.
extern "C" int __sigaction(int sig, const struct sigaction* act, struct sigaction* old);

namespace os {

namespace {
// A read or a store through a mapping meets a page the system cannot give (the file cut or
// emptied under the mapping by another program, a failing disk, for a store also no room left
// on the disk) as SIGBUS. The handler knows every mapping made here (a table of their ranges
// it reads without a lock). While a thread stores, the signal takes it back to the store's
// start, which then writes the bytes through the file, where the refusal is told. A read
// elsewhere in a mapping finds in place of the page one of zeros, and the mapping is marked
// lost, for its owner to refuse what it read. Any other SIGBUS goes to the handler the program
// has installed, before or after this one (sigaction and signal below keep this handler in
// place and take the program's as the next one), or ends the process as it would have.
struct Guarded {
    std::atomic<bool> taken{false};  // by a mapping, set up or not
    std::atomic<bool> ready{false};  // its range is the mapping's
    std::atomic<std::uintptr_t> from{0}, to{0};
    std::atomic<int> prot{0};
    std::atomic<bool> lost{false};
};
constexpr std::size_t kGuarded = 16384;
Guarded guarded[kGuarded];
std::atomic<std::size_t> guardedNext{0};
const std::uintptr_t sysPage = [] {
    const long p = ::sysconf(_SC_PAGESIZE);
    return p > 0 ? static_cast<std::uintptr_t>(p) : std::uintptr_t(4096);
}();

thread_local sigjmp_buf* storeJump = nullptr;
// The program's handler, in one of two places so that the handler reads a whole one while the
// other is set (under busMu).
std::mutex busMu;
bool busOurs = false;
struct sigaction busNext[2];
std::atomic<int> busNextAt{0};

// A zero page in place of the one at addr the system could not give, when addr lies in a
// mapping made here; false otherwise.
bool replaceLost(const void* addr) {
    const auto a = reinterpret_cast<std::uintptr_t>(addr);
    for (Guarded& g : guarded) {
        if (!g.ready.load(std::memory_order_acquire)) continue;
        if (a < g.from.load(std::memory_order_relaxed) || a >= g.to.load(std::memory_order_relaxed))
            continue;
        void* page = reinterpret_cast<void*>(a / sysPage * sysPage);
        if (::mmap(page, sysPage, g.prot.load(std::memory_order_relaxed),
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
            return false;
        g.lost.store(true, std::memory_order_relaxed);
        return true;
    }
    return false;
}

void setBus(const struct sigaction& sa) {
    ::__sigaction(SIGBUS, &sa, nullptr);
}

void onBus(int sig, siginfo_t* info, void* context) {
    if (sigjmp_buf* j = storeJump) {
        storeJump = nullptr;
        siglongjmp(*j, 1);
    }
    const bool fault = info && info->si_code > 0;
    if (fault && replaceLost(info->si_addr)) return;
    const struct sigaction next = busNext[busNextAt.load(std::memory_order_acquire)];
    if (next.sa_handler != SIG_DFL && next.sa_handler != SIG_IGN) {
        if (next.sa_flags & SA_SIGINFO) return next.sa_sigaction(sig, info, context);
        return next.sa_handler(sig);
    }
    // A fault is made again under the default, which ends the process; a signal sent by
    // another process gets what it got before.
    if (!fault && next.sa_handler == SIG_IGN) return;
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    setBus(dfl);
    if (!fault) ::raise(SIGBUS);
}

bool installBus() {
    std::lock_guard<std::mutex> g(busMu);
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = onBus;
    // Not blocked while handled: the jump back needs no signal mask put back (no system call
    // at each store).
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    struct sigaction was;
    if (::__sigaction(SIGBUS, &sa, &was) != 0) return false;
    busNext[0] = was;
    busNextAt.store(0, std::memory_order_release);
    busOurs = true;
    return true;
}

bool busCaught() {
    static const bool caught = installBus();
    return caught;
}

// The program's SIGBUS handler, set or asked, once this one is in place.
int busHandler(const struct sigaction* act, struct sigaction* old) {
    std::lock_guard<std::mutex> g(busMu);
    if (!busOurs) return ::__sigaction(SIGBUS, act, old);
    const int at = busNextAt.load(std::memory_order_relaxed);
    if (old) *old = busNext[at];
    if (act) {
        busNext[1 - at] = *act;
        busNextAt.store(1 - at, std::memory_order_release);
    }
    return 0;
}
}  // namespace

bool FileMap::map(const File& f, std::size_t len, bool writable) {
    release();
    if (len == 0 || !busCaught()) return false;
    writable = writable && f.writable();
    const int prot = writable ? PROT_READ | PROT_WRITE : PROT_READ;
    void* p = ::mmap(nullptr, len, prot, MAP_SHARED, f.fd(), 0);
    if (p == MAP_FAILED) return false;
    // A place in the handler's table; none free: no mapping (the caller reads through reads).
    const std::size_t first = guardedNext.fetch_add(1, std::memory_order_relaxed);
    for (std::size_t i = 0; i < kGuarded && slot_ < 0; ++i) {
        Guarded& g = guarded[(first + i) % kGuarded];
        bool no = false;
        if (g.taken.load(std::memory_order_relaxed) ||
            !g.taken.compare_exchange_strong(no, true, std::memory_order_acq_rel))
            continue;
        g.from.store(reinterpret_cast<std::uintptr_t>(p), std::memory_order_relaxed);
        g.to.store(reinterpret_cast<std::uintptr_t>(p) + (len + sysPage - 1) / sysPage * sysPage,
                   std::memory_order_relaxed);
        g.prot.store(prot, std::memory_order_relaxed);
        g.lost.store(false, std::memory_order_relaxed);
        g.ready.store(true, std::memory_order_release);
        slot_ = static_cast<int>((first + i) % kGuarded);
    }
    if (slot_ < 0) {
        ::munmap(p, len);
        return false;
    }
    data_ = static_cast<unsigned char*>(p);
    len_ = len;
    writable_ = writable;
    return true;
}

void FileMap::release() {
    if (slot_ >= 0) {
        Guarded& g = guarded[slot_];
        lost_ = lost_ || g.lost.load(std::memory_order_relaxed);
        g.ready.store(false, std::memory_order_release);
        g.from.store(0, std::memory_order_relaxed);
        g.to.store(0, std::memory_order_relaxed);
        g.taken.store(false, std::memory_order_release);
        slot_ = -1;
    }
    if (data_) ::munmap(data_, len_);
    data_ = nullptr;
    len_ = 0;
    writable_ = false;
}

void FileMap::unmap() {
    release();
    lost_ = false;
}

bool FileMap::lost() const {
    return lost_ || (slot_ >= 0 && guarded[slot_].lost.load(std::memory_order_relaxed));
}

bool FileMap::store(std::uint64_t off, const void* buf, std::size_t n) {
    if (lost()) return false;
    sigjmp_buf back;
    if (sigsetjmp(back, 0) != 0) return false;
    storeJump = &back;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(data_ + off, buf, n);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    storeJump = nullptr;
    return true;
}

void File::unlock(std::uint64_t off, std::uint64_t len) {
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(off);
    fl.l_len = static_cast<off_t>(len);
    ::fcntl(fd_, F_OFD_SETLK, &fl);
}

}  // namespace os

// The program's calls that set or ask a signal's handler: for SIGBUS they set or give the one
// that the handler above passes other SIGBUS to, so it stays in place whenever the program
// installs its own; every other signal as the system's calls do.
extern "C" int sigaction(int sig, const struct sigaction* act, struct sigaction* old) noexcept {
    if (sig == SIGBUS) return os::busHandler(act, old);
    return ::__sigaction(sig, act, old);
}

extern "C" sighandler_t signal(int sig, sighandler_t handler) noexcept {
    // As the system's signal: the signal blocked while handled, interrupted calls restarted.
    struct sigaction sa, old;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sigaddset(&sa.sa_mask, sig);
    sa.sa_flags = SA_RESTART;
    if (sigaction(sig, &sa, &old) != 0) return SIG_ERR;
    return old.sa_handler;
}
