// Finding the data folder and testing that it is there.
#include "shared/records/DataFolder.h"

#include "platform/os/Env.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "shared/text/TextHelpers.h"

namespace shared {

// A source that is blank after trimming falls through to the next, so a pointer file with an empty
// first line still ends in the default folder.
std::string FindDataDir() {
    std::string dir = Trim(os::env("KVENV"));
    if (dir.empty()) {
        const std::string pointer = os::resolve(kPointerFile);
        if (os::exists(pointer)) {
            os::FileTable files;
            files.open(1, pointer, os::OpenFor::Input, os::Holds::Settings);
            std::string line;
            files.lineInput(1, line);
            dir = Trim(line);
        }
    }
    if (dir.empty()) dir = kDefaultDataDir;
    return dir;
}

bool DataFolderExists(const std::string& dataDir) {
    // The file name only completes the path and need not exist; the part up to the last slash is
    // what gets tested, or the current folder when there is no slash.
    const std::string probe = os::resolve(dataDir, "config1.dat");
    const auto slash = probe.rfind('/');
    return os::isFolder(slash == std::string::npos ? std::string(".") : probe.substr(0, slash + 1));
}

}  // namespace shared
