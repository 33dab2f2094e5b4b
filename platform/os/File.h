// Host files opened by path, read and written at byte offsets, with byte-range locks.
// This is the one doorway to file descriptors and locks: the xBase engine and the numbered file
// handles are built on it. Locks are open-file-description locks (F_OFD_SETLK), so closing one
// descriptor of a file never drops a lock held through another descriptor of the same process,
// and two File objects on one file lock against each other as two processes do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace os {

// A failed host call: the operation, the file and the errno it gave.
class Error : public std::runtime_error {
  public:
    Error(std::string op, std::string path, int err);
    const std::string& op() const { return op_; }
    const std::string& path() const { return path_; }
    int err() const { return err_; }

  private:
    std::string op_, path_;
    int err_;
};

class File {
  public:
    enum class Mode {
        Read,       // existing file, read only
        ReadWrite,  // existing file, read and write
        Create,     // read and write; created empty when missing
        Truncate,   // read and write; created or emptied
    };
    enum class Lock { Shared, Exclusive };

    File() = default;
    // Throws os::Error when the file cannot be opened.
    File(const std::string& path, Mode mode);
    ~File();
    File(File&& o) noexcept;
    File& operator=(File&& o) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Opens without throwing: returns false and leaves errno in *err.
    bool open(const std::string& path, Mode mode, int* err = nullptr);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    bool writable() const { return writable_; }
    // Whether this open (Mode::Create) made the file: it was not there before.
    bool made() const { return made_; }

    // Reads up to n bytes at off; returns the bytes read (fewer at the end of the file).
    std::size_t readAt(std::uint64_t off, void* buf, std::size_t n) const;
    // Writes all n bytes at off, extending the file as needed. Throws os::Error on failure.
    void writeAt(std::uint64_t off, const void* buf, std::size_t n);
    // Writes all n bytes at the end of the file as it is at that moment, even when other
    // handles or processes append too (an append-only write). Throws os::Error on failure.
    void append(const void* buf, std::size_t n);
    std::uint64_t size() const;
    void truncate(std::uint64_t len);
    void sync();

    // Byte-range locks on [off, off+len); len 0 means to the end of the file and beyond.
    // With wait false, returns false at once when another holder conflicts.
    bool lock(std::uint64_t off, std::uint64_t len, Lock kind, bool wait);
    void unlock(std::uint64_t off, std::uint64_t len);

    int fd() const { return fd_; }
    // The file itself (device and inode), the same for every handle and name of one file.
    struct Id {
        std::uint64_t dev = 0, ino = 0;
        bool operator==(const Id&) const = default;
        bool operator<(const Id& o) const { return dev != o.dev ? dev < o.dev : ino < o.ino; }
    };
    Id id() const;

    // Whether the file lies on a disk of this machine (a local file system whose shared
    // mappings see every write to the file at once), not on a network share.
    bool onLocalDisk() const;

    // Fault injection for crash tests: a function called with the file's path before every
    // change a File makes to a file (writeAt, append, truncate). A test ends the process
    // there to leave the files as a crash at that write would. nullptr (the default): none.
    using ChangeHook = void (*)(const std::string& path);
    static void setChangeHook(ChangeHook hook);

    // A watcher told before every overwrite or truncation of a file (writeAt, truncate), so
    // that a journal can keep the bytes about to change first. Not told of append (files that
    // only grow at their end: logs) nor of the writes through a file opened with Truncate (its
    // old content went at the open: files written whole). A watcher that throws (os::Error)
    // stops the change. One for the process; nullptr (the default): none.
    class Watcher {
      public:
        virtual ~Watcher() = default;
        virtual void beforeWrite(File& f, std::uint64_t off, std::size_t n) = 0;
        virtual void beforeTruncate(File& f, std::uint64_t len) = 0;
    };
    static void setWatcher(Watcher* w);

  private:
    int fd_ = -1;
    bool writable_ = false;
    bool whole_ = false;  // opened with Truncate
    bool made_ = false;   // made by the open (Create)
    Id id_{};
    std::string path_;
};

// A read-only shared mapping of the first len bytes of a file, seeing the file's writes as
// they are made (only on a local disk: File::onLocalDisk). Reading a mapped byte beyond the
// file's end is a fault, so callers read only what the file is known to hold.
class FileMap {
  public:
    FileMap() = default;
    ~FileMap() { unmap(); }
    FileMap(const FileMap&) = delete;
    FileMap& operator=(const FileMap&) = delete;
    // Maps len bytes (replacing an earlier mapping); false when the host refuses.
    bool map(const File& f, std::size_t len);
    void unmap();
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return len_; }

  private:
    const unsigned char* data_ = nullptr;
    std::size_t len_ = 0;
};

// Holds a byte-range lock for its lifetime.
class RangeLock {
  public:
    RangeLock() = default;
    RangeLock(File& f, std::uint64_t off, std::uint64_t len, File::Lock kind)
        : f_(&f), off_(off), len_(len) {
        f.lock(off, len, kind, true);
    }
    ~RangeLock() { release(); }
    RangeLock(RangeLock&& o) noexcept : f_(o.f_), off_(o.off_), len_(o.len_) { o.f_ = nullptr; }
    RangeLock& operator=(RangeLock&& o) noexcept {
        if (this != &o) {
            release();
            f_ = o.f_, off_ = o.off_, len_ = o.len_;
            o.f_ = nullptr;
        }
        return *this;
    }
    RangeLock(const RangeLock&) = delete;
    RangeLock& operator=(const RangeLock&) = delete;
    void release() {
        if (f_) f_->unlock(off_, len_);
        f_ = nullptr;
    }

  private:
    File* f_ = nullptr;
    std::uint64_t off_ = 0, len_ = 0;
};

}  // namespace os
