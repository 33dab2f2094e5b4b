// The rebuild of every index from the catalogue: open the table, create its index file, close
// the table, reset the engine's error code; access mode 1 around the whole run.
#include "keldra/maintenance/IndexRebuild.h"

#include <fcntl.h>
#include <sys/stat.h>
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

std::string ShortTableText(const std::string& table, long counted, long whole, long cutBytes) {
    std::string text = table + " was shorter than its header said (" + std::to_string(counted) +
                       " records): its " + std::to_string(whole) + " whole records were kept";
    if (cutBytes > 0) text += " and the " + std::to_string(cutBytes) + " bytes of a cut-off record removed";
    return text + ".";
}

bool MendShortTable(xb::Table& tab, const RebuildSteps& steps) {
    const xb::Table::Shortfall sf = tab.shortfall();
    if (sf.counted == 0) return true;
    const std::string name = std::filesystem::path(tab.path()).filename().string();
    if (tab.reindex() != 0) {
        if (steps.engineError)
            steps.engineError(name + " is shorter than its header says and could not be mended: " +
                              EngineReport(tab.engine()));
        return false;
    }
    if (steps.mended) steps.mended(ShortTableText(name, sf.counted, sf.whole, sf.cutBytes));
    return true;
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
        } else if (const std::string differ = schema::FieldsDiffer(*tab, *t); !differ.empty()) {
            // Its index would be built on the wrong columns.
            ++notRebuilt;
            if (steps.engineError) steps.engineError(differ);
            xb::d4close(tab);
        } else if (!MendShortTable(*tab, steps)) {
            ++notRebuilt;
            xb::d4close(tab);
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

bool MarkRebuild(const std::string& dataDir, std::string* refused) {
    const std::string mark = os::resolve(dataDir, kRebuildMark);
    // Made by the host call itself: the save's journal, which puts back what the run changed,
    // never sees it. Opened without waiting, and taken only as a regular file: a FIFO of that
    // name would hold the run, and with it the update lock of every PC.
    const int fd =
        ::open(mark.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    struct stat st {};
    const int err = fd < 0                  ? errno
                    : ::fstat(fd, &st) != 0 ? errno
                    : S_ISDIR(st.st_mode)   ? EISDIR
                    : !S_ISREG(st.st_mode)  ? ESPIPE
                                            : 0;
    if (fd >= 0) ::close(fd);
    if (err == EISDIR || err == ESPIPE || err == ENXIO) {
        if (refused)
            *refused = mark + ": " + os::errorText(err == ENXIO ? ESPIPE : err) +
                       ".  The indexes were not rebuilt.";
        return false;
    }
    if (err != 0) return false;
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
