// The reader of the processors' seven-line configuration files.
#include "pellmar/processors/ProcessorCfg.h"

#include <array>
#include <fstream>

#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"

namespace pellmar {

std::string CfgValue(std::string_view line) {
    const auto cut = line.find(" ;");
    return std::string(cut == std::string_view::npos ? line : line.substr(0, cut));
}

std::optional<ProcessorCfg> ReadProcessorCfg(const std::string& dataDir, std::string_view name) {
    const std::string path = os::resolve(dataDir, name);
    if (!os::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    ProcessorCfg cfg;
    const std::array<std::string*, 7> values = {&cfg.OutboxDir, &cfg.SentDir,     &cfg.RecPrefix,
                                                &cfg.FtpHost,   &cfg.FtpUser,     &cfg.FtpPassword,
                                                &cfg.FtpFolder};
    std::string line;
    for (std::string* v : values) {
        if (!std::getline(in, line)) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        *v = CfgValue(line);
    }
    return cfg;
}

}  // namespace pellmar
