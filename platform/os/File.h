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
#include <vector>

namespace os {

class File;
class FileMap;
namespace held {
void writeOut(const std::vector<File*>& files);
}

// The host's text for an errno, but for ELOOP (what opening a name that is a symbolic link
// gives here) our own: that the name is a link, which is not followed; so for EISDIR, ESPIPE
// and EFBIG (a file larger than its reader's bound).
std::string errorText(int err);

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
        New,        // read and write; created, and refused (EEXIST) when the name exists
    };
    enum class Lock { Shared, Exclusive };

    File() = default;
    // Throws os::Error when the file cannot be opened. A name that is a symbolic link is
    // never followed: the open fails with ELOOP (its message says the name is a link).
    File(const std::string& path, Mode mode);
    ~File();
    File(File&& o) noexcept;
    File& operator=(File&& o) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Only a regular file is opened, and the open never waits: a folder is refused with EISDIR
    // (but for a Read of a name ending with "/", which asks for a folder), a FIFO, a device or a
    // socket with ESPIPE; errorText names both.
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
    // Writes as writeAt does (its watcher, hooks and held changes alike, past the file's end
    // too), the bytes stored through map, a writable mapping of this file, when it covers them
    // and the file is known to hold them (the size this handle last took, its own writes and
    // cuts): no system call. Bytes past that go through writeAt. A store moves the file's time
    // only at the first store into a page since the system read it in or last wrote it out, so
    // the caller dates the file by a writeAt of the same change. Where the system refuses the
    // store (a full disk, a failing one, the file cut under the mapping), the bytes go through
    // writeAt, which tells why.
    void writeMapped(FileMap& map, std::uint64_t off, const void* buf, std::size_t n);
    // Writes all n bytes at the end of the file as it is at that moment, even when other
    // handles or processes append too (an append-only write). Throws os::Error on failure.
    void append(const void* buf, std::size_t n);
    // The file's size as its file system holds it now: on a network share asked of the server
    // (statx with a forced sync), never the size this machine saw last, which another PC's
    // writes may have left behind; on a local disk the file's own (fstat).
    std::uint64_t size() const;
    // The file's last modification time as the host keeps it, in nanoseconds since 1970.
    std::int64_t modified() const;
    // The modification time and, where the file system keeps one, the birth time (else -1), in
    // nanoseconds since 1970, with one host call; the modification time as modified() where the
    // call is not known. With them the size the host holds (-1 when not given), which on a
    // local disk is the size as size() gives it.
    struct Times {
        std::int64_t modified = 0;
        std::int64_t born = -1;
        std::int64_t size = -1;
        std::int64_t changed = -1;  // the status change time, which no caller can set
    };
    Times times() const;
    // Sets the file's modification time (nanoseconds since 1970); false when refused.
    bool setModified(std::int64_t ns);
    // Dates the file now, its time and status change time as its file system's clock gives them
    // (the one setting of times the system allows a user who may write the file without owning
    // it); false when refused.
    bool touch();
    void truncate(std::uint64_t len);
    void sync();

    // Byte-range locks on [off, off+len); len 0 means to the end of the file and beyond.
    // With wait false, returns false at once when another holder conflicts.
    bool lock(std::uint64_t off, std::uint64_t len, Lock kind, bool wait);
    // Whether a lock of that kind on [off, off+len) could be taken now, taking none: false
    // while another handle (of this process or another) holds a lock in its way.
    bool lockFree(std::uint64_t off, std::uint64_t len, Lock kind) const;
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
    // Forgets the pages of [off, off+len) (len 0: to the end of the file) that this machine's
    // system keeps of the file, so that the next reads of them ask the server and see what
    // other PCs wrote since (under a lock that keeps writers out: all of it). The range is
    // widened to the whole pages it touches. Nothing on a local disk, whose one cache every
    // process of the machine reads and writes.
    void dropCached(std::uint64_t off, std::uint64_t len) const;

    // A model of a network share's client that keeps a cache of the files it read, for tests
    // (platform/os/testing/CachingShare.h): the files it covers are taken as not on a local
    // disk, their reads and sizes go through it, and it is told of their writes, their cuts and
    // of dropCached. One for the process; nullptr (the default): none.
    class ClientCache {
      public:
        virtual ~ClientCache() = default;
        virtual bool covers(const File& f) = 0;
        // Up to n bytes at off, as this machine's client reads them (fewer at the end of the
        // file as it knows it).
        virtual std::size_t read(const File& f, std::uint64_t off, void* buf, std::size_t n) = 0;
        // The size asked of the server.
        virtual std::uint64_t size(const File& f) = 0;
        // After a write of n bytes at off through this machine.
        virtual void wrote(const File& f, std::uint64_t off, const void* buf, std::size_t n) = 0;
        // After a cut to len through this machine.
        virtual void cut(const File& f, std::uint64_t len) = 0;
        // dropCached, the range widened to whole pages of 4096 bytes (len 0: to the end).
        virtual void drop(const File& f, std::uint64_t off, std::uint64_t len) = 0;
        // The file's times as the server gives them, t holding the host's own (the file's
        // times and the modification time asked of it); as they are by default.
        virtual void times(const File& f, Times& t) {
            (void)f;
            (void)t;
        }
        // After the file was dated now through this machine (touch).
        virtual void touched(const File& f) { (void)f; }
    };
    static void setClientCache(ClientCache* c);

    // Fault injection for crash tests: a function called with the file's path before every
    // change a File makes to a file (writeAt, append, truncate). A test ends the process
    // there to leave the files as a crash at that write would. nullptr (the default): none.
    using ChangeHook = void (*)(const std::string& path);
    static void setChangeHook(ChangeHook hook);
    // For tests of a file changed under a program: a function called with the path before
    // every open a File makes (a test plants what stands there at the open it picks). nullptr
    // (the default): none.
    using OpenHook = void (*)(const std::string& path);
    static void setOpenHook(OpenHook hook);

    // A watcher told before every overwrite or truncation of a file (writeAt, truncate, with
    // the bytes about to be written), so that a journal can keep the bytes about to change, and
    // note what the write leaves, first. Not told of append (files that
    // only grow at their end: logs) nor of the writes through a file opened with Truncate or New
    // (it had no content left at the open: files written whole). A watcher that throws (os::Error)
    // stops the change. One for the process; nullptr (the default): none.
    class Watcher {
      public:
        virtual ~Watcher() = default;
        virtual void beforeWrite(File& f, std::uint64_t off, const void* b, std::size_t n) = 0;
        virtual void beforeTruncate(File& f, std::uint64_t len) = 0;
    };
    static void setWatcher(Watcher* w);

  private:
    void writeThrough(FileMap* map, std::uint64_t off, const void* buf, std::size_t n);
    friend void held::writeOut(const std::vector<File*>& files);
    int fd_ = -1;
    bool writable_ = false;
    bool whole_ = false;  // opened with Truncate or New
    bool made_ = false;   // made by the open (Create)
    Id id_{};
    std::string path_;
    // Bytes the file is known to hold: the size last taken through this handle, raised by its
    // writes and set by its cuts (another program's cut shows at the next size taken).
    mutable std::uint64_t known_ = 0;
};

