// Whole-file operations over the host's calls.
#include "platform/os/FileOps.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/File.h"
#include "platform/os/Paths.h"
#include "platform/os/SyncHook.h"

namespace os {

namespace {

// os::Error (ELOOP) when the name is a symbolic link: a file written whole never goes through
// one, and a link met is named rather than silently replaced.
void refuseLink(const std::string& p, const char* op) {
    struct stat st;
    if (::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) throw Error(op, p, ELOOP);
}

// Writes a new file beside the name and renames it over the name: the name holds the old file or
// the whole new one, and nothing planted as the name or as the new one is followed (the new one
// is made only where no name is; a leftover of an earlier run goes first, and unlink removes a
// link, never its target).
template <class Fill>
void writeBeside(const std::string& p, Fill fill) {
    refuseLink(p, "write");
    const std::string temp = p + ".new";
    ::unlink(temp.c_str());
    File out(temp, File::Mode::New);
    try {
        fill(out);
        out.sync();
        out.close();
        if (::rename(temp.c_str(), p.c_str()) != 0) throw Error("rename", temp + " to " + p, errno);
    } catch (...) {
        out.close();
        ::unlink(temp.c_str());
        throw;
    }
}

}  // namespace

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
    refuseLink(a, "rename");  // a link keeps its name: it would be refused under the new one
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
    // A copy onto itself leaves the file as it is.
    struct stat sa, sb;
    if (::lstat(b.c_str(), &sb) == 0 && ::fstat(src.fd(), &sa) == 0 && sa.st_dev == sb.st_dev &&
        sa.st_ino == sb.st_ino)
        return;
    writeBeside(b, [&src](File& dst) {
        std::vector<char> buf(1 << 16);
        std::uint64_t off = 0;
        for (;;) {
            std::size_t n = src.readAt(off, buf.data(), buf.size());
            if (n == 0) break;
            dst.writeAt(off, buf.data(), n);
            off += n;
        }
    });
}

void writeWholeFile(std::string_view path, std::string_view bytes) {
    writeBeside(resolve(path), [bytes](File& out) { out.writeAt(0, bytes.data(), bytes.size()); });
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

bool namesChangeable(std::string_view folder, int* err) {
    const std::string p = resolve(folder);
    if (::faccessat(AT_FDCWD, p.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return true;
    if (err) *err = errno;
    return false;
}

namespace {
// Whether the process may remove another user's file from a folder with restricted deletion.
bool removesAnyones() {
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &head, caps) != 0) return ::geteuid() == 0;
    return (caps[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
}
}  // namespace

bool removable(std::string_view folder, std::string_view name, int* err) {
    const std::string dir = resolve(folder);
    if (!namesChangeable(dir, err)) return false;
    struct stat d, f;
    if (::stat(dir.c_str(), &d) != 0) {
        if (err) *err = errno;
        return false;
    }
    if ((d.st_mode & S_ISVTX) == 0) return true;
    const std::string path = (dir.empty() || dir.back() == '/' ? dir : dir + '/') + std::string(name);
    if (::lstat(path.c_str(), &f) != 0) {
        if (errno == ENOENT) return true;
        if (err) *err = errno;
        return false;
    }
    const uid_t me = ::geteuid();
    if (f.st_uid == me || d.st_uid == me || removesAnyones()) return true;
    if (err) *err = EPERM;
    return false;
}

void syncFolder(std::string_view path) {
    std::string p = resolve(path);
    if (int err = syncHookSays(p)) throw Error("sync", p, err);
    int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw Error("open", p, errno);
    int rc = ::fsync(fd), err = errno;
    ::close(fd);
    if (rc != 0) throw Error("sync", p, err);
    namesFlushed(path);
    if (p != path) namesFlushed(p);
}

}  // namespace os
