// vezo, the main program. With a script file it runs headless and plays the script; otherwise
// it runs on screen through the Qt front end when that is built and a display is present.
//     vezo               on screen
//     vezo SCRIPT        headless, playing SCRIPT (its "clock" lines set the date and time)
// The data folder is found as the program always found it (KVENV, c:\vidi32\kvenv.dat).
#include <cstdlib>
#include <memory>
#include <iostream>
#include <string>

#include "platform/forms/Headless.h"
#include "platform/forms/Script.h"
#include "platform/os/Clock.h"
#include "shared/Core.h"
#include "vezo/core/Main.h"
#include "vezo/core/State.h"

#if defined(VIDI_FORMS_QT) && __has_include("platform/forms-qt/QtRuntime.h")
#include "platform/forms-qt/QtRuntime.h"
#include "platform/forms-qt/Start.h"
#define VIDI_ON_SCREEN 1
#endif

namespace {

// Runs the program; an end other than "E&xit" is reported on the standard error.
int Run(vezo::State& s) {
    try {
        vezo::Main(s);
        return 0;
    } catch (const shared::ProgramEnd& e) {
        if (*e.what()) std::cerr << "vezo: " << e.what() << "\n";
        return 1;
    }
}

int RunScript(const std::string& path) {
    os::Clock clock = os::Clock::fromEnvironment();
    forms::Headless rt;
    forms::Driver driver(rt);
    try {
        forms::Script script = forms::Script::fromFile(driver, path);
        script.clock = [&](const std::string& when) {
            if (auto t = os::parseDateTime(when)) clock.set(*t);
        };
        vezo::State s(vezo::FindDataDir(), clock, rt);
        return script.run([&] { Run(s); });
    } catch (const std::exception& e) {
        std::cerr << "vezo: " << e.what() << "\n";
        return 1;
    }
}

bool DisplayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) return RunScript(argv[1]);
#ifdef VIDI_ON_SCREEN
    if (formsqt::hasDisplay()) {
        std::unique_ptr<formsqt::QtRuntime> rt = formsqt::makeRuntime(argc, argv);
        os::Clock clock = os::Clock::fromEnvironment();
        vezo::State s(vezo::FindDataDir(), clock, *rt);
        return Run(s);
    }
#endif
    std::cerr << "vezo: no display is present"
              << (DisplayPresent() ? " (this build has no Qt front end)" : "")
              << "; to run without one, give a script file: vezo SCRIPT\n";
    return 2;
}
