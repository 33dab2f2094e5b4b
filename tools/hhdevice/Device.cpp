// The stand-in terminal's three commands over the device folder and the exchange folder.
// Reads and writes the download files (h*.odb, o*.odb, *.ord, z*.*) and the returned files
// (kind + truck + date + ".odb") of both folders.
#include "platform/os/FileNumbers.h"
#include "tools/hhdevice/Device.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <sstream>
#include <tuple>

#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/FolderList.h"
#include "platform/os/Paths.h"
#include "shared/records/HandheldFiles.h"
#include "shared/text/DateHelpers.h"
#include "shared/text/TextHelpers.h"

namespace hhdevice {

namespace {

// Paths in this file are made as folder + name with nothing between, so the folder has to end in a
// separator. A closing backslash counts as one, and an empty string stays empty instead of
// becoming "/".
std::string withSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
    return dir;
}

std::string readFile(const std::string& path) {
    return os::readWhole(os::resolve(path), os::Holds::Work);
}

// Replaces whatever the path held. load and round therefore overwrite a file of the same name in
// the device folder, while send has its own check against that.
void writeFile(const std::string& path, const std::string& bytes) {
    os::File f(os::resolve(path), os::File::Mode::Truncate);
    f.writeAt(0, bytes.data(), bytes.size());
}

// ASCII digits only: an empty word, a sign or a decimal point fails. The length is not limited
// here, so a caller that converts the text must bound it first.
bool isNumber(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// The fields a kind's file has: credits with a type have four.
int fieldCount(char kind, const std::vector<std::vector<std::string>>& records) {
    switch (kind) {
        case 'P':
            return 4;
        case 'd':
            return 1;
        case 'C':
            // The first credit record sets the count for its file; makeRound then compares every
            // record with it, so a mix of three and four fields is refused.
            return records.empty() ? 3 : static_cast<int>(records.front().size());
        default:
            return 3;
    }
}

// The name of a comma-separated sales file: yyyymmdd, 7 letters or digits, "." and the round
// in 3 digits starting "0".
bool isCsvName(const std::string& name) {
    // "20240315HHSALES.007" passes: 8 digits, 7 letters or digits, the dot at index 15, then
    // "007", 19 characters in all. The size is tested first because the later tests index up to
    // 18.
    if (name.size() != 19 || name.compare(0, 2, "20") != 0 || name[15] != '.' || name[16] != '0')
        return false;
    for (std::size_t i = 0; i < 19; ++i) {
        // The cast matters: the cctype functions are undefined for a negative char, which a byte
        // above 127 can be.
        const unsigned char ch = static_cast<unsigned char>(name[i]);
        if (i != 15 && (i < 8 || i > 15 ? !std::isdigit(ch) : !std::isalnum(ch))) return false;
    }
    return true;
}

// The comma-separated terminal's download files: "customer", "product" or "orders" (any letter
// case), "." and the round in 3 digits; the heading and the number of values of each line.
struct CsvDownload {
    const char* base;
    const char* heading;
    // True lets a file of length 0 pass; for the other kinds it is reported as "empty".
    bool mayBeEmpty;
};
constexpr CsvDownload kCsvDownloads[] = {
    {"customer", "NID,name,Addr1,Addr2,Suburb,Schedule", false},
    {"product",
     "code,desc,PLU,gst,price0,price1,price2,price3,price4,price5,price6,price7,price8,price9,"
     "Levy,Volume",
     true},
    {"orders", "nid,code,qty", false},
};

// What is wrong with a comma-separated download file ("" when nothing): the heading first, one
// line end throughout (LF or CR LF), every line ended and holding the heading's count of values.
std::string csvDownloadFault(const CsvDownload& kind, const std::string& bytes) {
    if (bytes.empty()) return kind.mayBeEmpty ? "" : "empty";
    // This also keeps the loop below sound: with a final LF, every find from a position inside the
    // data succeeds, so "at" moves forward until it reaches the size.
    if (bytes.back() != '\n') return "the last line has no line end";
    const std::size_t first = bytes.find('\n');
    // The first line decides which line end the whole file must use.
    const bool crlf = first > 0 && bytes[first - 1] == '\r';
    const std::string heading = kind.heading;
    // One more than the commas: "nid,code,qty" has two, so each line needs 3 values. Quotes have
    // no special meaning, so a comma inside a quoted text counts as well.
    const auto values = std::count(heading.begin(), heading.end(), ',') + 1;
    std::size_t at = 0;
    for (int no = 1; at < bytes.size(); ++no) {
        const std::size_t end = bytes.find('\n', at);
        std::string line = bytes.substr(at, end - at);
        at = end + 1;
        // Faults both ways: a line without CR in a CR LF file, and a line ending in CR in an LF
        // file.
        if (crlf != (!line.empty() && line.back() == '\r'))
            return "line " + std::to_string(no) + ": another line end";
        // The CR has to go before the comparison with the heading, which is stored without one.
        if (crlf) line.pop_back();
        if (no == 1 && line != heading) return "not the heading \"" + heading + "\"";
        if (std::count(line.begin(), line.end(), ',') + 1 != values)
            return "line " + std::to_string(no) + ": not " + std::to_string(values) + " values";
    }
    return "";
}

int loadCsv(const std::string& xfer, const std::string& device, std::ostream& out,
            std::ostream& err) {
    int status = 0;
    for (const CsvDownload& kind : kCsvDownloads) {
        for (const auto& name : os::listFiles(xfer, std::string(kind.base) + ".*")) {
            const std::size_t dot = std::string(kind.base).size();
            // The pattern also lists names with other endings. For "orders" the dot is at 6, so
            // only 10 characters ending in three digits are taken, as "orders.012"; the rest are
            // passed over without a message or an error status.
            if (name.size() != dot + 4 || !isNumber(name.substr(dot + 1))) continue;
            const std::string bytes = readFile(xfer + name);
            const std::string fault = csvDownloadFault(kind, bytes);
            if (!fault.empty()) {
                err << name << ": " << fault << "; left in the exchange folder\n";
                status = 1;
                continue;
            }
            // Written to the device before it is removed from the exchange folder, so a stop
            // between the two steps leaves the file in both places and not in neither.
            writeFile(device + name, bytes);
            os::removeFile(xfer + name);
            out << "loaded " << name << "\n";
        }
    }
    return status;
}

int load(const std::string& device, std::ostream& out, std::ostream& err) {
    const std::string xfer = shared::XferDir();
    int status = 0;
    for (const char* pattern : {"h*.odb", "o*.odb", "*.ord", "z*.*"}) {
        for (const auto& name : os::listFiles(xfer, pattern)) {
            // The three patterns not starting with "z" stand for database files, which must pass
            // isWholeOdb; files of the "z*.*" pass are moved unchecked.
            bool container = pattern[0] != 'z';
            // The order-number file is text whatever its extension: the "z*.*" pass takes it.
            if (container && (name[0] == 'z' || name[0] == 'Z')) continue;
            std::string bytes = readFile(xfer + name);
            if (container && !isWholeOdb(bytes)) {
                err << name
                    << ": not a whole hand-held database file; left in the exchange folder\n";
                status = 1;
                continue;
            }
            writeFile(device + name, bytes);
            os::removeFile(xfer + name);
            out << "loaded " << name << "\n";
        }
    }
    // loadCsv runs even when a file above was refused, and a refusal in either part gives 1.
    return loadCsv(xfer, device, out, err) != 0 ? 1 : status;
}

// Copies and leaves the device's files where they are, so a second send reports each name still in
// the exchange folder and returns 1. Names of neither returned form are skipped silently.
int send(const std::string& device, std::ostream& out, std::ostream& err) {
    const std::string xfer = shared::XferDir();
    int status = 0;
    std::vector<std::string> names = os::listFiles(device, "*.odb");
    // A rough filter for the comma-separated sales files; isCsvName makes the exact check in the
    // loop.
    for (const auto& name : os::listFiles(device, "20*.0*")) names.push_back(name);
    for (const auto& name : names) {
        const bool sent = isCsvName(name) || (shared::IsHhName(name, ".odb") &&
                                              shared::DecodeHhName(name, shared::YearPivot::Run));
        if (!sent) continue;
        // Saves a useless copy when the name is already taken. The renameNew below still has to be
        // checked, since the name can appear while the copy is being made.
        if (os::exists(xfer + name)) {
            err << name << ": a file of that name is in the exchange folder; not sent\n";
            status = 1;
            continue;
        }
        // Copied under a passing name, then renamed, so the office never lists half a file.
        const std::string part = xfer + name + ".part";
        os::copyFile(device + name, part);
        if (!os::renameNew(part, xfer + name)) {
            // Without this the refused copy would stay behind in the exchange folder under its
            // ".part" name.
            os::removeFile(part);
            err << name << ": a file of that name is in the exchange folder; not sent\n";
            status = 1;
            continue;
        }
        out << "sent " << name << "\n";
    }
    return status;
}

int round(const std::string& device, const std::string& scriptPath, bool monthLetter, bool csv,
          std::ostream& out, std::ostream& err) {
    std::string script;
    // Caught here so that the message names the script; errors from writing the files below go up
    // to run.
    try {
        script = readFile(scriptPath);
    } catch (const os::Error& e) {
        err << scriptPath << ": " << e.what() << "\n";
        return 1;
    }
    std::vector<RoundFile> files;
    std::string fault;
    // The whole script is turned into bytes in memory before the first write, so a faulty line
    // leaves the device folder untouched.
    if (!makeRound(script, monthLetter, files, fault, csv)) {
        err << scriptPath << ": " << fault << "\n";
        return 1;
    }
    for (const auto& f : files) {
        writeFile(device + f.name, f.bytes);
        out << "wrote " << f.name << "\n";
    }
    return 0;
}

}  // namespace

bool isWholeOdb(const std::string& bytes) {
    if (bytes.empty()) return true;
    // The fixed part of the header is 24 bytes, and the field count is read from byte 22 of it.
    if (bytes.size() < 24) return false;
    int n = static_cast<unsigned char>(bytes[22]);
    if (n == 0 || bytes.compare(0, 16, shared::OdbHeader(n), 0, 16) != 0) return false;
    // The header, 24 bytes plus one for each field, must equal the one made for n fields. A file
    // cut inside it yields a shorter text and fails, so the record walk starts within the data.
    if (bytes.compare(0, 24 + n, shared::OdbHeader(n)) != 0) return false;
    std::size_t off = 24 + n;
    while (off < bytes.size()) {
        if (bytes.size() - off < 2) return false;
        auto lo = static_cast<unsigned char>(bytes[off]);
        auto hi = static_cast<unsigned char>(bytes[off + 1]);
        // Each record starts with two bytes, low byte first: the top four bits must be 1 and the
        // other twelve are the length. Bytes 0x0A 0x10 give 10; the largest length is 4095.
        if ((hi >> 4) != 1) return false;
        std::size_t len = lo | ((hi & 0x0F) << 8);
        // Compared by subtraction, which cannot wrap because at least two bytes were found above.
        if (bytes.size() - off - 2 < len) return false;
        // The fields' length bytes must add up to the record's length.
        std::size_t p = off + 2, end = off + 2 + len;
        // Each field is a length byte and its data. With n = 3 and lengths 2, 3 and 2 the walk
        // covers 3 + 4 + 3 = 10 bytes, which must be the record's length. The test against end
        // comes before the read, so a field running past the record stops the walk.
        for (int i = 0; i < n; ++i) {
            if (p >= end) return false;
            p += 1 + static_cast<unsigned char>(bytes[p]);
        }
        if (p != end) return false;
        off = end;
    }
    return true;
}

bool makeRound(const std::string& script, bool monthLetter, std::vector<RoundFile>& files,
               std::string& fault, bool csv) {
    // The truck and date stay in force for the lines after them until changed; add refuses an
    // event while either is unset.
    int truck = 0;
    std::string date;
    struct Key {
        char kind;
        int truck;
        std::string date;
        bool operator<(const Key& o) const {
            return std::tie(kind, truck, date) < std::tie(o.kind, o.truck, o.date);
        }
    };
    std::map<Key, std::vector<std::vector<std::string>>> byFile;
    // The map sorts by key, so this list keeps the order in which each file was first needed, and
    // the files come out in that order.
    std::vector<Key> order;
    std::istringstream in(script);
    std::string line;
    // Blank and comment lines count too, so a fault gives the line's number in the script.
    for (int no = 1; std::getline(in, line); ++no) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty() || w[0][0] == '#') continue;
        auto bad = [&](const std::string& what) {
            fault = "line " + std::to_string(no) + ": " + what;
            return false;
        };
        const std::string& ev = w[0];
        std::vector<int> n;
        // n[i] belongs to w[i + 1], with -1 for a word that is no plain number. At most 9 digits
        // are converted, so 999999999 is the largest value and stoi stays within a 32-bit int.
        for (std::size_t i = 1; i < w.size(); ++i)
            n.push_back(isNumber(w[i]) && w[i].size() <= 9 ? std::stoi(w[i]) : -1);
        // Demands exactly count arguments, or one more for credit, the first "numbers" of them
        // numeric. Callers test it before they index n or w.
        auto needs = [&](std::size_t count, std::size_t numbers) {
            if (w.size() - 1 < count || w.size() - 1 > count + (ev == "credit" ? 1 : 0))
                return false;
            for (std::size_t i = 0; i < numbers && i < n.size(); ++i)
                if (n[i] < 0) return false;
            return true;
        };
        auto add = [&](char kind, std::vector<std::string> fields) {
            if (truck == 0 || date.empty()) return bad("no truck and date yet");
            // Returning to an earlier truck and date in the script adds to the same file and does
            // not start a second one.
            Key k{kind, truck, date};
            if (!byFile.count(k)) order.push_back(k);
            byFile[k].push_back(std::move(fields));
            return true;
        };
        if (ev == "truck") {
            if (!needs(1, 1) || n[0] < 1 || n[0] > (monthLetter ? 99 : 36))
                return bad("a truck is 1-36 (1-99 with --multiround)");
            truck = n[0];
        } else if (ev == "date") {
            if (w.size() != 2) return bad("date yyyymmdd or dd-mm-yyyy");
            std::string d = w[1].size() == 10 ? shared::DmyToYmd(w[1]) : w[1];
            // The trip to a day number and back refuses eight digits that are no calendar date,
            // such as 20240230.
            if (d.size() != 8 || !isNumber(d) || shared::YmdOfDay(shared::DayNumber(d)) != d)
                return bad("no date: " + w[1]);
            date = d;
        } else if (ev == "driver") {
            if (!needs(1, 1) || n[0] > 99) return bad("driver N (0-99)");
            if (!add('d', shared::DriverFields(n[0]))) return false;
        } else if (ev == "sale") {
            if (!needs(3, 3)) return bad("sale CUST PROD QTY");
            // The key ',' is used by no other event, so these lines get a file of their own. The
            // numbers are written from ints: "sale 0012 345 6" becomes "12,345,6,0800".
            if (csv) {
                if (!add(',', {std::to_string(n[0]) + "," + std::to_string(n[1]) + "," +
                               std::to_string(n[2]) + ",0800"}))
                    return false;
            } else if (!add('S', shared::SalesFields(n[0], n[1], n[2]))) {
                return false;
            }
        } else if (ev == "order") {
            if (!needs(2, 1) || w[2].size() > 16) return bad("order CUST NUMBER (up to 16)");
            if (!add('Z', {" " + shared::PadLeft(std::to_string(n[0]), 4) +
                           shared::PadLeft(std::to_string(truck), 2) + w[2]}))
                return false;
        } else if (ev == "credit") {
            // All arguments must be numbers, the optional type included; -1 tells CreditFields
            // that no type was given.
            if (!needs(3, w.size() - 1)) return bad("credit CUST PROD QTY [TYPE]");
            if (!add('C', shared::CreditFields(n[0], n[1], n[2], n.size() > 3 ? n[3] : -1)))
                return false;
        } else if (ev == "return" || ev == "load" || ev == "damaged" || ev == "purchcredit") {
            if (!needs(2, 2)) return bad(ev + " PROD QTY");
            char kind = ev == "return" ? 'R' : ev == "load" ? 'O' : ev == "damaged" ? 'E' : 'Q';
            if (!add(kind, shared::MovementFields(truck, n[0], n[1]))) return false;
        } else if (ev == "payment") {
            // Only the customer must be a number. Amount, kind and cheque are passed on as text,
            // and none of them may be left out.
            if (!needs(4, 1)) return bad("payment CUST AMOUNT KIND CHEQUE");
            if (!add('P', shared::PaymentFields(n[0], w[2], w[3], w[4]))) return false;
        } else if (ev == "count") {
            if (!needs(2, 2)) return bad("count PROD QTY");
            if (!add('k', shared::StockCountFields(truck, n[0], n[1]))) return false;
        } else {
            return bad("no such event: " + ev);
        }
    }
    files.clear();
    // Cleared only once all lines are read, and the credit check below can still fail after some
    // files were added, so the list counts only when the result is true.
    for (const auto& k : order) {
        const auto& recs = byFile[k];
        // Comma-separated sales and order numbers are text lines; a Z file starts with its line
        // of zeros.
        if (k.kind == ',' || k.kind == 'Z') {
            // The zero line is 23 characters, as wide as an order line with a customer of up to 4
            // digits and a full 16-character number: 1 + 4 + 2 + 16.
            std::string text = k.kind == 'Z' ? " " + std::string(22, '0') + "\r\n" : "";
            for (const auto& r : recs) text += r[0] + (k.kind == 'Z' ? "\r\n" : "\n");
            // Truck 7 on 20240315 gives "20240315HHSALES.007". A truck is at most 99, so the three
            // digits start with "0", as isCsvName requires for sending.
            const std::string name =
                k.kind == 'Z'
                    ? shared::HhFileName('Z', k.truck, k.date, monthLetter)
                    : k.date + "HHSALES." + shared::IntZeroPad(std::to_string(k.truck), 3);
            files.push_back({name, text});
            continue;
        }
        int fields = fieldCount(k.kind, recs);
        for (const auto& r : recs)
            if (static_cast<int>(r.size()) != fields) {
                fault = "credits with and without a type in one file";
                return false;
            }
        // A d file is named as the S file of its truck and date, with "d" in place of "s".
        files.push_back({shared::HhFileName(k.kind, k.truck, k.date, monthLetter),
                         shared::HhFileBytes(recs, fields)});
    }
    return true;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto usage = [&] {
        err << "usage: hhdevice load DEVICE | round DEVICE SCRIPT [--multiround | --csv] | send "
               "DEVICE\n"
               "The exchange folder is found as the programs find it (HH, hhenv.dat, default).\n";
        return 64;
    };
    if (args.size() < 2) return usage();
    const std::string device = withSeparator(args[1]);
    // Tested before the command word, so an unknown command with a missing folder gives 1 and not
    // 64.
    if (!os::isFolder(device)) {
        err << args[1] << ": no such device folder\n";
        return 1;
    }
    try {
        // A known command with the wrong number of arguments matches none of these tests and falls
        // through to the usage text.
        if (args[0] == "load" && args.size() == 2) return load(device, out, err);
        if (args[0] == "send" && args.size() == 2) return send(device, out, err);
        if (args[0] == "round" &&
            (args.size() == 3 ||
             (args.size() == 4 && (args[3] == "--multiround" || args[3] == "--csv"))))
            return round(device, args[2], args.size() == 4 && args[3] == "--multiround",
                         args.size() == 4 && args[3] == "--csv", out, err);
    } catch (const os::Error& e) {
        // The command ends at the first such error; files it had already moved, sent or written
        // stay as they are.
        err << e.what() << "\n";
        return 1;
    }
    return usage();
}

}  // namespace hhdevice
