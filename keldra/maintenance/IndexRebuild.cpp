// The rebuild of every index from the catalogue: open the table, create its index file, close
// the table, reset the engine's error code; access mode 1 around the whole run.
#include "keldra/maintenance/IndexRebuild.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "keldra/config/State.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "platform/xbase/Calls.h"

namespace keldra {

namespace schema = shared::schema;

std::string BuildingText(const std::string& name) {
    return "Status:   \r Building " + name + " ...";
}

std::string EngineReport(const xb::Engine& cb) {
    return "Error " + std::to_string(cb.error()) + ": " + cb.errorText();
}

std::string RebuiltText(int notRebuilt) {
    if (notRebuilt == 0) return "Status:   \r Rebuild Complete.";
    return "Status:   \r Rebuild not complete: " + std::to_string(notRebuilt) +
           (notRebuilt == 1 ? " table was" : " tables were") + " not rebuilt!";
}

int RebuildIndexes(xb::Engine* cb, const std::string& dataDir, const schema::Options& opt,
                   const RebuildSteps& steps) {
    int notRebuilt = 0;
    xb::code4accessMode(cb, 1);
    for (const schema::Table* t : schema::tables()) {
        const std::string name(t->rebuildName);
        if (steps.status) steps.status(BuildingText(name));
        std::error_code ec;
        if (!std::filesystem::is_regular_file(os::resolve(dataDir, name + ".dbf"), ec)) {
            if (t->required() && steps.missing) steps.missing(name + " is missing!");
            continue;
        }
        xb::Table* tab = xb::d4open(cb, dataDir + name);
        if (!tab) {
            ++notRebuilt;
            if (steps.engineError) steps.engineError(EngineReport(*cb));
        } else {
            // The index beside the table as found, whatever the case of its name.
            std::filesystem::path index(tab->path());
            index.replace_extension();
            if (!schema::createIndex(*tab, index.string(), *t, opt)) {
                ++notRebuilt;
                if (steps.engineError) steps.engineError(EngineReport(*cb));
            }
            xb::d4close(tab);
        }
        xb::code4errorCode(cb, 0);
    }
    xb::code4accessMode(cb, 0);
    return notRebuilt;
}

bool MarkRebuild(const std::string& dataDir) {
    const std::string mark = os::resolve(dataDir, kRebuildMark);
    // Made by the host call itself: the save's journal, which puts back what the run changed,
    // never sees it.
    const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    try {
        os::syncFolder(dataDir);
    } catch (const os::Error&) {
    }
    return true;
}

void ClearRebuildMark(const std::string& dataDir) {
    try {
        os::removeFile(os::resolve(dataDir, kRebuildMark));
    } catch (const os::Error&) {
    }
}

}  // namespace keldra
