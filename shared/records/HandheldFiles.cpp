// The hand-held exchange files: the OPL database container (writer and checking reader), the
// names of returned files, the exchange folder and the record builders of the returned kinds.
// Reads "c:\vidi32\hhenv.dat"; reads and writes files of the exchange folder.
#include "platform/os/FileNumbers.h"
#include "shared/records/HandheldFiles.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/os/Env.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace shared {

namespace {

// Fifteen characters; with the zero byte OdbHeader adds they fill the first 16 bytes, which
// CheckHhBytes compares as one piece.
constexpr char kSignature[] = "OPLDatabaseFile";

// Low byte first, whatever the byte order of the machine: 22 gives the bytes 16 00 in hex.
std::string word(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// Right-justified in blanks to the width; a longer text keeps its last characters.
std::string rightIn(std::string_view text, int width) {
    std::string t(text);
    if (static_cast<int>(t.size()) >= width) return t.substr(t.size() - width);
    return std::string(width - t.size(), ' ') + t;
}

std::string num(int v, int width) {
    return rightIn(std::to_string(v), width);
}

std::string readWhole(const std::string& path) {
    return os::readWhole(os::resolve(path), os::Holds::Work);
}

}  // namespace

// ---- The container ---------------------------------------------------------------------------

std::string OdbHeader(int fields) {
    // The layout is fixed up to byte 23: signature and zero byte in 0-15, three words in 16-21,
    // the field count in 22. One byte per field follows from 24, so a three-field header is 27
    // bytes long. CheckHhBytes compares files against this same text, so a change here also
    // changes which files are accepted.
    std::string h(kSignature);
    h += '\0';
    h += word(0x111F) + word(22) + word(0x110F);
    h += static_cast<char>(fields);
    h += static_cast<char>(0x20);
    h += std::string(fields, '\x03');
    return h;
}

std::string OdbRecord(const std::vector<std::string>& fields) {
    std::string data;
    for (const auto& f : fields) {
        // The length takes one byte, so a field may hold at most 255 characters.
        data += static_cast<char>(f.size());
        data += f;
    }
    int len = static_cast<int>(data.size());
    // The data length is split over 12 bits: the low 8 in the first byte, the high 4 beside the
    // 0x10 mark in the second. Fields of 4, 4 and 3 characters make 5 + 5 + 4 = 14 data bytes and
    // the header 0E 10. A record must therefore stay within 4095 data bytes.
    std::string rec{static_cast<char>(len & 0xFF), static_cast<char>(0x10 | ((len >> 8) & 0x0F))};
    return rec + data;
}

void OdbFile::Create(const std::string& path, int fields) {
    // An existing file of that name is emptied here, before the header goes in at its start.
    file_ = os::File(os::resolve(path), os::File::Mode::Truncate);
    std::string h = OdbHeader(fields);
    file_.writeAt(0, h.data(), h.size());
}

void OdbFile::WriteRecord(const std::vector<std::string>& fields) {
    std::string r = OdbRecord(fields);
    // Appends at the file's present end, so Create has to come first to put the header before the
    // records.
    file_.writeAt(file_.size(), r.data(), r.size());
}

void OdbFile::Close() {
    file_.close();
}

// ---- Layouts and the checking reader ---------------------------------------------------------

int HhLayout::RecordLength() const {
    // Two header bytes, then a length byte and the characters of each field: widths 4, 4 and 3
    // give 2 + 5 + 5 + 4 = 16.
    int n = 2;
    for (int w : widths) n += 1 + w;
    return n;
}

// The widths must stay those of the record builders at the end of the file. The field count
// matters only for kind C, which comes with or without a credit type; a C file with any other
// count gets the three-field layout and is then refused by CheckHhBytes on its count.
std::optional<HhLayout> LayoutOfKind(char kind, int fields) {
    switch (std::toupper(static_cast<unsigned char>(kind))) {
        case 'S':
            return HhLayout{{4, 4, 3}, {true, true, true}};
        case 'C':
            if (fields == 4) return HhLayout{{4, 4, 3, 1}, {true, true, true, true}};
            return HhLayout{{4, 4, 3}, {true, true, true}};
        case 'R':
        case 'O':
        case 'E':
        case 'Q':
            return HhLayout{{2, 4, 4}, {false, true, true}};
        case 'P':
            return HhLayout{{4, 8, 1, 6}, {false, false, false, false}};
        case 'K':
            return HhLayout{{2, 4, 5}, {false, true, true}};
        case 'D':
            return HhLayout{{2}, {true}};
        default:
            return std::nullopt;
    }
}

std::string HhFileRead::Describe() const {
    if (ok) return {};
    // A negative record number marks a fault of the file as a whole, set by ReadHhBytes, so no
    // place in the file is named.
    if (record < 0) return fault;
    if (record == 0) return "the header: " + fault;
    return "record " + std::to_string(record) + ": " + fault;
}

HhFileRead CheckHhBytes(std::string_view bytes, const HhLayout& layout) {
    HhFileRead r;
    // Records gathered before the fault are dropped, so a refused file never hands over part of
    // its contents.
    auto fail = [&](int record, std::string fault) {
        r.ok = false;
        r.records.clear();
        r.record = record;
        r.fault = std::move(fault);
        return r;
    };
    // A file created but never filled holds no records.
    if (bytes.empty()) {
        r.ok = true;
        return r;
    }
    const int n = static_cast<int>(layout.widths.size());
    const std::string head = OdbHeader(n);
    // Bytes 16-17 and 20-21 are left out of the comparison, so a file that differs from OdbHeader
    // only there is still accepted.
    if (bytes.size() < 22 || bytes.substr(0, 16) != std::string_view(head.data(), 16) ||
        bytes.substr(18, 2) != std::string_view(head.data() + 18, 2))
        return fail(0, "not a hand-held database file");
    if (bytes.size() < 24 || static_cast<unsigned char>(bytes[22]) != n)
        return fail(0, "not " + std::to_string(n) + " fields");
    if (bytes.size() < head.size() || bytes.substr(22, head.size() - 22) != head.substr(22))
        return fail(0, "the field information is not " + std::to_string(n) + " text fields");
    // All fields have fixed widths, so all records have one length and the loop can step from
    // record to record without reading their headers.
    const std::size_t len = layout.RecordLength();
    std::size_t off = head.size();
    for (int rec = 1; off < bytes.size(); ++rec, off += len) {
        if (bytes.size() - off < len) return fail(rec, "cut short");
        std::string_view b = bytes.substr(off, len);
        // Such a block still takes a full record's length and a record number: with the second one
        // skipped, a fault in the next is told as record 3.
        if (b[1] == '\0') continue;  // a block without data
        int dataLen = static_cast<int>(len) - 2;
        if (static_cast<unsigned char>(b[0]) != (dataLen & 0xFF) ||
            static_cast<unsigned char>(b[1]) != (0x10 | (dataLen >> 8)))
            return fail(rec, "the record header is not that of a " + std::to_string(dataLen) +
                                 "-byte record");
        std::vector<std::string> fields;
        // Starts behind the two header bytes; at each turn p stands on a field's length byte.
        std::size_t p = 2;
        for (int i = 0; i < n; ++i) {
            int w = layout.widths[i];
            if (static_cast<unsigned char>(b[p]) != w)
                return fail(rec, "field " + std::to_string(i + 1) + " is not " + std::to_string(w) +
                                     " characters");
            std::string f(b.substr(p + 1, w));
            // Blanks pass anywhere, so a wholly blank field counts as numeric; a sign or a decimal
            // point is refused.
            if (layout.numeric[i])
                for (char c : f)
                    if (c != ' ' && !std::isdigit(static_cast<unsigned char>(c)))
                        return fail(rec, "field " + std::to_string(i + 1) + " is not a number");
            fields.push_back(std::move(f));
            p += 1 + w;
        }
        r.records.push_back(std::move(fields));
    }
    r.ok = true;
    return r;
}

bool ReadHhBytes(const std::string& path, std::string& bytes, HhFileRead& r) {
    try {
        bytes = readWhole(path);
        return true;
    } catch (const os::Error& e) {
        r.record = -1;
        r.fault = "the file cannot be read (" + os::errorText(e.err()) + ")";
        return false;
    }
}

HhFileRead ReadHhFile(const std::string& path, char kind) {
    std::string bytes;
    if (HhFileRead r; !ReadHhBytes(path, bytes, r)) return r;
    // Byte 22 is the field count of the header. A file too short to have one counts as 0, and
    // CheckHhBytes then settles whether it is empty or faulty.
    int fields = bytes.size() > 22 ? static_cast<unsigned char>(bytes[22]) : 0;
    auto layout = LayoutOfKind(kind, fields);
    if (!layout) {
        HhFileRead r;
        r.fault = "no kind of returned file";
        return r;
    }
    return CheckHhBytes(bytes, *layout);
}

std::vector<std::pair<std::string, std::string>> NotFileNames(const std::string& folder,
                                                              const std::string& pattern) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code ec;
    // A folder that cannot be listed gives an empty result, and an error on the way ends the list
    // with what was found so far.
    for (fs::directory_iterator it(os::resolve(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!os::matchesPattern(name, pattern)) continue;
        std::error_code e1, e2;
        // fs::status follows links, so a link to a regular file is passed over here. A link to a
        // folder or to nothing goes on, and symlink_status below then sees the link itself.
        if (fs::is_regular_file(fs::status(it->path(), e1))) continue;  // listed, read as a file
        const fs::file_status own = fs::symlink_status(it->path(), e2);
        const int err = fs::is_symlink(own) ? ELOOP : fs::is_directory(own) ? EISDIR : ESPIPE;
        out.emplace_back(name, "the file cannot be read (" + os::errorText(err) + ")");
    }
    return out;
}

// ---- Names -----------------------------------------------------------------------------------

std::string WidenYear(std::string_view yy, YearPivot pivot) {
    std::string y(yy);
    // This pivot compares as text: "94" gives 2094 and "95" gives 1995.
    if (pivot == YearPivot::Confirm) return (y < "95" ? "20" : "19") + y;
    int v = ToInt(y);
    // The edge year itself still falls in 20xx: "80" gives 2080 and "81" gives 1981 for Run, while
    // the remaining pivot changes between "90" and "91".
    int edge = pivot == YearPivot::Run ? 80 : 90;
    return (v > edge ? "19" : "20") + y;
}

// Trucks 1-26 are A-Z and 27-36 are 0-9, so truck 28 is '1'. Any other number gives a zero
// character, which callers must not put into a name.
char TruckChar(int truck) {
    if (truck >= 1 && truck <= 26) return static_cast<char>('A' + truck - 1);
    if (truck >= 27 && truck <= 36) return static_cast<char>('0' + truck - 27);
    return 0;
}

int TruckOfChar(char c) {
    int code = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    // The inverse of TruckChar for letters and digits: '0' has code 48, and 48 + 43 - 64 = 27.
    return code < 65 ? code + 43 - 64 : code - 64;
}

bool IsHhName(std::string_view name, std::string_view ext) {
    if (name.size() != 8 + ext.size() || ext.empty()) return false;
    for (std::size_t i = 0; i < 8; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    // The extension is compared with its dot, without regard to case.
    return os::foldCase(name.substr(8)) == os::foldCase(ext);
}

std::optional<HhName> DecodeHhName(std::string_view name, YearPivot pivot) {
    if (name.size() < 12 || name[8] != '.') return std::nullopt;
    for (std::size_t i = 0; i < 8; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return std::nullopt;
    for (std::size_t i = 9; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return std::nullopt;
    std::string u = UCase(name.substr(0, 8));
    HhName h;
    h.kind = u[0];
    // The sixth character tells the two forms apart. A digit there is the second month digit of
    // kind, truck character, yymmdd: "SB240315" is truck 2 on 20240315. A letter there is the
    // month of kind, two-digit truck, yy, month, dd: "S0224C15" is the same truck and day.
    if (static_cast<unsigned char>(u[5]) <= 64) {
        for (int i = 2; i < 8; ++i)
            if (!std::isdigit(static_cast<unsigned char>(u[i]))) return std::nullopt;
        h.letterForm = true;
        h.truckChar = u[1];
        h.truck = TruckOfChar(u[1]);
        h.date = WidenYear(u.substr(2, 2), pivot) + u.substr(4, 4);
    } else {
        int month = u[5] - 64;
        // Letters A to L are the months; N, for example, would be 14 and is refused.
        if (month < 1 || month > 12) return std::nullopt;
        for (int i : {3, 4, 6, 7})
            if (!std::isdigit(static_cast<unsigned char>(u[i]))) return std::nullopt;
        h.letterForm = false;
        // The two truck characters are not among those checked above; a letter in them counts as
        // 0.
        auto digit = [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0;
        };
        h.truck = digit(u[1]) * 10 + digit(u[2]);
        std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
        h.date = WidenYear(u.substr(3, 2), pivot) + mm + u.substr(6, 2);
    }
    return h;
}

// Writes the two forms DecodeHhName reads, from a yyyymmdd date. The century is dropped, which is
// why reading a name back needs a YearPivot. Without the month letter the truck must be 1 to 36.
std::string HhFileName(char kind, int truck, std::string_view ymd, bool monthLetter,
                       std::string_view ext) {
    std::string ymd8(ymd);
    std::string name(1, kind);
    if (monthLetter) {
        name += IntZeroPad(std::to_string(truck), 2) + ymd8.substr(2, 2);
        name += static_cast<char>('A' + ToInt(ymd8.substr(4, 2)) - 1);
        name += ymd8.substr(6, 2);
    } else {
        name += TruckChar(truck);
        name += ymd8.substr(2, 6);
    }
    return name + std::string(ext);
}

// ---- The exchange folder ---------------------------------------------------------------------

std::string XferDir() {
    std::string dir = Trim(os::env("HH"));
    if (dir.empty() && os::exists("c:\\vidi32\\hhenv.dat")) {
        // A pointer file that cannot be read is treated like a blank one, so the default folder is
        // used; FindDataDir lets the same error through.
        try {
            std::string text = readWhole("c:\\vidi32\\hhenv.dat");
            dir = Trim(text.substr(0, text.find_first_of("\r\n")));
        } catch (const os::Error&) {
        }
    }
    if (dir.empty()) dir = "c:\\vidi32\\xfer\\";
    // Callers can join a file name directly, as the result always ends in a separator of the
    // path's own style.
    if (dir.back() != '\\' && dir.back() != '/') dir += os::isWindowsPath(dir) ? '\\' : '/';
    return dir;
}

// ---- Record builders -------------------------------------------------------------------------

std::vector<std::string> SalesFields(int cust, int prod, int qty) {
    return {num(cust, 4), num(prod, 4), num(qty, 3)};
}

std::vector<std::string> CreditFields(int cust, int prod, int qty, int creditType) {
    auto f = SalesFields(cust, prod, qty);
    // A negative credit type leaves the fourth field out; the file's header must then say three
    // fields, since LayoutOfKind picks the C layout by that count.
    if (creditType >= 0) f.push_back(num(creditType, 1));
    return f;
}

std::vector<std::string> MovementFields(int truck, int prod, int qty) {
    return {num(truck, 2), num(prod, 4), num(qty, 4)};
}

std::vector<std::string> PaymentFields(int cust, std::string_view amount, std::string_view type,
                                       std::string_view number) {
    // Amount, type and number are text, and kind P has no numeric check, so they may hold other
    // characters than digits.
    return {num(cust, 4), rightIn(amount, 8), rightIn(type, 1), rightIn(number, 6)};
}

std::vector<std::string> StockCountFields(int truck, int prod, int count) {
    return {num(truck, 2), num(prod, 4), num(count, 5)};
}

std::vector<std::string> DriverFields(int driver) {
    return {IntZeroPad(std::to_string(driver), 2)};
}

// Gives the bytes that Create and WriteRecord would put in a file. Each record must have as many
// fields as the header says, or CheckHhBytes refuses the result.
std::string HhFileBytes(const std::vector<std::vector<std::string>>& records, int fields) {
    std::string b = OdbHeader(fields);
    for (const auto& r : records) b += OdbRecord(r);
    return b;
}

}  // namespace shared
