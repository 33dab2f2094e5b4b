// The program's entry and main loop.
#include "vezo/core/Main.h"

#include "platform/forms/Constants.h"
#include "platform/os/Env.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"
#include "platform/os/Paths.h"
#include "shared/FixedFiles.h"
#include "shared/TextHelpers.h"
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

void Main(State& s) {
    auto& c = s.core;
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
