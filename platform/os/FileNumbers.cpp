// Numbered file handles over os::File.
#include "platform/os/FileNumbers.h"

#include <algorithm>
#include <cerrno>

#include "platform/os/Paths.h"

namespace os {

namespace {

// Builds the operation text of an os::Error, so a failure names the call and the handle: "get" and
// 3 give "get #3".
std::string numbered(const char* op, int no) {
    return std::string(op) + " #" + std::to_string(no);
}

// Block size of lineInput's read-ahead, not a limit on line length: a longer line is gathered over
// several blocks.
constexpr std::size_t kReadAhead = 4096;

}  // namespace

std::uint64_t boundOf(Holds holds) {
    switch (holds) {
        case Holds::Settings:
            return std::uint64_t(64) << 10;
        case Holds::Work:
            break;
    }
    // Work leaves the switch and ends here, so a value outside the enum also gets the 64 MB bound
    // rather than none.
    return std::uint64_t(64) << 20;
}

std::string readWhole(const std::string& hostPath, Holds holds) {
    const std::uint64_t bound = boundOf(holds);
    File f;
    int err = 0;
    if (!f.open(hostPath, File::Mode::Read, &err)) throw Error("open", hostPath, err);
    const std::uint64_t size = f.size();
    if (size > bound) throw Error("read", hostPath, EFBIG);
    // One byte more than the bound shows a file that grew past it meanwhile.
    std::string out;
    // A 10-byte file gets 11 bytes of room: the first read can fill 10, the next returns 0 and
    // ends the loop without another resize.
    out.resize(static_cast<std::size_t>(size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            // The buffer never exceeds bound + 1 bytes, so filling it at that size proves the file
            // is too large. For Settings that is 65537 bytes.
            if (out.size() > bound) throw Error("read", hostPath, EFBIG);
            out.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bound + 1, out.size() * 2)));
        }
        const std::size_t n = f.readAt(got, out.data() + got, out.size() - got);
        if (n == 0) break;
        got += n;
    }
    // Cuts off the unused room, so the result has exactly the bytes read, even if the file shrank
    // after size() was taken.
    out.resize(got);
    return out;
}

std::int64_t recordCount(std::uint64_t bytes, int recLen) {
    // Also keeps the division below from a zero divisor and the cast from a negative length.
    if (recLen < 1) return 0;
    // With length 128, 383 bytes give 384 / 128 = 3 records, while 382 bytes give 2.
    return static_cast<std::int64_t>((bytes + 1) / static_cast<std::uint64_t>(recLen));
}

void FileTable::open(int no, std::string_view path, OpenFor mode, int recLen, Holds holds) {
    std::string host = resolve(path);
    if (no < 1) throw Error(numbered("open", no), host, EINVAL);
    if (mode == OpenFor::Random && recLen < 1) throw Error(numbered("open", no), host, EINVAL);
    // Must come before the file is opened: Output truncates, so a number already in use would
    // otherwise cost the file its contents.
    if (handles_.count(no)) throw Error(numbered("open", no), host, EBUSY);
    File::Mode fm = File::Mode::Create;
    switch (mode) {
        case OpenFor::Input:
            fm = File::Mode::Read;
            break;
        case OpenFor::Output:
            fm = File::Mode::Truncate;
            break;
        case OpenFor::Append:
        case OpenFor::Random:
        case OpenFor::Binary:
            fm = File::Mode::Create;
            break;
    }
    // The handle is built locally and enters the table only at the end, so a throw on the way
    // leaves the number free.
    Handle h;
    int err = 0;
    if (!h.file.open(host, fm, &err)) throw Error(numbered("open", no), host, err);
    h.bound = boundOf(holds);
    // Output has just been emptied and Append is never read through the table, so neither is held
    // to the bound here.
    if (mode == OpenFor::Input || (fm == File::Mode::Create && mode != OpenFor::Append))
        if (h.file.size() > h.bound) throw Error(numbered("open", no), host, EFBIG);
    h.mode = mode;
    // Length 1 lets recordOffset treat a Binary byte position as a record number. The recLen
    // argument is ignored for every mode but Random.
    h.recLen = mode == OpenFor::Random ? recLen : 1;
    handles_.emplace(no, std::move(h));
}

void FileTable::close(int no) {
    // The read-ahead, position and write limit go with the handle, so a number opened again starts
    // afresh.
    handles_.erase(no);
}

void FileTable::closeAll() {
    handles_.clear();
}

bool FileTable::isOpen(int no) const {
    return handles_.count(no) != 0;
}

const std::string& FileTable::path(int no) const {
    return handle(no, "path").file.path();
}

OpenFor FileTable::mode(int no) const {
    return handle(no, "mode").mode;
}

