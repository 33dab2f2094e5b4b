// A program's scripted run: the script file played on the headless runtime around the
// program, with the printers such a run prints on; and the guard around a whole run that tells
// any error reaching main. Both programs' main.cpp use them.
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

// Runs a program's whole run and gives its exit status: what run returns; 0 when the program
// ended as planned (ProgramEnd, its message already shown); 1 after any other error, told through
// show as the program's name and the error's text (a message box with a display, standard error
// without one).
int RunGuarded(const std::string& programName, const std::function<int()>& run,
               const std::function<void(const std::string&)>& show);

}  // namespace shared
