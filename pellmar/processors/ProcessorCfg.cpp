// The reader of the processors' configuration files.
#include "pellmar/processors/ProcessorCfg.h"

#include <array>

#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "shared/postings/RunFile.h"

namespace pellmar {

// Fills a settings struct from text purely by line position, so the order of lines is the format.
// ReadProcessorCfg cuts the file into lines and passes each through CfgValue. NoCfgText words the
// failure for a screen, and ProcessorOutboxes reads both named files to collect their outbox
// folders.
std::string CfgValue(std::string_view line) {
    // The blank belongs to the mark: "A;B ;note" gives "A;B", and a line starting with " ;" gives
    // an empty value.
    const auto cut = line.find(" ;");
    return std::string(cut == std::string_view::npos ? line : line.substr(0, cut));
}

std::optional<ProcessorCfg> ReadProcessorCfg(const std::string& dataDir, std::string_view name,
                                             std::string* unread) {
    const std::string path = os::resolve(dataDir, name);
    if (!os::exists(path)) return std::nullopt;
    std::string text;
    try {
        text = os::readWhole(path, os::Holds::Settings);
    } catch (const os::Error& e) {
        // Unreadable: as if there were none, and said so.
        if (unread)
            *unread = "The configuration file " + path + " cannot be read (" +
                      os::errorText(e.err()) + ").";
        return std::nullopt;
    }
    ProcessorCfg cfg;
    const std::array<std::string*, 9> values = {
        &cfg.OutboxDir, &cfg.SentDir,        &cfg.RecPrefix,
        &cfg.FtpHost,   &cfg.FtpUser,        &cfg.FtpPassword,
        &cfg.FtpFolder, &cfg.WcbVendorEmail, &cfg.WcbExcludedCustomers};
    std::size_t at = 0;
    for (std::string* v : values) {
        if (at >= text.size()) break;
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // Otherwise a CRLF file would leave a CR on each value that has no remark.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        *v = CfgValue(line);
        at = end + 1;
    }
    return cfg;
}

std::string NoCfgText(const std::string& dataDir, std::string_view name,
                      const std::string& unread) {
    if (!unread.empty()) return unread;
    return "No Configuration file! (" + dataDir + std::string(name) + ")";
}

std::vector<std::string> ProcessorOutboxes(const std::string& dataDir) {
    std::vector<std::string> out;
    // A file that is missing, unreadable or without an outbox adds nothing, and no reason is
    // reported.
    for (const char* name : {kNationalCfg, kWcbCfg})
        if (const std::optional<ProcessorCfg> cfg = ReadProcessorCfg(dataDir, name);
            cfg && !cfg->OutboxDir.empty())
            out.push_back(shared::RunFileFolder(os::resolve(cfg->OutboxDir + "x")));
    return out;
}

}  // namespace pellmar
