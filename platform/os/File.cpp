// Host files: POSIX descriptors with pread/pwrite and open-file-description locks.
#include "platform/os/File.h"
#include "platform/os/SyncHook.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace os {

namespace {
File::ChangeHook changeHook = nullptr;
SyncHook syncHook = nullptr;
File::Watcher* watcher = nullptr;
}  // namespace

void File::setChangeHook(ChangeHook hook) {
    changeHook = hook;
}

void setSyncHook(SyncHook hook) {
    syncHook = hook;
}

void File::setWatcher(Watcher* w) {
    watcher = w;
}

Error::Error(std::string op, std::string path, int err)
    : std::runtime_error(op + " " + path + ": " + std::strerror(err)),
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
    : fd_(o.fd_), writable_(o.writable_), whole_(o.whole_), path_(std::move(o.path_)) {
    o.fd_ = -1;
}

File& File::operator=(File&& o) noexcept {
    if (this != &o) {
        close();
        fd_ = o.fd_;
        writable_ = o.writable_;
        whole_ = o.whole_;
        path_ = std::move(o.path_);
        o.fd_ = -1;
    }
    return *this;
}

bool File::open(const std::string& path, Mode mode, int* err) {
    close();
    int flags = O_CLOEXEC;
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
    }
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (err) *err = errno;
        return false;
    }
    fd_ = fd;
    writable_ = mode != Mode::Read;
    whole_ = mode == Mode::Truncate;
    path_ = path;
    return true;
}

void File::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::size_t File::readAt(std::uint64_t off, void* buf, std::size_t n) const {
    std::size_t done = 0;
    auto* p = static_cast<char*>(buf);
    while (done < n) {
        ssize_t r = ::pread(fd_, p + done, n - done, static_cast<off_t>(off + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw Error("read", path_, errno);
        }
        if (r == 0) break;
        done += static_cast<std::size_t>(r);
    }
    return done;
}

void File::writeAt(std::uint64_t off, const void* buf, std::size_t n) {
    if (watcher && !whole_ && n > 0) watcher->beforeWrite(*this, off, n);
    if (changeHook) changeHook(path_);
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
}

std::uint64_t File::size() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) throw Error("stat", path_, errno);
    return static_cast<std::uint64_t>(st.st_size);
}

File::Id File::id() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0) throw Error("stat", path_, errno);
    return Id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

void File::truncate(std::uint64_t len) {
    if (watcher && !whole_) watcher->beforeTruncate(*this, len);
    if (changeHook) changeHook(path_);
    if (::ftruncate(fd_, static_cast<off_t>(len)) != 0) throw Error("truncate", path_, errno);
}

void File::sync() {
    if (syncHook)
        if (int err = syncHook(path_)) throw Error("sync", path_, err);
    if (::fdatasync(fd_) != 0) throw Error("sync", path_, errno);
}

bool File::lock(std::uint64_t off, std::uint64_t len, Lock kind, bool wait) {
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = kind == Lock::Shared ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(off);
    fl.l_len = static_cast<off_t>(len);
    for (;;) {
        if (::fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
        if (errno == EINTR) continue;
        if (!wait && (errno == EAGAIN || errno == EACCES)) return false;
        throw Error("lock", path_, errno);
    }
}

bool File::onLocalDisk() const {
    struct statfs st;
    if (fd_ < 0 || ::fstatfs(fd_, &st) != 0) return false;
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

bool FileMap::map(const File& f, std::size_t len) {
    unmap();
    if (len == 0) return false;
    void* p = ::mmap(nullptr, len, PROT_READ, MAP_SHARED, f.fd(), 0);
    if (p == MAP_FAILED) return false;
    data_ = static_cast<const unsigned char*>(p);
    len_ = len;
    return true;
}

void FileMap::unmap() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), len_);
    data_ = nullptr;
    len_ = 0;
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
