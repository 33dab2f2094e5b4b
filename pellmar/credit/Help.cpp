// The help screen and the reading of its text file.
#include "pellmar/credit/Help.h"

#include <string>

#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/os/File.h"
#include "platform/os/FileNumbers.h"
#include "platform/os/FileOps.h"

namespace pellmar {

using namespace forms;

namespace {

constexpr Color kBack = 0x00C0E0FF;
constexpr int kHelpFileNo = 4;

}  // namespace

// The toolkit has no maximised state of its own: the screen is made the size of the whole
// display it is meant for.
Help::Help(State& s) : Form(s.core.Rt, "Help"), s_(s) {
    setCaption("Help");
    Move(0, 0, 12000, 9000);
    setBackColor(kBack);
    Picture1.Move(120, 120, 11640, 7680);
    Picture1.setBorderStyle(0);
    Picture1.setBackColor(kBack);
    StdFont font;
    font.Name = "Courier New";
    font.Size = 9;
    Picture1.setFont(font);
    Command1.setCaption("E&xit");
    Command1.Move(10080, 7980, 1695, 375);
    Command1.Click = [this] { Unload(); };
}

void Help::Form_Activate() {
    shared::Core& c = s_.core;
    const std::string path = c.DataDir + s_.HelpFileName;
    if (s_.HelpFileName.empty() || !os::exists(path)) {
        MsgBox("No Help File!");
        Unload();
        return;
    }
    Picture1.Cls();
    try {
        c.Files.open(kHelpFileNo, path, os::OpenFor::Input);
        std::string line;
        while (c.Files.lineInput(kHelpFileNo, line)) Picture1.Print(line);
    } catch (const os::Error&) {
        // What could be read stays shown.
    }
    c.Files.close(kHelpFileNo);
}

}  // namespace pellmar
