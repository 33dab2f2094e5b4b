// Keldra, the supervisor program. With a script file on its command line it runs without a
// display, played by the forms script runner (the clock follows VIDI_NOW and the script's
// "clock" lines); otherwise it shows its forms with the Qt front end when there is a display.
// An error that reaches main is shown (a message box, or standard error without a display); the
// exit status is then 1.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "keldra/Forms.h"
#include "keldra/config/FirstScr.h"
#include "keldra/config/State.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Headless.h"
#include "platform/forms/Runtime.h"
#include "platform/os/Clock.h"
#include "shared/forms/ScriptRun.h"
#include "shared/records/Core.h"

#ifdef KELDRA_QT
#include <QFontDatabase>
#include <QStringList>

#include "platform/forms-qt/Start.h"
#include "platform/print-qt/Printers.h"
#include "platform/print-qt/Settings.h"
#endif

namespace {

// Runs the program on a runtime; the end of the program is not a failure.
void RunProgram(keldra::State& st) {
    try {
        keldra::Main(st);
    } catch (const shared::ProgramEnd&) {
    }
}

int RunScript(os::Clock& clock, const std::string& path) {
    forms::Headless rt;
    rt.AppTitle = "Keldra";
    forms::Driver driver(rt);
    keldra::State st(clock, rt);
    keldra::RegisterForms(st);
    shared::AddScriptPrinters(st.Printers);
    return shared::RunScriptFile(driver, clock, path, "Keldra", [&] { RunProgram(st); });
}

}  // namespace

int main(int argc, char** argv) {
    os::Clock clock = os::Clock::fromEnvironment();
    auto toStderr = [](const std::string& text) { std::cerr << text << "\n"; };
    if (argc > 1)
        return shared::RunGuarded(
            "Keldra", [&] { return RunScript(clock, argv[1]); }, toStderr);
#ifdef KELDRA_QT
    if (formsqt::hasDisplay()) {
        std::unique_ptr<formsqt::QtRuntime> rt = formsqt::makeRuntime(argc, argv);
        rt->AppTitle = "Keldra";
        return shared::RunGuarded(
            "Keldra",
            [&] {
                keldra::State st(clock, *rt);
                keldra::RegisterForms(st);
                st.Printers = printqt::InstalledPrinters(printqt::LoadPrintSettings());
                st.InstalledFonts = [] {
                    std::vector<std::string> names;
                    for (const QString& f : QFontDatabase::families())
                        names.push_back(f.toStdString());
                    return names;
                };
                keldra::Main(st);
                return 0;
            },
            [&](const std::string& text) { forms::MsgBox(*rt, text, forms::vbCritical); });
    }
#endif
    std::cerr << "Keldra: no display is present. To run without one, give a script file:\n"
                 "  Keldra SCRIPT\n";
    return 2;
}
