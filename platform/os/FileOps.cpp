// Whole-file operations over the host's calls.
#include "platform/os/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/File.h"
#include "platform/os/Paths.h"
#include "platform/os/SyncHook.h"

namespace os {

bool exists(std::string_view path) {
    struct stat st;
    return ::stat(resolve(path).c_str(), &st) == 0;
}

bool isFolder(std::string_view path) {
    struct stat st;
    return ::stat(resolve(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void removeFile(std::string_view path) {
    std::string p = resolve(path);
    if (::unlink(p.c_str()) != 0) throw Error("delete", p, errno);
}

void renameFile(std::string_view from, std::string_view to) {
    std::string a = resolve(from), b = resolve(to);
    if (::rename(a.c_str(), b.c_str()) != 0) throw Error("rename", a + " to " + b, errno);
}

bool renameNew(std::string_view from, std::string_view to) {
    std::string a = resolve(from), b = resolve(to);
    struct stat st;
    // resolve() gives the existing name in any letter case, so this sees "X.OLD" for "x.old".
    if (::lstat(b.c_str(), &st) == 0) return false;
    // RENAME_NOREPLACE closes the gap between the look and the rename for the exact name.
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    throw Error("rename", a + " to " + b, errno);
}

void copyFile(std::string_view from, std::string_view to) {
    std::string a = resolve(from), b = resolve(to);
    File src(a, File::Mode::Read);
    // A copy onto itself would empty the file before reading it: leave it as it is.
    struct stat sa, sb;
    if (::stat(b.c_str(), &sb) == 0 && ::fstat(src.fd(), &sa) == 0 && sa.st_dev == sb.st_dev &&
        sa.st_ino == sb.st_ino)
        return;
    File dst(b, File::Mode::Truncate);
    std::vector<char> buf(1 << 16);
    std::uint64_t off = 0;
    for (;;) {
        std::size_t n = src.readAt(off, buf.data(), buf.size());
        if (n == 0) break;
        dst.writeAt(off, buf.data(), n);
        off += n;
    }
}

void makeFolder(std::string_view path) {
    std::string p = resolve(path);
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    for (std::size_t i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p[i] != '/') continue;
        std::string part = p.substr(0, i);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) throw Error("mkdir", part, errno);
    }
    struct stat st;
    if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw Error("mkdir", p, ENOTDIR);
}

void syncFolder(std::string_view path) {
    std::string p = resolve(path);
    if (int err = syncHookSays(p)) throw Error("sync", p, err);
    int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw Error("open", p, errno);
    int rc = ::fsync(fd), err = errno;
    ::close(fd);
    if (rc != 0) throw Error("sync", p, err);
}

}  // namespace os