int FileTable::recordLength(int no) const {
    return handle(no, "len").recLen;
}

// The reference points into the table's entry: opening or closing other numbers leaves it valid,
// closing this one ends it.
File& FileTable::file(int no) {
    return handle(no, "file").file;
}

// Common lookup for the calls on an open number. op is the word the error text shows, and "(not
// open)" stands where the host path would be.
FileTable::Handle& FileTable::handle(int no, const char* op) {
    auto it = handles_.find(no);
    if (it == handles_.end()) throw Error(numbered(op, no), "(not open)", EBADF);
    return it->second;
}

const FileTable::Handle& FileTable::handle(int no, const char* op) const {
    auto it = handles_.find(no);
    if (it == handles_.end()) throw Error(numbered(op, no), "(not open)", EBADF);
    return it->second;
}

// Scans the read-ahead block for a line end and refills it when pos leaves it. For "ab", CR LF,
// "cd", the first call returns "ab" and moves pos to 4, the second returns "cd" at the end of the
// file, the third returns false.
bool FileTable::lineInput(int no, std::string& line) {
    Handle& h = handle(no, "line input");
    if (h.mode != OpenFor::Input) throw Error(numbered("line input", no), h.file.path(), EBADF);
    line.clear();
    bool any = false;
    for (;;) {
        std::uint64_t inBuf = h.pos - h.bufAt;
        // May be greater, not just equal: when a block from 0 ends with CR at 4095 and its LF
        // follows, pos becomes 4097 against 4096 buffered bytes.
        if (inBuf >= h.buf.size()) {
            h.bufAt = h.pos;
            h.buf.resize(kReadAhead);
            h.buf.resize(h.file.readAt(h.pos, h.buf.data(), kReadAhead));
            // A file that grew past its bound since it was opened is not read on.
            if (h.bufAt + h.buf.size() > h.bound)
                throw Error(numbered("line input", no), h.file.path(), EFBIG);
            inBuf = 0;
            if (h.buf.empty()) break;
        }
        std::size_t from = static_cast<std::size_t>(inBuf);
        // A line ends at CR LF, LF or CR alone.
        std::size_t end = h.buf.find_first_of("\r\n", from);
        // Set once a byte is found, so a last line without a line end is still returned, while a
        // file ending in CR LF yields no extra empty line.
        any = true;
        if (end == std::string::npos) {
            line.append(h.buf, from, std::string::npos);
            h.pos = h.bufAt + h.buf.size();
            continue;
        }
        line.append(h.buf, from, end - from);
        h.pos = h.bufAt + end + 1;
        if (h.buf[end] == '\r') {
            // The LF of a CR LF may stand in the next block.
            char next = 0;
            if (end + 1 < h.buf.size())
                next = h.buf[end + 1];
            else if (h.file.readAt(h.pos, &next, 1) != 1)
                next = 0;
            if (next == '\n') ++h.pos;
        }
        return true;
    }
    return any;
}

void FileTable::print(int no, std::string_view text) {
    std::string s(text);
    // Joined to the text before the write, so a limit sees the whole line and takes or refuses it
    // as one: "abc" is offered as 5 bytes.
    s += "\r\n";
    write(no, s);
}

void FileTable::write(int no, std::string_view text) {
    Handle& h = handle(no, "print");
    // An empty fits means no limit. A refused write returns before pos moves, so the next accepted
    // Output write follows the last one written without a gap.
    if ((h.mode == OpenFor::Append || h.mode == OpenFor::Output) && h.fits && !h.fits(text.size()))
        return;
    if (h.mode == OpenFor::Append) {
        h.file.append(text.data(), text.size());
    } else if (h.mode == OpenFor::Output) {
        h.file.writeAt(h.pos, text.data(), text.size());
        h.pos += text.size();
    } else {
        throw Error(numbered("print", no), h.file.path(), EBADF);
    }
}

void FileTable::limitWrites(int no, std::function<bool(std::size_t)> fits) {
    Handle& h = handle(no, "limitWrites");
    if (h.mode != OpenFor::Append && h.mode != OpenFor::Output)
        throw Error(numbered("limitWrites", no), h.file.path(), EBADF);
    h.fits = std::move(fits);
}

// Turns a number counted from 1 into a byte offset: record 3 of length 128 starts at 256, Binary
// position 3 at 2. Numbers below 1 are refused before the unsigned cast, where 0 would wrap to a
// huge offset.
std::uint64_t FileTable::recordOffset(const Handle& h, std::int64_t pos, int no,
                                      const char* op) const {
    if (h.mode != OpenFor::Random && h.mode != OpenFor::Binary)
        throw Error(numbered(op, no), h.file.path(), EBADF);
    if (pos < 1) throw Error(numbered(op, no), h.file.path(), EINVAL);
    return static_cast<std::uint64_t>(pos - 1) * static_cast<std::uint64_t>(h.recLen);
}

