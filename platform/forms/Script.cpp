// The script runner: reads a script's lines and plays them at the headless runtime, form by form
// as the program shows them, stopping at the first line that fails.
#include "platform/forms/Script.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>

namespace forms {

namespace {

// Plays a script by recursion: play reads a line and hands its words to execute, which drives the
// Driver; when an action makes a modal form appear, the runtime calls modalShown, and that calls
// play again for the new form. All levels share pos_, the next line to read, so an inner form uses
// up its lines before the outer action returns. cur_ is the line blamed for a failure. A Failure
// thrown at any depth carries its own line up to run, which turns it into the report and the
// return code.
std::string lower(std::string s) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool sameName(const std::string& a, const std::string& b) {
    return lower(a) == lower(b);
}

// Writes a value the way a script would hold it, so one with line breaks stays on one line of the
// report and its escapes are those splitScriptLine reads back. A tab is left as it is.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

// Accepts a button's name in any case or its number as a single digit: "Yes" gives vbYes, "4"
// gives 4, while "8" and "10" are refused.
int answerValue(const std::string& word) {
    static const std::map<std::string, int> names = {
        {"ok", vbOK},         {"cancel", vbCancel}, {"abort", vbAbort}, {"retry", vbRetry},
        {"ignore", vbIgnore}, {"yes", vbYes},       {"no", vbNo}};
    auto it = names.find(lower(word));
    if (it != names.end()) return it->second;
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '7') return word[0] - '0';
    throw DriverError("not a message box answer: " + word);
}

// "Enter", "F1", "Shift+Tab", "Ctrl+PageDown", "A", "5".
std::pair<int, int> keyOf(const std::string& keyText) {
    static const std::map<std::string, int> names = {{"enter", vbKeyReturn},
                                                     {"return", vbKeyReturn},
                                                     {"esc", vbKeyEscape},
                                                     {"escape", vbKeyEscape},
                                                     {"tab", vbKeyTab},
                                                     {"backspace", vbKeyBack},
                                                     {"space", vbKeySpace},
                                                     {"pageup", vbKeyPageUp},
                                                     {"pagedown", vbKeyPageDown},
                                                     {"end", vbKeyEnd},
                                                     {"home", vbKeyHome},
                                                     {"left", vbKeyLeft},
                                                     {"up", vbKeyUp},
                                                     {"right", vbKeyRight},
                                                     {"down", vbKeyDown},
                                                     {"insert", vbKeyInsert},
                                                     {"delete", vbKeyDelete},
                                                     {"add", vbKeyAdd},
                                                     {"subtract", vbKeySubtract},
                                                     {"multiply", vbKeyMultiply},
                                                     {"divide", vbKeyDivide},
                                                     {"decimal", vbKeyDecimal}};
    int shift = 0;
    std::string rest = keyText;
    for (;;) {
        auto plus = rest.find('+');
        // A plus sign in last place ends the loop instead of splitting, so the part after a
        // modifier is never empty. For "Shift+Ctrl+A" the loop takes "shift", then "ctrl", ORs
        // both masks into shift and leaves "A" in rest.
        if (plus == std::string::npos || plus + 1 == rest.size()) break;
        std::string mod = lower(rest.substr(0, plus));
        if (mod == "shift")
            shift |= vbShiftMask;
        else if (mod == "ctrl")
            shift |= vbCtrlMask;
        else if (mod == "alt")
            shift |= vbAltMask;
        else
            throw DriverError("not a key modifier: " + mod);
        rest = rest.substr(plus + 1);
    }
    std::string k = lower(rest);
    if (auto it = names.find(k); it != names.end()) return {it->second, shift};
    // The length test lets a lone "F" fall through to the letter case below. "F12" gives n = 12
    // and so vbKeyF1 + 11; "F13" passes the digit test but not the range, and ends as "not a key".
    if (k.size() >= 2 && k[0] == 'f' && std::all_of(k.begin() + 1, k.end(), ::isdigit)) {
        int n = std::stoi(k.substr(1));
        if (n >= 1 && n <= 12) return {vbKeyF1 + n - 1, shift};
    }
    // Letters are returned as their upper-case code whatever case the script used, so "a" and "A"
    // both give 65 and Shift is reported when it is written out.
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
        return {std::toupper(static_cast<unsigned char>(rest[0])), shift};
    throw DriverError("not a key: " + keyText);
}

// The whole word must be a number: stoi alone would accept "12x" as 12, so the count of characters
// used is compared with the length. What stoi throws for no digits or for overflow is swallowed
// here and ends in the same DriverError.
int toInt(const std::string& s) {
    try {
        std::size_t used = 0;
        int v = std::stoi(s, &used);
        if (used == s.size()) return v;
    } catch (const std::exception&) {
    }
    throw DriverError("not a number: " + s);
}

}  // namespace

