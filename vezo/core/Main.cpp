// The program's entry and main loop.
#include "vezo/core/Main.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"
#include "shared/records/Config.h"
#include "shared/records/DataFolder.h"
#include "shared/records/FixedFiles.h"
#include "vezo/core/Form1.h"
#include "vezo/core/Reports.h"
#include "vezo/core/State.h"
#include "vezo/core/menu.h"

namespace vezo {

void Main(State& s) {
    auto& c = s.core;
    // Nothing is created in a wrong folder: a missing folder is named and ends the program, a
    // folder without "config1.dat" ends it silently, one whose "config1.dat" cannot be read names
    // the file and ends it, before the rate files are opened.
    if (!shared::DataFolderExists(c.DataDir)) {
        const std::string text = "The data folder " + c.DataDir + " does not exist!";
        forms::MsgBox(c.Rt, text, forms::vbCritical);
        throw shared::ProgramEnd(text);
    }
    shared::EndUnlessConfigReadable(c);
    // A file the start-up or the menus cannot do without that cannot be read ends the program,
    // named in a box; one a form needs is told by the menu that opens it (State::OpenForm).
    shared::EndWithFileText(c, [&] {
        std::string cartgst = "cartgst", levyval = "levyval";
        shared::OpenWholeRecords(c, cartgst, 6, 20);
        shared::OpenWholeRecords(c, levyval, 7, 20);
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
    });
}

}  // namespace vezo
