// The configuration records of "Config1.dat" and the printer file "printer.cfg": byte-exact
// reads and writes of whole records at their positions in the file.
#include "platform/os/FileNumbers.h"
#include "shared/records/Config.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/Paths.h"
#include "shared/records/Core.h"
#include "shared/records/FixedFiles.h"

namespace shared {

namespace {

constexpr const char* kConfigName = "Config1.dat";

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// Whether a host path names a file that can be opened for reading.
bool Exists(const std::string& hostPath) {
    os::File f;
    return f.open(hostPath, os::File::Mode::Read);
}

}  // namespace

std::int32_t Config1Rec::Reserved() const {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(182 + i)]);
    return static_cast<std::int32_t>(v);
}

void Config1Rec::SetReserved(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        bytes_[static_cast<std::size_t>(182 + i)] = static_cast<char>((u >> (8 * i)) & 0xff);
}

std::string Config1Rec::ContraAcct(int n) const {
    switch (n) {
        case 1:
            return ContraAcct1();
        case 2:
            return ContraAcct2();
        case 3:
            return ContraAcct3();
        case 4:
            return ContraAcct4();
        case 5:
            return ContraAcct5();
        default:
            return {};
    }
}

std::string ConfigFilePath(const std::string& dataDir) {
    return os::resolve(dataDir, kConfigName);
}

bool ConfigFileExists(const std::string& dataDir) {
    return Exists(ConfigFilePath(dataDir));
}

namespace {

// Refuses (os::Error) a "config1.dat" of size bytes at path that is not its three records whole:
// a shorter one would read blanks where it ends, a longer one holds what is not its records.
void RefuseUnlessWhole(std::uint64_t size, const std::string& path) {
    if (size == ConfigFile::kFileSize) return;
    const int why = size == 0 ? kNoRecordThere : size < ConfigFile::kFileSize ? kCutInRecord : EFBIG;
    throw os::Error("read", path, why);
}

}  // namespace

ConfigCheck CheckConfigFile(const std::string& dataDir) {
    ConfigCheck out;
    const std::string path = ConfigFilePath(dataDir);
    os::File f;
    int err = 0;
    if (!f.open(path, os::File::Mode::Read, &err)) {
        if (err == ENOENT || err == ENOTDIR)
            out.missing = true;
        else
            out.refused = FileUnreadText(os::Error("open", path, err));
        return out;
    }
    out.empty = f.size() == 0;
    try {
        RefuseUnlessWhole(f.size(), path);
    } catch (const os::Error& e) {
        out.refused = FileUnreadText(e);
    }
    return out;
}

void EndUnlessConfigReadable(Core& core) {
    const ConfigCheck check = CheckConfigFile(core.DataDir);
    if (check.missing) throw ProgramEnd("");
    if (check.refused.empty()) return;
    forms::MsgBox(core.Rt, check.refused, forms::vbCritical);
    throw ProgramEnd(check.refused);
}

ConfigFile::ConfigFile(const std::string& dataDir)
    : file_(ConfigFilePath(dataDir), os::File::Mode::Create) {}

std::int32_t ConfigFile::RecordCount() const {
    return static_cast<std::int32_t>((file_.size() + 1) / kRecLen);
}

void ConfigFile::ReadAt(int recNo, char* buf, std::size_t n) const {
    // On a share: the record as the server has it (another PC may have written it since).
    file_.dropCached(static_cast<std::uint64_t>(recNo - 1) * kRecLen, n);
    RefuseUnlessWhole(file_.size(), file_.path());
    // Read aside first: a file cut meanwhile leaves the caller's record as it was.
    std::vector<char> got(n);
    if (file_.readAt(static_cast<std::uint64_t>(recNo - 1) * kRecLen, got.data(), n) != n)
        throw os::Error("read", file_.path(), kCutInRecord);
    std::copy(got.begin(), got.end(), buf);
}

void ConfigFile::WriteAt(int recNo, const char* buf, std::size_t n) {
    // So that the journal of a save keeps the bytes the server held before the write.
    file_.dropCached(static_cast<std::uint64_t>(recNo - 1) * kRecLen, n);
    file_.writeAt(static_cast<std::uint64_t>(recNo - 1) * kRecLen, buf, n);
}

