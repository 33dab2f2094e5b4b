// How a program's main() picks its runtime: the Qt one when there is a display to show the
// windows on, the headless one when it plays a script, and a clear message when neither applies.
//
//     int argc2 = argc;
//     auto choice = formsqt::chooseRuntime(argc2, argv, scriptPath != nullptr);
//     if (!choice.runtime) { std::cerr << choice.error << '\n'; return 2; }
//     if (choice.headless) { forms::Driver d(*choice.headless); ...Script... }
#pragma once

#include <memory>
#include <string>

#include "platform/forms-qt/QtRuntime.h"
#include "platform/forms/Headless.h"

namespace formsqt {

// Whether a window system is there: DISPLAY or WAYLAND_DISPLAY set, or QT_QPA_PLATFORM naming a
// platform (offscreen, vnc ...). On Windows there always is one.
bool hasDisplay();

// The Qt runtime with the QApplication it needs (made from argc and argv, which must outlive
// it, unless one exists already).
std::unique_ptr<QtRuntime> makeRuntime(int& argc, char** argv);

struct RuntimeChoice {
    std::unique_ptr<forms::Runtime> runtime;  // null when none can run
    forms::Headless* headless = nullptr;      // the runtime, when it is the headless one
    QtRuntime* qt = nullptr;                  // the runtime, when it is the Qt one
    std::string error;                        // why there is none
};
// script: the program was given a script to play, which runs headless whether or not there is
// a display. Otherwise the Qt runtime when hasDisplay(), else an error saying what to do.
RuntimeChoice chooseRuntime(int& argc, char** argv, bool script);

}  // namespace formsqt