// The string starts as all padding and the read overwrites what the file has, so a short read
// leaves the tail padded. pastEnd is set anew each time: in a 256-byte file with length 128,
// reading record 2 leaves it false and record 3 sets it.
std::string FileTable::readPadded(Handle& h, std::uint64_t off, std::size_t n, char pad) {
    std::string s(n, pad);
    h.file.dropCached(off, n);
    std::size_t got = h.file.readAt(off, s.data(), n);
    h.pastEnd = got < n;
    return s;
}

std::string FileTable::getRecord(int no, std::int64_t rec) {
    Handle& h = handle(no, "get");
    // recordOffset accepts Binary as well, so the Random-only calls check the mode themselves.
    if (h.mode != OpenFor::Random) throw Error(numbered("get", no), h.file.path(), EBADF);
    std::uint64_t off = recordOffset(h, rec, no, "get");
    return readPadded(h, off, static_cast<std::size_t>(h.recLen), ' ');
}

void FileTable::putRecord(int no, std::int64_t rec, std::string_view data) {
    Handle& h = handle(no, "put");
    if (h.mode != OpenFor::Random) throw Error(numbered("put", no), h.file.path(), EBADF);
    std::uint64_t off = recordOffset(h, rec, no, "put");
    // Longer data would run into the following record.
    if (data.size() > static_cast<std::size_t>(h.recLen))
        throw Error(numbered("put", no), h.file.path(), EINVAL);
    h.file.dropCached(off, data.size());
    h.file.writeAt(off, data.data(), data.size());
}

std::int32_t FileTable::getLong(int no, std::int64_t pos) {
    Handle& h = handle(no, "get");
    std::uint64_t off = recordOffset(h, pos, no, "get");
    // Four bytes would reach into the next record. Binary is exempt because its recLen is 1.
    if (h.mode == OpenFor::Random && h.recLen < 4)
        throw Error(numbered("get", no), h.file.path(), EINVAL);
    std::string b = readPadded(h, off, 4, '\0');
    std::uint32_t v = 0;
    // Takes the highest byte first: 02 01 00 00 becomes 0x00000102, or 258. The unsigned char cast
    // keeps a byte such as FF from being sign-extended over the others.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

void FileTable::putLong(int no, std::int64_t pos, std::int32_t value) {
    Handle& h = handle(no, "put");
    std::uint64_t off = recordOffset(h, pos, no, "put");
    if (h.mode == OpenFor::Random && h.recLen < 4)
        throw Error(numbered("put", no), h.file.path(), EINVAL);
    // Shifts work on the unsigned form, so negative values split into their two's complement
    // bytes: -1 is written as FF FF FF FF.
    auto v = static_cast<std::uint32_t>(value);
    unsigned char b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
    h.file.dropCached(off, 4);
    h.file.writeAt(off, b, 4);
}

std::string FileTable::getBytes(int no, std::int64_t pos, std::size_t n) {
    Handle& h = handle(no, "get");
    if (h.mode != OpenFor::Binary) throw Error(numbered("get", no), h.file.path(), EBADF);
    return readPadded(h, recordOffset(h, pos, no, "get"), n, '\0');
}

void FileTable::putBytes(int no, std::int64_t pos, std::string_view data) {
    Handle& h = handle(no, "put");
    if (h.mode != OpenFor::Binary) throw Error(numbered("put", no), h.file.path(), EBADF);
    const std::uint64_t off = recordOffset(h, pos, no, "put");
    h.file.dropCached(off, data.size());
    h.file.writeAt(off, data.data(), data.size());
}

std::uint64_t FileTable::lof(int no) const {
    return handle(no, "lof").file.size();
}

std::int64_t FileTable::records(int no) const {
    const Handle& h = handle(no, "records");
    if (h.mode != OpenFor::Random) throw Error(numbered("records", no), h.file.path(), EBADF);
    return recordCount(h.file.size(), h.recLen);
}

bool FileTable::eof(int no) const {
    const Handle& h = handle(no, "eof");
    switch (h.mode) {
        case OpenFor::Input:
            // Compares with the current size, not the read-ahead, so it is true as soon as the
            // last line is taken and turns false again if the file grows.
            return h.pos >= h.file.size();
        case OpenFor::Random:
        case OpenFor::Binary:
            // Answers for the latest read only: reading exactly up to the end leaves it false, and
            // writes do not change it.
            return h.pastEnd;
        case OpenFor::Output:
        case OpenFor::Append:
            return true;
    }
    return true;
}

}  // namespace os
