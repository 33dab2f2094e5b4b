// The reader of "Parm.cfg": the processors' configuration reader, its lines by number.
#include "pellmar/processors/ParmCfg.h"

#include "pellmar/core/State.h"
#include "pellmar/processors/ProcessorCfg.h"

namespace pellmar {

ParmCfg ReadParmCfg(const std::string& dataDir) {
    ParmCfg cfg;
    const std::optional<ProcessorCfg> p = ReadProcessorCfg(dataDir, kParmCfg, &cfg.Unread);
    if (!p) return cfg;  // missing or unreadable: as if there were none
    cfg.Found = true;
    cfg.Line = {"",         p->OutboxDir, p->SentDir,     p->RecPrefix,
                p->FtpHost, p->FtpUser,   p->FtpPassword, p->FtpFolder};
    return cfg;
}

ParmCfg ReadParmCfg(const State& s) {
    return ReadParmCfg(s.core.DataDir);
}

}  // namespace pellmar
