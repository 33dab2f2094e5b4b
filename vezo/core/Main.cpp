// The program's entry and main loop.
#include "vezo/core/Main.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "platform/os/Env.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "shared/records/Config.h"
#include "shared/records/FixedFiles.h"
#include "shared/text/TextHelpers.h"
#include "vezo/core/Form1.h"
#include "vezo/core/Reports.h"
#include "vezo/core/State.h"
#include "vezo/core/menu.h"

namespace vezo {

std::string FindDataDir() {
    std::string dir = shared::Trim(os::env("KVENV"));
    if (dir.empty()) {
        const std::string pointer = os::resolve("c:\\vidi32\\kvenv.dat");
        if (os::exists(pointer)) {
            os::FileTable files;
            files.open(1, pointer, os::OpenFor::Input);
            std::string line;
            files.lineInput(1, line);
            dir = shared::Trim(line);
        }
    }
    if (dir.empty()) dir = "\\vidi32\\data\\";
    return dir;
}

namespace {

// The folder the data files are joined into (the data folder's value used as it stands, so a
// value without a trailing separator names files in the folder above it).
std::string JoinedFolder(const std::string& dataDir) {
    const std::string probe = os::resolve(dataDir, "config1.dat");
    const auto slash = probe.rfind('/');
    return slash == std::string::npos ? std::string(".") : probe.substr(0, slash + 1);
}

}  // namespace

void Main(State& s) {
    auto& c = s.core;
    // Nothing is created in a wrong folder: a missing folder is named and ends the program, a
    // folder without "config1.dat" ends it silently, before the rate files are opened.
    if (!os::isFolder(JoinedFolder(c.DataDir))) {
        const std::string text = "The data folder " + c.DataDir + " does not exist!";
        forms::MsgBox(c.Rt, text, forms::vbCritical);
        throw shared::ProgramEnd(text);
    }
    if (!shared::ConfigFileExists(c.DataDir)) throw shared::ProgramEnd("");
    std::string cartgst = "cartgst", levyval = "levyval";
    shared::OpenFixedFile(c, cartgst, 6, 20);
    shared::OpenFixedFile(c, levyval, 7, 20);
    s.ZeroKey = "000000000000";
    s.Busy = 1;
    {
        Form1 splash(s);
        splash.Show(forms::vbModal);
    }
    while (!s.Ended) {
        if (c.FuncCode == -1) {
            Reports f(s);
            f.Show(forms::vbModal);
        } else {
            menu f(s);
            f.Show(forms::vbModal);
        }
    }
}

}  // namespace vezo