// A shared mapping of the first len bytes of a file, seeing the file's writes as they are
// made (only on a local disk: File::onLocalDisk). Callers read only what the file is known to
// hold. A page the system cannot give (the file cut or emptied under the mapping by another
// program, a failing disk) ends no thread that reads or stores it: the read finds zeros there
// and lost() tells it, so the caller refuses what it read and maps again. Whatever handler of
// SIGBUS the program installs, before or after, gets every other SIGBUS. Writable when asked
// of a file opened for writing: File::writeMapped stores through it, and the file's flush
// (File::sync) writes out what was stored so as it writes out its writes.
class FileMap {
  public:
    FileMap() = default;
    ~FileMap() { unmap(); }
    FileMap(const FileMap&) = delete;
    FileMap& operator=(const FileMap&) = delete;
    // Maps len bytes (replacing an earlier mapping, lost() kept); false when the host refuses.
    bool map(const File& f, std::size_t len, bool writable = false);
    // Unmaps, and forgets lost().
    void unmap();
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return len_; }
    bool writable() const { return writable_; }
    // Whether a read or a store met a page the system could not give since the last unmap:
    // what was read through the mapping since may be zeros, not the file's. No system call.
    bool lost() const;

  private:
    friend class File;
    void release();
    // Copies n bytes to off; false when the system refused a page (nothing known of what
    // reached the mapping).
    bool store(std::uint64_t off, const void* buf, std::size_t n);
    unsigned char* data_ = nullptr;
    std::size_t len_ = 0;
    bool writable_ = false;
    int slot_ = -1;  // in the table of mappings the SIGBUS handler knows
    bool lost_ = false;  // lost before the last map
};

// The size of the file at path, asked as File::size() asks it (of the server on a network
// share); false, with errno in *err, when there is none.
bool fileSize(const std::string& path, std::uint64_t* size, int* err = nullptr);
// The identity (device and inode) of the file or folder at path, the name followed; false, with
// errno in *err, when there is none.
bool fileId(const std::string& path, File::Id* id, int* err = nullptr);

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
