// Picking the runtime for a program's main(): Qt on a display, headless for a script.
#include "platform/forms-qt/Start.h"

#include <QApplication>
#include <cstdlib>

namespace formsqt {

namespace {
// A variable that is set but empty counts as unset, so DISPLAY="" alone does not make a display.
bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

bool hasDisplay() {
#ifdef _WIN32
    return true;
#else
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#endif
}

std::unique_ptr<QtRuntime> makeRuntime(int& argc, char** argv) {
    std::unique_ptr<QApplication> app;
    // Qt allows one application object per process. If one exists, app stays null and the runtime
    // does not own it; otherwise it must be made before the runtime, which needs it from
    // construction on.
    if (!QApplication::instance()) app = std::make_unique<QApplication>(argc, argv);
    auto rt = std::make_unique<QtRuntime>();
    rt->app_ = std::move(app);
    return rt;
}

RuntimeChoice chooseRuntime(int& argc, char** argv, bool script) {
    RuntimeChoice c;
    // Tested before the display, so a script run never creates a QApplication.
    if (script) {
        auto h = std::make_unique<forms::Headless>();
        // Taken before the move, which leaves h null; the pointer is valid only while the runtime
        // object lives.
        c.headless = h.get();
        c.runtime = std::move(h);
    } else if (hasDisplay()) {
        auto q = makeRuntime(argc, argv);
        c.qt = q.get();
        c.runtime = std::move(q);
    } else {
        c.error =
            "No display to show the windows on: run the program on a desktop (DISPLAY or "
            "WAYLAND_DISPLAY set), or give it a script to play without one.";
    }
    return c;
}

}  // namespace formsqt
