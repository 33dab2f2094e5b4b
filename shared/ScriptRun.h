// A program's scripted run: the script file played on the headless runtime around the
// program, with the printers such a run prints on. Both programs' main.cpp use it.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/Headless.h"
#include "platform/os/Clock.h"
#include "platform/print/Printer.h"

namespace shared {

// A recording report printer (the default) and the PDF printer, so scripts can print and e-mail.
void AddScriptPrinters(print::Printers& printers);

// Plays the script at path while program() runs; its "clock" lines set the clock. Returns 0 when
// every line held, else 1 after printing the line that did not, headed by the program's name.
int RunScriptFile(forms::Driver& driver, os::Clock& clock, const std::string& path,
                  const std::string& programName, const std::function<void()>& program);

}  // namespace shared
