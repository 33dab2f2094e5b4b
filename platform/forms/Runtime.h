// The runtime under the forms: the loaded forms reachable by name, which form is active, modal
// shows, message boxes, the input box, letting window events through (DoEvents), timers, the
// screen's mouse pointer and the common dialogs. One runtime per program (tests make their own;
// nothing here is static).
//
// Runtime does the part that is the same everywhere (the registry, the order of events) and leaves
// to an implementation what needs a screen: forms::Headless runs without a display and is driven
// by forms::Driver; the Qt front end (formsqt) shows real windows. Both raise the events in the
// same order, because user actions go through the same calls (platform/forms/Input.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Constants.h"

namespace forms {

class Form;
class Timer;
class CommonDialog;

// One message box as asked by the program (and, once answered, its answer).
struct MessageBox {
    std::string prompt;
    std::string title;  // as passed; "" means the runtime's AppTitle
    int style = vbOKOnly;
    int answer = 0;
    int buttons() const { return style & 7; }        // vbOKOnly .. vbRetryCancel
    int icon() const { return style & 0x70; }        // 0, vbCritical .. vbInformation
    int defaultButton() const { return (style >> 8) & 3; }  // 0 first, 1 second, 2 third
    // The answers its buttons give, in the order shown (vbOKOnly: {vbOK}; vbYesNo: {vbYes, vbNo}).
    std::vector<int> answers() const;
    // What Enter answers: the default button's (the first when the style names no such button).
    int enterAnswer() const;
    // What Esc or the close box answers: vbCancel where there is a Cancel button, vbOK for OK
    // only, 0 where the box cannot be closed that way (Yes/No, Abort/Retry/Ignore).
    int escapeAnswer() const;
};

// The printer dialog's question and answer.
struct PrinterChoice {
    std::string title;       // dialog title ("" for the system's)
    int copies = 1;          // in: proposed; out: chosen
    std::string deviceName;  // out: the printer chosen
    int flags = 0;
};

// A help request of the common dialog.
struct HelpRequest {
    std::string file;
    int command = cdlHelpContents;
    std::string key;
};

// Lists the entries of a folder for the drive, folder and file lists: the names of its
// sub-folders (dirs true) or of its files matching a pattern such as "*.txt" (dirs false).
using FolderLister =
    std::function<std::vector<std::string>(const std::string& path, bool dirs,
                                           const std::string& pattern)>;

class Runtime {
public:
    Runtime();
    virtual ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Loaded forms, in the order they were loaded.
    const std::vector<Form*>& forms() const { return loaded_; }
    // A loaded form by name, case-blind; null when none is loaded under that name.
    Form* form(std::string_view name) const;
    template <class F>
    F* form(std::string_view name) const {
        return dynamic_cast<F*>(form(name));
    }
    // The form that has the user's attention: the top modal form, else the last one shown.
    Form* activeForm() const;
    // The innermost form being shown modally, null when none.
    Form* modalForm() const { return modal_.empty() ? nullptr : modal_.back(); }

    // MsgBox: shows prompt with the buttons and icon of style; returns vbOK .. vbNo. A title of
    // "" shows AppTitle.
    int msgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");
    // InputBox: the text typed, or "" when cancelled.
    std::string inputBox(const std::string& prompt, const std::string& title = "",
                         const std::string& deflt = "");
    // DoEvents: lets waiting window events through; headless, runs the timers that are due.
    void doEvents();

    // Screen.MousePointer: vbDefault or vbHourglass for the whole program.
    int mousePointer() const { return mousePointer_; }
    void setMousePointer(int v);

    // App.Title: the default title of message and input boxes.
    std::string AppTitle;
    // The folder lister of the drive, folder and file lists (set by the program to read through
    // its host path mapping; the default lists host paths as given).
    FolderLister folderLister;

    // The common dialog's printer choice; false when the user cancelled.
    virtual bool choosePrinter(PrinterChoice& choice) = 0;
    // The common dialog's help viewer.
    virtual void showHelp(const HelpRequest& request) = 0;

protected:
    // What an implementation provides.
    // Shows the message box and returns the answer (one of box.answers()).
    virtual int showMessage(const MessageBox& box) = 0;
    // Shows the input box; returns false when cancelled, else true with the text in value.
    virtual bool showInput(const std::string& prompt, const std::string& title,
                           std::string& value) = 0;
    // Runs until the form is no longer Visible (hidden or unloaded); the form is already loaded,
    // visible, active and has its first focus when this is called.
    virtual void runModal(Form& f) = 0;
    // Lets window events through once.
    virtual void letEventsThrough() = 0;
    // Told when a form was loaded, shown, hidden and unloaded (after the model changed).
    virtual void formLoaded(Form&) {}
    virtual void formShown(Form&) {}
    virtual void formHidden(Form&) {}
    virtual void formUnloaded(Form&) {}
    // A timer started, stopped or changed its interval (Timer::running() tells which).
    virtual void timerChanged(Timer&) {}
    // A form being destroyed: its timers and views must be forgotten.
    virtual void formDestroyed(Form&) {}
    // The screen's mouse pointer changed.
    virtual void pointerChanged() {}

    // For implementations: the timers of the loaded forms.
    std::vector<Timer*> timers() const;

private:
    friend class Form;
    friend class Timer;
    friend void activate(Form& f);
    void registerForm(Form& f);
    void unregisterForm(Form& f);
    void shown(Form& f);   // makes f the active form (Deactivate / Activate)
    void hidden(Form& f);  // hands the activation back to the form below
    void setActive(Form* f);
    std::vector<Form*> loaded_;
    std::vector<Form*> order_;  // visible forms, the most recently activated last
    std::vector<Form*> modal_;  // forms in a modal show, the innermost last
    Form* active_ = nullptr;
    int mousePointer_ = vbDefault;
};

// The statements as the programs write them, for code that has a runtime but no form
// (shared procedures): forms::MsgBox(rt, "Unauthorised access!").
int MsgBox(Runtime& rt, const std::string& prompt, int style = vbOKOnly,
           const std::string& title = "");
std::string InputBox(Runtime& rt, const std::string& prompt, const std::string& title = "",
                     const std::string& deflt = "");
void DoEvents(Runtime& rt);

}  // namespace forms