void ConfigFile::Read(Config1Rec& r) const {
    ReadAt(1, r.Bytes().data(), Config1Rec::kSize);
}
void ConfigFile::Read(Config2Rec& r) const {
    ReadAt(2, r.Bytes().data(), Config2Rec::kSize);
}
void ConfigFile::Read(Config3Rec& r) const {
    ReadAt(3, r.Bytes().data(), Config3Rec::kSize);
}
void ConfigFile::Write(const Config1Rec& r) {
    WriteAt(1, r.Bytes().data(), Config1Rec::kSize);
}
void ConfigFile::Write(const Config2Rec& r) {
    WriteAt(2, r.Bytes().data(), Config2Rec::kSize);
}
void ConfigFile::Write(const Config3Rec& r) {
    WriteAt(3, r.Bytes().data(), Config3Rec::kSize);
}

void ReadConfig(const std::string& dataDir, Config1Rec& r1, Config2Rec& r2, Config3Rec& r3) {
    ConfigFile f(dataDir);
    f.Read(r1);
    f.Read(r2);
    f.Read(r3);
}

namespace {

// The first two lines of the file (CR LF or a bare LF), as many as it has; nothing when the
// file does not exist.
std::optional<std::vector<std::string>> PrinterCfgLines(const std::string& name) {
    std::string path = os::resolve(name);
    if (!Exists(path)) return std::nullopt;
    const std::string text = os::readWhole(path, os::Holds::Settings);
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (lines.size() < 2 && pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::size_t end = nl == std::string::npos ? text.size() : nl;
        std::string_view l(text.data() + pos, end - pos);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lines.push_back(Trim(l));
        pos = nl == std::string::npos ? text.size() : nl + 1;
    }
    return lines;
}

// A whole number, with an optional sign, and nothing else.
std::optional<int> WholeNumber(const std::string& s) {
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i == s.size() || s.size() - i > 6) return std::nullopt;
    for (std::size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
    return std::stoi(s);
}

int FirstDigit(const std::string& field) {
    const char c = field.empty() ? ' ' : field[0];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

int ConfigRecords::InvoicePrinterPosition() const {
    return InvoicePrinterPos ? *InvoicePrinterPos : FirstDigit(Config1.InvoicePrinter());
}

int ConfigRecords::ReportPrinterPosition() const {
    return ReportPrinterPos ? *ReportPrinterPos : FirstDigit(Config1.ReportPrinter());
}

std::optional<PrinterPositions> ReadPrinterPositions(const std::string& name) {
    const auto lines = PrinterCfgLines(name);
    if (!lines) return std::nullopt;
    PrinterPositions p;
    if (lines->size() > 0) p.invoice = WholeNumber((*lines)[0]);
    if (lines->size() > 1) p.report = WholeNumber((*lines)[1]);
    return p;
}

bool ReadPrinterCfg(ConfigRecords& cfg, const std::string& name) {
    const auto lines = PrinterCfgLines(name);
    if (!lines) {
        // Without the file the settings come from the record alone.
        cfg.InvoicePrinterPos.reset();
        cfg.ReportPrinterPos.reset();
        return false;
    }
    if (lines->size() > 0) {
        cfg.Config1.SetInvoicePrinter((*lines)[0].substr(0, 1));
        cfg.InvoicePrinterPos = WholeNumber((*lines)[0]);
    }
    if (lines->size() > 1) {
        cfg.Config1.SetReportPrinter((*lines)[1].substr(0, 1));
        cfg.ReportPrinterPos = WholeNumber((*lines)[1]);
    }
    return true;
}

bool WritePrinterCfg(int invoicePos, int reportPos, const std::string& name) {
    std::string path = os::resolve(name);
    if (!Exists(path)) return false;
    std::string text = std::to_string(invoicePos) + "\r\n" + std::to_string(reportPos) + "\r\n";
    os::File f(path, os::File::Mode::Truncate);
    f.writeAt(0, text.data(), text.size());
    return true;
}

}  // namespace shared
