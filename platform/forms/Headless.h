// The runtime without a display, and the driver that plays a user at it in tests and scripted
// runs.
//
// Headless keeps a clock of its own (milliseconds from 0, moved only by wait() and DoEvents) on
// which the timers of the loaded forms fall due. Every message box, input box and printer dialog
// is answered from a queue the test filled beforehand; a box with no answer waiting fails the test
// (forms::Unanswered, carrying its text). Every box shown is recorded.
//
// Showing a form modally plays what the test registered for that form's name (onModal), in the
// order registered; when the player returns the form must no longer be shown, else the show fails
// (forms::LeftLoaded). A form shown modally with nothing registered fails too.
//
//     forms::Headless rt;
//     forms::Driver d(rt);
//     d.onModal<Demo>("Demo", [&](Demo& f) {
//         d.type(f.Ccode, "ab12");      // key by key: KeyPress (may change or drop), then Change
//         d.press(vbKeyReturn);          // to the form (key preview) and the focused control
//         d.answer(vbYes, "Forget Changes? ");
//         d.click(f.Cexit);
//     });
//     Demo demo(rt);
//     demo.Show(vbModal);
//     EXPECT_EQ(d.messages().at(0).prompt, "Forget Changes? ");
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Input.h"
#include "platform/forms/Runtime.h"

namespace forms {

// A step the headless driver could not play: the reason says what and where.
class DriverError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// A message box, input box or printer dialog came with no answer waiting.
class Unanswered : public DriverError {
  public:
    using DriverError::DriverError;
};
// A form was still shown when the script played for its modal show had ended.
class LeftLoaded : public DriverError {
  public:
    using DriverError::DriverError;
};

class Headless : public Runtime {
  public:
    Headless();
    ~Headless() override;

    // Players for modal shows, by form name (case-blind), each used once in the order given.
    using Player = std::function<void(Form&)>;
    void onModal(const std::string& formName, Player play);
    // Asked when a form is shown modally and no player is registered for it; returns false when it
    // has nothing to play either (the show then fails). Used by the script runner.
    std::function<bool(Form&)> fallbackPlayer;

    // Answers, each used by the next box of its kind. expectPrompt, when not empty, must equal the
    // box's prompt (else the box fails with both texts).
    void answer(int value, const std::string& expectPrompt = "");
    // The same, with act run while the box is shown, before it is answered: another PC (or
    // program state) acting while this one waits at its question.
    void answerAfter(int value, const std::string& expectPrompt, std::function<void()> act);
    // Enter pressed at the next message box: its default button answers.
    void answerEnter(const std::string& expectPrompt = "");
    void answerInput(const std::string& text);  // the text typed into the next input box
    void cancelInput();
    void answerPrinter(const std::string& deviceName, int copies = 1);
    void cancelPrinter();
    // What has been asked so far.
    const std::vector<MessageBox>& messages() const { return messages_; }
    const std::vector<std::string>& inputPrompts() const { return inputPrompts_; }
    const std::vector<HelpRequest>& helpShown() const { return help_; }
    const std::vector<PrinterChoice>& printerDialogs() const { return printers_; }
    // Answers given but not used yet (a test may check that all were used).
    std::size_t pendingAnswers() const;

    // The clock of the timers, in milliseconds.
    std::int64_t now() const { return now_; }
    // Moves the clock on by ms, running each timer at every time it falls due, in time order.
    void wait(std::int64_t ms);
    // How far each DoEvents moves the clock before it runs the timers that are due (default 0:
    // DoEvents runs only timers that wait() made due and that have not run yet).
    void setDoEventsStep(std::int64_t ms) { doEventsStep_ = ms; }
    // Runs act inside the nth DoEvents from now (1: the next one), after the timers due: a user
    // acting while a long run lets window events through (clicking its "E&xit" in the middle).
    // Several acts may wait at once; each runs once.
    void atDoEvents(int nth, std::function<void()> act);
    // The DoEvents let through so far.
    std::int64_t doEventsCount() const { return doEventsCount_; }
    // The screen's mouse pointer at each change, for tests of the hourglass.
    const std::vector<int>& pointerHistory() const { return pointers_; }

    bool choosePrinter(PrinterChoice& choice) override;
    void showHelp(const HelpRequest& request) override;

  protected:
    int showMessage(const MessageBox& box) override;
    bool showInput(const std::string& prompt, const std::string& title,
                   std::string& value) override;
    void runModal(Form& f) override;
    void letEventsThrough() override;
    void timerChanged(Timer& t) override;
    void formUnloaded(Form& f) override;
    void formDestroyed(Form& f) override;
    void pointerChanged() override;

