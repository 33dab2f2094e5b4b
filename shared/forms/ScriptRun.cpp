// Scripted runs of the programs.
#include "shared/forms/ScriptRun.h"

#include <iostream>
#include <memory>

#include "platform/forms/Script.h"
#include "shared/records/Core.h"

namespace shared {

// Two kinds of run end here as an exit status: a script played against the driver, and any
// callable run under a guard. The script player catches DriverError alone, so other exceptions
// pass through it to whatever encloses the call.
void AddScriptPrinters(print::Printers& printers) {
    printers.Add(std::make_unique<print::RecordingPrinter>("Script printer"), true);
    printers.Add(std::make_unique<print::RecordingPrinter>("PDFMACHINE"));
}

int RunScriptFile(forms::Driver& driver, os::Clock& clock, const std::string& path,
                  const std::string& programName, const std::function<void()>& program) {
    try {
        forms::Script script = forms::Script::fromFile(driver, path);
        script.clock = [&](const std::string& when) {
            auto at = os::parseDateTime(when);
            // An unreadable time is raised as a DriverError because that is the type the handler
            // below turns into a message and status 1.
            if (!at) throw forms::DriverError("not a date and time: " + when);
            clock.set(*at);
        };
        const int rc = script.run(program);
        if (rc == 0) std::cout << programName << ": the script " << path << " ran to its end.\n";
        return rc;
    } catch (const forms::DriverError& e) {
        std::cerr << programName << ": " << e.what() << "\n";
        return 1;
    }
}

int RunGuarded(const std::string& programName, const std::function<int()>& run,
               const std::function<void(const std::string&)>& show) {
    std::string error;
    // ProgramEnd has to be caught ahead of the general handlers, or a planned end would be told as
    // an error with status 1.
    try {
        return run();
    } catch (const ProgramEnd&) {
        return 0;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    show(programName + ": " + error);
    return 1;
}

}  // namespace shared
