// The new file beside its name: made, written, flushed and renamed over it (FileBeside.h).
#include "shared/records/FileBeside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/os/FileOps.h"

namespace shared {

void RewriteInSave(const std::string& path, std::string_view bytes) {
    // Opened for a change in place (not emptied at the open), so the journal sees both the
    // write and the cut.
    os::File f(path, os::File::Mode::Create);
    if (!bytes.empty()) f.writeAt(0, bytes.data(), bytes.size());
    if (f.size() > bytes.size()) f.truncate(bytes.size());
}

bool FileBeside::Open(const std::string& path, mode_t mode) {
    Discard();
    path_ = path;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return false;
    ::close(fd);
    made_ = true;
    // Written through the host layer's file, whose fault hooks see every write and flush.
    if (!file_.open(path, os::File::Mode::ReadWrite)) {
        Discard();
        return false;
    }
    size_ = 0;
    flushed_ = false;
    return true;
}

bool FileBeside::Write(std::string_view bytes) {
    if (!file_.isOpen()) return false;
    try {
        file_.writeAt(size_, bytes.data(), bytes.size());
        size_ += bytes.size();
        flushed_ = false;
        return true;
    } catch (const os::Error&) {
        Discard();
        return false;
    }
}

bool FileBeside::Flush(bool folderToo) {
    if (!file_.isOpen()) return false;
    try {
        file_.sync();
        if (folderToo) {
            const std::filesystem::path p(path_);
            os::syncFolder(p.has_parent_path() ? p.parent_path().string() : ".");
        }
    } catch (const os::Error&) {
        Discard();
        return false;
    }
    flushed_ = true;
    return true;
}

bool FileBeside::RenameOver(const std::string& target) {
    if (!made_) return false;
    file_.close();
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    made_ = false;
    return true;
}

void FileBeside::Discard() {
    file_.close();
    if (!made_) return;
    made_ = false;
    ::unlink(path_.c_str());
}

void FileBeside::Leave() {
    file_.close();
    made_ = false;
}

}  // namespace shared
