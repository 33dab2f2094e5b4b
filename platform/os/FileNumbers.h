// Numbered file handles as the programs use them: a file is opened under a number the caller
// chooses, then read and written through that number until it is closed.
//   Input    existing file, read line by line; missing file: os::Error (ENOENT)
//   Output   created or emptied, written line by line
//   Append   created when missing, every write goes to the end of the file
//   Random   fixed-length records numbered from 1, record n at byte (n - 1) x length; created
//            empty when missing; shared with other handles and processes (no lock is taken)
//   Binary   bytes at positions numbered from 1; created empty when missing
// Lines are written with CR LF; reading takes LF or CR LF as the end of a line. Whole numbers in
// records are signed 32-bit, least significant byte first. Reading past the end of a file
// gives blanks for text and 0 for numbers; writing past it extends the file.
//
// A FileTable belongs to one program state: two tables never share numbers. Nothing is cached
// for Random and Binary handles, so two handles on one file see each other's writes at once;
// on a network share each of their reads and writes first drops the system's copy of the pages
// it touches (File::dropCached), so that a read under the update lock sees every other PC's
// last write, and the journal of a save keeps the bytes the server held before a write.
// Errors are os::Error: EBUSY for a number already open, EBADF for a number not open or used
// in a mode that does not allow the call, EINVAL for a bad number, length or position, EFBIG for
// a file larger than what it holds can be.
//
// Every file read beside the tables (the data folder's, the private folder's, the outboxes') is
// read within a bound fit for what it holds (Holds): a larger file is refused at its open, before
// a byte of it is read, as a name that is not a regular file is, so that a file grown or planted
// by mistake (a sparse file of gigabytes) costs neither the time nor the memory of reading it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/os/File.h"

namespace os {

enum class OpenFor { Input, Output, Append, Random, Binary };

// What a file read beside the tables holds, which bounds its size.
enum class Holds {
    Settings,  // a configuration or a short list kept by hand: a few KB (64 KB at most)
    Work,      // what a year of work writes, or a list of that size: 64 MB at most
};
std::uint64_t boundOf(Holds holds);

// The whole file at path (a host path), read within the bound of what it holds. os::Error as the
// open gives it (ENOENT, EISDIR, ESPIPE, ELOOP), EFBIG for a larger file (refused before it is
// read, or when it grows past the bound while it is read).
std::string readWhole(const std::string& hostPath, Holds holds);

// Records in a fixed-record file of the given size: (bytes + 1) / recLen, the fraction dropped,
// so a last record one byte short still counts. 0 for recLen below 1.
std::int64_t recordCount(std::uint64_t bytes, int recLen);

class FileTable {
  public:
    FileTable() = default;
    ~FileTable() = default;
    FileTable(FileTable&&) noexcept = default;
    FileTable& operator=(FileTable&&) noexcept = default;
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // Opens the file (a path as the programs name it, found through os::resolve) under number
    // no (1 and above). recLen is the record length of a Random file (1 and above). A file
    // opened for reading (Input, Random, Binary) larger than the bound of what it holds is
    // refused (EFBIG); Input lines are read only within that bound (EFBIG past it).
    void open(int no, std::string_view path, OpenFor mode, int recLen = 128,
              Holds holds = Holds::Work);
    void open(int no, std::string_view path, OpenFor mode, Holds holds) {
        open(no, path, mode, 128, holds);
    }
    // Closing a number that is not open does nothing.
    void close(int no);
    void closeAll();
    bool isOpen(int no) const;
    // The host path the number was opened on.
    const std::string& path(int no) const;
    OpenFor mode(int no) const;
    int recordLength(int no) const;
    // The open file, for byte-range locks taken by the layers above.
    File& file(int no);

    // Input: the next line without its line end (CR LF, LF or CR alone); false (line emptied) at
    // the end of the file.
    bool lineInput(int no, std::string& line);
    // Output and Append: the text and CR LF; write() leaves the line open.
    void print(int no, std::string_view text);
    void write(int no, std::string_view text);
    // Output and Append: every later write of the number (a print with its line end) is first
    // offered to fits with its length in bytes; one it refuses is not written, and the caller
    // goes on as if it were. Until the number is closed.
    void limitWrites(int no, std::function<bool(std::size_t bytes)> fits);

    // Random: record rec (1 and above), recLen bytes; blanks where the file ends.
    std::string getRecord(int no, std::int64_t rec);
    // Random: writes data at the start of record rec; bytes of the record past data are left
    // as they are. Data longer than the record length is refused (EINVAL).
    void putRecord(int no, std::int64_t rec, std::string_view data);

    // A 32-bit integer at the start of record pos (Random, record length 4 or more) or at byte
    // position pos (Binary); 0 past the end.
    std::int32_t getLong(int no, std::int64_t pos);
    void putLong(int no, std::int64_t pos, std::int32_t value);

    // Binary: n bytes from byte position pos (1 and above); zero bytes where the file ends.
    std::string getBytes(int no, std::int64_t pos, std::size_t n);
    void putBytes(int no, std::int64_t pos, std::string_view data);

    // The file's length in bytes.
    std::uint64_t lof(int no) const;
    // Random: recordCount(lof, recLen), the file's length as it is now.
    std::int64_t records(int no) const;
    // Input: no more bytes to read. Random and Binary: the last read went past the end.
    // Output and Append: always true.
    bool eof(int no) const;

  private:
    struct Handle {
        File file;
        OpenFor mode = OpenFor::Input;
        int recLen = 128;
        std::uint64_t bound = 0;  // Input: no line is read past it
        std::uint64_t pos = 0;  // Input: next byte to read; Output: next byte to write
        std::string buf;        // Input: bytes read ahead from bufAt
        std::uint64_t bufAt = 0;
        bool pastEnd = false;  // Random, Binary: the last read went past the end
        std::function<bool(std::size_t)> fits;  // Output, Append: limitWrites
    };
    Handle& handle(int no, const char* op);
    const Handle& handle(int no, const char* op) const;
    std::uint64_t recordOffset(const Handle& h, std::int64_t pos, int no, const char* op) const;
    std::string readPadded(Handle& h, std::uint64_t off, std::size_t n, char pad);

    std::map<int, Handle> handles_;
};

}  // namespace os