std::vector<std::string> splitScriptLine(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0, n = line.size();
    while (i < n) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only at the start of a word, so ab"c d" splits into ab"c and
        // d". The quotes themselves are dropped, and callers that must tell "cancel" from cancel
        // look at the raw line again.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n) {
                    char e = line[i++];
                    // An escape other than r, n or t stands for the character itself, which is how
                    // an escaped quote or backslash gets into a word.
                    word += e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    word += c;
                }
            }
            if (!closed) throw DriverError("unterminated quote");
        } else {
            while (i < n && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        // Reached for an empty quoted word as well, so "" counts as an argument and an empty text
        // can be typed or expected.
        out.push_back(word);
    }
    return out;
}

Script::Script(Driver& driver, std::vector<std::string> lines, std::string name)
    : d_(driver), lines_(std::move(lines)), name_(std::move(name)) {
    // fromFile reads in binary mode, so lines of a file with CRLF endings still end in a carriage
    // return. It is removed here, otherwise it would also show in reports.
    for (auto& l : lines_)
        if (!l.empty() && l.back() == '\r') l.pop_back();
}

Script Script::fromFile(Driver& driver, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DriverError("cannot read the script " + path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return Script(driver, std::move(lines), path);
}

// Names are not checked for duplicates; "show" takes the first entry whose name matches, ignoring
// case.
void Script::addForm(const std::string& name, Factory make) {
    factories_.emplace_back(name, std::move(make));
}

// Moves pos_ to the next line to play, or to lines_.size() at the end. A # starts a comment only
// as the first non-blank character of a line; later in a line it is part of a word.
void Script::skipBlank() {
    while (pos_ < lines_.size()) {
        const std::string& l = lines_[pos_];
        auto first = l.find_first_not_of(" \t");
        if (first != std::string::npos && l[first] != '#') break;
        ++pos_;
    }
}

// Plays lines on form f (null: outside any modal show) until f closes, or, outside a show, until
// a "form" line that the program's next modal show will take.
void Script::play(Form* f) {
    for (;;) {
        // Tested before the next line is read, so the line after the one that closed f is left for
        // the caller's level, and a script may end with the action that closes its last form.
        if (f && !f->Visible()) return;
        skipBlank();
        if (pos_ >= lines_.size()) {
            cur_ = lines_.size();
            if (f) throw fail("the script ended with form " + f->Name() + " still shown");
            return;
        }
        cur_ = pos_;
        std::vector<std::string> args;
        try {
            args = splitScriptLine(lines_[pos_]);
        } catch (const DriverError& e) {
            throw fail(e.what());
        }
        if (lower(args[0]) == "form") {
            // The line is not consumed: pos_ still points at it, so that modalShown can match it
            // against the form the program shows next.
            if (!f) return;
            throw fail("form " + f->Name() + " is still shown");
        }
        // Must come before execute: the action may show a modal form whose nested play reads on
        // from pos_, and it would otherwise meet this same line again.
        ++pos_;
        // Nested plays move cur_, so the line of this action is kept aside for its failure report.
        // A Failure from a nested level is neither of the types caught below and passes through
        // with its own line.
        std::size_t here = cur_;
        try {
            execute(args);
        } catch (const DriverError& e) {
            throw Failure{here, e.what()};
        } catch (const Error& e) {
            throw Failure{here, e.what()};
        }
    }
}

// Called through fallbackPlayer for a modal show. A form begun by "show" has its lines directly
// after that action; any other must find a "form" line with its name next, so a form the script
// did not foresee fails the run instead of receiving another form's lines.
bool Script::modalShown(Form& f) {
    if (starting_ == &f) {
        // Cleared before playing, so that if the same form is shown again from within its own
        // lines, that show needs a "form" line.
        starting_ = nullptr;
        play(&f);
        return true;
    }
    skipBlank();
    if (pos_ >= lines_.size()) {
        cur_ = lines_.size();
        throw fail("form " + f.Name() + " was shown after the end of the script");
    }
    cur_ = pos_;
    std::vector<std::string> args = splitScriptLine(lines_[pos_]);
    if (lower(args[0]) != "form" || args.size() < 2 || !sameName(args[1], f.Name()))
        throw fail("form " + f.Name() + " was shown here");
    ++pos_;
    play(&f);
    return true;
}

void Script::execute(const std::vector<std::string>& a) {
    const std::string cmd = lower(a[0]);
    // a[0] is the action itself, so n arguments need n + 1 words. This is a minimum; optional
    // arguments are tested by size where they are used.
    auto need = [&](std::size_t n) {
        if (a.size() < n + 1)
            throw DriverError(a[0] + " needs " + std::to_string(n) + " argument" +
                              (n == 1 ? "" : "s"));
    };
    Headless& rt = d_.runtime();
    if (cmd == "show") {
        need(1);
        for (auto& [name, make] : factories_)
            if (sameName(name, a[1])) {
                // The form is stored before it is shown and stays in owned_ after it closes.
                // starting_ points at the form, not at the vector's slot, so a nested "show" that
                // grows owned_ does not disturb it.
                owned_.push_back(make());
                starting_ = owned_.back().get();
                starting_->Show(vbModal);
                // Show returns after the form's lines were played; this also clears the mark when
                // the show never reached modalShown, so it cannot match a later one.
                starting_ = nullptr;
                return;
            }
        throw DriverError("no form " + a[1] + " to show");
    } else if (cmd == "type") {
        need(2);
        d_.type(d_.find(a[1]), a[2]);
    } else if (cmd == "press") {
        need(1);
        auto [key, shift] = keyOf(a[1]);
        d_.press(key, shift);
    } else if (cmd == "click") {
        need(1);
        d_.click(d_.find(a[1]));
    } else if (cmd == "dblclick") {
        need(1);
        d_.dblClick(d_.find(a[1]));
    } else if (cmd == "select") {
        need(2);
        Control& c = d_.find(a[1]);
        // A word of digits alone goes to the numeric select, anything else to the one by text. "3"
        // is a number; "-1" and "3a" are texts.
        bool number = !a[2].empty() && std::all_of(a[2].begin(), a[2].end(), ::isdigit);
        if (number)
            d_.select(c, toInt(a[2]));
        else
            d_.select(c, a[2]);
    } else if (cmd == "check") {
        need(1);
        d_.check(d_.find(a[1]), a.size() > 2 ? toInt(a[2]) : vbChecked);
    } else if (cmd == "focus") {
        need(1);
        d_.focus(d_.find(a[1]));
    } else if (cmd == "close") {
        Form* f = a.size() > 1 ? rt.form(a[1]) : rt.activeForm();
        if (!f) throw DriverError("no form to close");
        d_.close(*f);
    } else if (cmd == "answer") {
        need(1);
        if (lower(a[1]) == "enter")
            d_.answerEnter(a.size() > 2 ? a[2] : "");
        else
            d_.answer(answerValue(a[1]), a.size() > 2 ? a[2] : "");
    } else if (cmd == "input") {
        need(1);
        // The split word has lost its quotes, so the raw line decides: input cancel cancels the
        // box, while input "cancel" types that word into it.
        if (a.size() == 2 && lower(a[1]) == "cancel" && lines_[cur_].find('"') == std::string::npos)
            d_.cancelInput();
        else
            d_.answerInput(a[1]);
    } else if (cmd == "printer") {
        need(1);
        if (lower(a[1]) == "cancel" && lines_[cur_].find('"') == std::string::npos)
            d_.cancelPrinter();
        else
            d_.answerPrinter(a[1], a.size() > 2 ? toInt(a[2]) : 1);
    } else if (cmd == "wait") {
        need(1);
        d_.wait(toInt(a[1]));
    } else if (cmd == "at") {
        // "at doevents N ACTION...": the action plays inside the Nth DoEvents from here.
        need(3);
        if (lower(a[1]) != "doevents") throw DriverError("at needs doevents: at doevents N ...");
        const int nth = toInt(a[2]);
        if (nth < 1) throw DriverError("at doevents needs a count from 1");
        std::vector<std::string> rest(a.begin() + 3, a.end());
        const std::size_t line = cur_;
        // The action runs later, from inside a DoEvents, when execute has long returned; hence
        // rest and line are captured by copy. The lambda also holds this, so the Script must still
        // exist when it runs.
        rt.atDoEvents(nth, [this, rest, line] {
            const std::size_t was = cur_;
            cur_ = line;  // a failure names the "at" line
            try {
                execute(rest);
            } catch (const DriverError& e) {
                // Thrown as a Failure and not passed on as a DriverError, because play would
                // otherwise put it down to the line that was running when DoEvents was called.
                throw Failure{line, e.what()};
            } catch (const Error& e) {
                throw Failure{line, e.what()};
            }
            cur_ = was;
        });
    } else if (cmd == "doevents") {
        need(1);
        rt.setDoEventsStep(toInt(a[1]));
    } else if (cmd == "clock") {
        need(1);
        if (!clock) throw DriverError("this program has no clock to set");
        std::string when = a[1];
        // Joins the words with one blank each, so a date and time need no quotes; several blanks
        // in a row become one.
        for (std::size_t i = 2; i < a.size(); ++i) when += " " + a[i];
        clock(when);
    } else if (cmd == "expect") {
        need(1);
        std::string what = lower(a[1]);
        if (what == "message") {
            need(2);
            const auto& m = rt.messages();
            if (m.empty()) throw DriverError("no message box was shown");
            // Compares the prompt of the latest box alone, in full and with case; its title, style
            // and answer are not looked at.
            if (m.back().prompt != a[2])
                throw DriverError("the last message was " + quoted(m.back().prompt));
        } else if (what == "text") {
            need(3);
            std::string got = Driver::textOf(d_.find(a[2]));
            if (got != a[3]) throw DriverError(a[2] + " shows " + quoted(got));
        } else if (what == "value") {
            need(3);
            Control& c = d_.find(a[2]);
            // One number stands for three kinds of control: a check box gives its Value, an option
            // button 1 or 0, and a list its ListIndex.
            int got;
            if (auto* b = dynamic_cast<CheckBox*>(&c))
                got = b->Value();
            else if (auto* o = dynamic_cast<OptionButton*>(&c))
                got = o->Value() ? 1 : 0;
            else if (auto* l = dynamic_cast<ListControl*>(&c))
                got = l->ListIndex();
            else
                throw DriverError(a[2] + " has no value");
            if (got != toInt(a[3])) throw DriverError(a[2] + " holds " + std::to_string(got));
        } else if (what == "focus") {
            need(2);
            Control& c = d_.find(a[2]);
            if (!c.hasFocus()) {
                Control* has = c.Parent().ActiveControl();
                throw DriverError("the focus is on " + (has ? has->fullName() : "no control"));
            }
        } else if (what == "form") {
            need(2);
            Form* f = rt.activeForm();
            if (!f || !sameName(f->Name(), a[2]))
                throw DriverError("the active form is " + (f ? f->Name() : "none"));
        } else if (what == "loaded" || what == "unloaded") {
            need(2);
            bool loaded = rt.form(a[2]) != nullptr;
            if (loaded != (what == "loaded"))
                throw DriverError("form " + a[2] + (loaded ? " is loaded" : " is not loaded"));
        } else if (what == "enabled" || what == "disabled" || what == "visible" ||
                   what == "hidden") {
            need(2);
            Control& c = d_.find(a[2]);
            // Each pair of words reads one property and want holds the wished state: "disabled"
            // reads Enabled and wants false, so an enabled control fails with "is not disabled".
            bool on = what == "enabled" || what == "disabled" ? c.Enabled() : c.Visible();
            bool want = what == "enabled" || what == "visible";
            if (on != want) throw DriverError(a[2] + " is not " + what);
        } else if (what == "count") {
            need(3);
            auto* l = dynamic_cast<ListControl*>(&d_.find(a[2]));
            if (!l) throw DriverError(a[2] + " is not a list");
            if (l->ListCount() != toInt(a[3]))
                throw DriverError(a[2] + " holds " + std::to_string(l->ListCount()) + " items");
        } else {
            throw DriverError("cannot expect " + a[1]);
        }
    } else {
        throw DriverError("unknown action " + a[0]);
    }
}

int Script::run(const std::function<void()>& program) {
    return run(program, std::cerr);
}

int Script::run(const std::function<void()>& program, std::ostream& err) {
    Headless& rt = d_.runtime();
    // Answers queued before the run are not the script's; the check at the end counts just the
    // surplus, so with 2 before and 3 left, 1 is reported.
    std::size_t pendingBefore = rt.pendingAnswers();
    auto previous = rt.fallbackPlayer;
    rt.fallbackPlayer = [this](Form& f) { return modalShown(f); };
    // Puts the former player back on every way out, including the returns from the catch blocks,
    // so the runtime does not keep a lambda that points to this Script.
    struct Restore {
        Headless& rt;
        std::function<bool(Form&)> prev;
        ~Restore() { rt.fallbackPlayer = prev; }
    } restore{rt, previous};
    auto report = [&](std::size_t line, const std::string& reason) {
        // Lines are counted from 0 inside and from 1 in the report: index 4 prints as 5. An index
        // equal to lines_.size() means the end, where there is no line to quote.
        if (line < lines_.size())
            err << name_ << ":" << line + 1 << ": " << lines_[line] << "\n  " << reason << "\n";
        else
            err << name_ << ": at the end: " << reason << "\n";
        return 1;
    };
    try {
        // Plays up to the first "form" line, so answers, clock and timed actions are in place
        // before the program starts.
        play(nullptr);
        if (program) program();
        play(nullptr);
        skipBlank();
        // With no form open, play stops without an error only at the end or at a "form" line, so a
        // line left here names a form the program never showed.
        if (pos_ < lines_.size()) {
            cur_ = pos_;
            auto args = splitScriptLine(lines_[pos_]);
            throw fail("form " + (args.size() > 1 ? args[1] : std::string()) + " was not shown");
        }
        cur_ = lines_.size();
        // The loop throws on its first pass, so it names the first form still loaded. A form that
        // was hidden but not unloaded counts too.
        for (Form* f : rt.forms()) throw fail("form " + f->Name() + " was left loaded");
        // An answer nobody asked for is a message box that did not come.
        if (rt.pendingAnswers() > pendingBefore)
            throw fail(std::to_string(rt.pendingAnswers() - pendingBefore) +
                       " answer(s) given for boxes that never came");
    } catch (const Failure& f) {
        return report(f.line, f.reason);
    } catch (const std::exception& e) {
        // Exceptions that are not a Failure, such as one escaping from the program itself, carry
        // no line, so the last line begun is named.
        return report(cur_, e.what());
    }
    return 0;
}

}  // namespace forms
