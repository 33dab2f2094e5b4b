// Pellmar, the auxiliary program. With a script file on its command line it runs without a
// display, played by the forms script runner (the clock follows VIDI_NOW and the script's
// "clock" lines); otherwise it shows its forms with the Qt front end when there is a display. The
// data folder is found as the program always found it (KVENV, else "c:\vidi32\kvenv.dat", else
// "\vidi32\data\"). The printers are this machine's (Qt) or, in a scripted run, recording
// printers. An error that reaches main is shown (a message box, or standard error without a
// display); the exit status is then 1.
#include "pellmar/core/Main.h"

#include <iostream>
#include <memory>
#include <string>

#include "pellmar/Forms.h"
#include "pellmar/core/State.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Headless.h"
#include "platform/forms/Runtime.h"
#include "platform/os/Clock.h"
#include "shared/forms/ScriptRun.h"
#include "shared/records/Core.h"

#ifdef PELLMAR_QT
#include "platform/forms-qt/Start.h"
#include "platform/print-qt/Printers.h"
#include "platform/print-qt/Settings.h"
#endif

namespace {

// Runs the program on a runtime; the end of the program (its message already shown) is not a
// failure.
void RunProgram(pellmar::State& st) {
    try {
        pellmar::Main(st);
    } catch (const shared::ProgramEnd&) {
    }
}

int RunScript(os::Clock& clock, const std::string& path) {
    forms::Headless rt;
    rt.AppTitle = "Pellmar";
    forms::Driver driver(rt);
    pellmar::State st(clock, rt);
    shared::AddScriptPrinters(st.Printers);
    pellmar::RegisterForms(st);
    return shared::RunScriptFile(driver, clock, path, "Pellmar", [&] { RunProgram(st); });
}

}  // namespace

int main(int argc, char** argv) {
    os::Clock clock = os::Clock::fromEnvironment();
    auto toStderr = [](const std::string& text) { std::cerr << text << "\n"; };
    if (argc > 1)
        return shared::RunGuarded(
            "Pellmar", [&] { return RunScript(clock, argv[1]); }, toStderr);
#ifdef PELLMAR_QT
    if (formsqt::hasDisplay()) {
        std::unique_ptr<formsqt::QtRuntime> rt = formsqt::makeRuntime(argc, argv);
        rt->AppTitle = "Pellmar";
        return shared::RunGuarded(
            "Pellmar",
            [&] {
                pellmar::State st(clock, *rt);
                st.Printers = printqt::InstalledPrinters(printqt::LoadPrintSettings());
                pellmar::RegisterForms(st);
                pellmar::Main(st);
                return 0;
            },
            [&](const std::string& text) { forms::MsgBox(*rt, text, forms::vbCritical); });
    }
#endif
    std::cerr << "Pellmar: no display is present. To run without one, give a script file:\n"
                 "  Pellmar SCRIPT\n";
    return 2;
}