  private:
    void runDue();
    struct Answer {
        int value;
        std::string expect;
        std::function<void()> act;
    };
    struct PrinterAnswer {
        bool cancel;
        std::string device;
        int copies;
    };
    std::map<std::string, std::deque<Player>> players_;
    std::deque<Answer> answers_;
    std::deque<std::pair<bool, std::string>> inputs_;
    std::deque<PrinterAnswer> printerAnswers_;
    std::vector<MessageBox> messages_;
    std::vector<std::string> inputPrompts_;
    std::vector<HelpRequest> help_;
    std::vector<PrinterChoice> printers_;
    std::vector<int> pointers_;
    std::int64_t now_ = 0, doEventsStep_ = 0, doEventsCount_ = 0;
    std::vector<std::pair<std::int64_t, std::function<void()>>> atDoEvents_;
    std::map<Timer*, std::int64_t> due_;  // running timers and when each falls due next
};

// Plays a user at a headless runtime. Controls are given by reference, or by name as the
// programs write them ("Text1(3)", "Ccode", and "menu.Command1(0)" for another loaded form's);
// a name without a form means the active form.
class Driver {
  public:
    explicit Driver(Headless& rt) : rt_(rt) {}
    Headless& runtime() const { return rt_; }

    void onModal(const std::string& formName, Headless::Player play) {
        rt_.onModal(formName, std::move(play));
    }
    template <class F, class Fn>
    void onModal(const std::string& formName, Fn play) {
        rt_.onModal(formName, [play](Form& f) {
            F* typed = dynamic_cast<F*>(&f);
            if (!typed) throw DriverError("form " + f.Name() + " is not of the type expected");
            play(*typed);
        });
    }

    // Types text into c key by key (focus first when it has not got it): for each character
    // KeyDown, KeyPress (a handler may change or drop it), the character typed (Change), KeyUp.
    void type(Control& c, const std::string& text);
    // A key stroke to the active form: KeyDown / KeyPress / KeyUp through key preview to the
    // focused control. keyCode is a vbKey... code; shift a vbShiftMask/vbCtrlMask/vbAltMask set.
    void press(int keyCode, int shift = 0);
    void click(Control& c);
    void dblClick(Control& c);
    // MouseDown and MouseUp at (x, y), then for the left button (1) the click.
    void mouseClick(Control& c, int button = 1, int shift = 0, float x = 0, float y = 0);
    // Picks item index of a list or combo box (Click).
    void select(Control& list, int index);
    // Picks the first item equal to text.
    void select(Control& list, const std::string& text);
    // Sets a check box to value by clicking it as many times as that takes (0 or 1).
    void check(Control& box, int value = vbChecked);
    void focus(Control& c);
    void close(Form& f);  // the close box

    void answer(int value, const std::string& expectPrompt = "") {
        rt_.answer(value, expectPrompt);
    }
    void answerAfter(int value, const std::string& expectPrompt, std::function<void()> act) {
        rt_.answerAfter(value, expectPrompt, std::move(act));
    }
    void answerEnter(const std::string& expectPrompt = "") { rt_.answerEnter(expectPrompt); }
    void answerInput(const std::string& text) { rt_.answerInput(text); }
    void cancelInput() { rt_.cancelInput(); }
    void answerPrinter(const std::string& device, int copies = 1) {
        rt_.answerPrinter(device, copies);
    }
    void cancelPrinter() { rt_.cancelPrinter(); }
    const std::vector<MessageBox>& messages() const { return rt_.messages(); }
    void wait(std::int64_t ms) { rt_.wait(ms); }
    // Plays act (any of the calls above) inside the nth DoEvents from now, while the handler that
    // lets events through is still running.
    void atDoEvents(int nth, std::function<void()> act) { rt_.atDoEvents(nth, std::move(act)); }

    // A control by name; throws DriverError when there is none.
    Control& find(const std::string& name) const;
    // The text a user sees in a control: Text of text, combo and list boxes, Caption of labels,
    // buttons, frames, check and option buttons; a check box's value is not included.
    static std::string textOf(const Control& c);
    // The caption a user reads as c's own: the nearest visible label on c's (first) line that
    // ends before c starts (within an inch), else the nearest visible label just above c and
    // over its width; "" when none.
    static std::string labelOf(const Control& c);

  private:
    void usable(const Control& c, const char* action) const;
    Headless& rt_;
};

}  // namespace forms
