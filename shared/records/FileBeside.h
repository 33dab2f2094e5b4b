// A new file written beside the name it is to take: made under its own name (never through a
// link, refused when something has that name already), written, flushed with its folder's
// names, and renamed over the name. The private folder's files and a save's run files are both
// written by it. A file of the data folder that a save writes whole (a customer's note) is
// written in place instead (RewriteInSave), so that the save's journal keeps it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/File.h"

namespace shared {

// Writes bytes as the whole file at path (made when missing) in place, within the save that holds
// the data folder's update lock: the save's journal keeps the old bytes and size first, so a save
// put back or stopped before its commit leaves the old file whole (or none, when the save made
// it), and the commit puts the new one on disk before the save is told done. Never through a
// link; a name that is not a regular file is refused. Throws os::Error.
void RewriteInSave(const std::string& path, std::string_view bytes);

class FileBeside {
  public:
    FileBeside() = default;
    ~FileBeside() { Discard(); }
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Makes the new file at path with the mode (0600 or 0666 before the umask); false when it
    // cannot be made.
    bool Open(const std::string& path, mode_t mode);
    // Adds bytes; false when they cannot be written (the new file is then removed).
    bool Write(std::string_view bytes);
    // Puts the bytes on disk, and with folderToo its folder's names; false when it fails (the new
    // file is then removed).
    bool Flush(bool folderToo);
    // Renames the new file over target (closing it first). False when the rename fails: the new
    // file then stays, for the caller to Discard or to leave.
    bool RenameOver(const std::string& target);
    // Removes the new file while it is still ours (not once renamed or left).
    void Discard();
    // The new file is no longer ours to remove (left for another to settle).
    void Leave();

    bool Made() const { return made_; }
    bool Flushed() const { return flushed_; }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    os::File file_;
    std::uint64_t size_ = 0;
    bool made_ = false;     // the new file is there and ours to remove
    bool flushed_ = false;  // what was written is on disk
};

}  // namespace shared
