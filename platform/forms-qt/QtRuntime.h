// The forms runtime on screen: every loaded form is a Qt dialog (formsqt::FormWindow), modal
// shows run a nested event loop until the form is hidden or unloaded, DoEvents lets Qt's events
// through, timers run on Qt timers, the screen's hourglass is Qt's wait cursor and its arrow with
// the hourglass Qt's busy cursor, and message boxes, input boxes, the printer dialog and help are
// Qt dialogs.
//
// A QApplication must exist while the runtime does (formsqt::makeRuntime makes both). Model code
// run from a Qt event (a key, a click, a timer) goes through guard(): an exception thrown by a
// handler (the program ending) ends the event loops and is thrown again by the modal show or
// exec() that was waiting, so it reaches main() as it would under the headless runtime.
#pragma once

#include <QCursor>
#include <QPointer>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"

class QApplication;
class QEventLoop;
class QTimer;
class QWidget;

namespace print {
class Printers;
}

namespace formsqt {

class FormWindow;

class QtRuntime : public forms::Runtime {
public:
    QtRuntime();
    ~QtRuntime() override;

    // The dialog of a loaded form, the widget of one of its controls; null when there is none.
    QWidget* window(const forms::Form& f) const;
    QWidget* widget(const forms::Control& c) const;

    // Runs Qt's event loop until no form is shown; throws again what a handler threw.
    void exec();
    // Throws what a handler threw from a Qt event when no show or exec was waiting for it.
    void rethrowPending();

    // The printers the printer dialog lists (not owned; null: none installed).
    void setPrinters(print::Printers* printers) { printers_ = printers; }
    // Turns a program's file name (a help file, a picture) into a host path; as given by default.
    std::function<std::string(const std::string&)> hostPath;

    bool choosePrinter(forms::PrinterChoice& choice) override;
    void showHelp(const forms::HelpRequest& request) override;

    // Runs model code for a Qt event; see above.
    void guard(const std::function<void()>& fn);
    bool failed() const { return static_cast<bool>(pending_); }

protected:
    int showMessage(const forms::MessageBox& box) override;
    bool showInput(const std::string& prompt, const std::string& title,
                   std::string& value) override;
    void runModal(forms::Form& f) override;
    void letEventsThrough() override;
    void formLoaded(forms::Form& f) override;
    void formShown(forms::Form& f) override;
    void formHidden(forms::Form& f) override;
    void formUnloaded(forms::Form& f) override;
    void timerChanged(forms::Timer& t) override;
    void formDestroyed(forms::Form& f) override;
    void pointerChanged() override;

private:
    friend std::unique_ptr<QtRuntime> makeRuntime(int& argc, char** argv);
    void dropWindow(forms::Form& f, bool formAlive);
    void quitLoops(const forms::Form* f);  // null: all
    QString titleOf(const std::string& title) const;
    QWidget* dialogParent() const;
    void syncWindows();

    std::unique_ptr<QApplication> app_;  // when the runtime made it
    // Windows are deleted later (their own handlers may be running); see dropWindow.
    std::map<const forms::Form*, QPointer<FormWindow>> windows_;
    std::map<forms::Timer*, std::unique_ptr<QTimer>> timers_;
    struct Loop {
        const forms::Form* form;
        QEventLoop* loop;
    };
    std::vector<Loop> loops_;
    QEventLoop* execLoop_ = nullptr;  // exec()'s loop while it runs
    std::exception_ptr pending_;
    std::optional<Qt::CursorShape> override_;  // the screen's pointer while it is not the default
    print::Printers* printers_ = nullptr;
    QMetaObject::Connection beforeWait_;
};

}  // namespace formsqt
