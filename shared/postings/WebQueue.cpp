// The web change queue: one note per change, reusing the notes the web side has dealt with.
#include "shared/postings/WebQueue.h"

#include "platform/os/FileOps.h"
#include "platform/xbase/Calls.h"
#include "shared/records/Core.h"
#include "shared/records/Tables.h"
#include "shared/records/WriteChecks.h"
#include "shared/text/TextHelpers.h"

namespace shared {

std::string WebNote(int kind, std::string_view code, std::string_view extra) {
    std::string body = std::to_string(kind) + std::string(code) + std::string(extra);
    body = body.substr(0, kind >= 5 ? 6 : 13);
    return PadRight(" " + body, 16);
}

}  // namespace shared

// ---- The table procedure --------------------------------------------------------------------

namespace shared {

void QueueWebChange(Core& core, const ConfigRecords& cfg, int kind, std::string_view code, std::string_view extra) {
    if (!os::exists(core.DataDir + "Webin.dbf")) return;
    if (cfg.Config3.WebOrders() != "1") return;
    if (kind == 0) {
        OpenTable(core, "Webin", 25, "TCODE", 35);
        return;
    }
    long recNo = SeekForWrite(core, "0", 25) == 0 ? xb::d4recNoLow(core.DbHandle[25]) : 0;
    core.RecStr = WebNote(kind, code, extra);
    StoreRecord(core, 25, static_cast<std::int32_t>(recNo));
}

}  // namespace shared
