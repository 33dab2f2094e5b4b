// The reader of "Parm.cfg".
#include "pellmar/processors/ParmCfg.h"

#include "pellmar/core/State.h"
#include "pellmar/processors/ProcessorCfg.h"
#include "platform/os/File.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"

namespace pellmar {

ParmCfg ReadParmCfg(const std::string& dataDir) {
    ParmCfg cfg;
    const std::string path = os::resolve(dataDir, kParmCfg);
    if (!os::exists(path)) return cfg;
    std::string text;
    try {
        const os::File file(path, os::File::Mode::Read);
        text.resize(file.size());
        text.resize(file.readAt(0, text.data(), text.size()));
    } catch (const os::Error&) {
        return cfg;  // unreadable: as if there were none
    }
    cfg.Found = true;
    std::size_t at = 0;
    for (int n = 1; n <= 7 && at < text.size(); ++n) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        cfg.Line[n] = CfgValue(line);
        at = end + 1;
    }
    return cfg;
}

ParmCfg ReadParmCfg(const State& s) {
    return ReadParmCfg(s.core.DataDir);
}

}  // namespace pellmar
