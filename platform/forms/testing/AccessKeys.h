// For the tests of the programs' menus: every button, check box and option button of a shown
// form reached by its access key as a user reaches it, from the control that has the focus when
// the walk starts: Alt with its letter, pressed again while another control that marks the same
// letter has the focus, then Enter on a button (Space on a check box or an option button). The
// controls' Click handlers are swapped for a note of the click while the walk runs, so nothing
// is opened; they are put back at its end.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/Headless.h"

namespace forms::testing {

struct AccessKeyWalk {
    int reached = 0;                  // controls reached by their key
    std::vector<std::string> faults;  // one line for each control its key does not reach
    std::string lines() const {
        std::string out;
        for (const std::string& f : faults) out += "  " + f + "\n";
        return out;
    }
};

inline AccessKeyWalk WalkAccessKeys(Driver& d, Form& f) {
    auto letter = [](Control& c) -> char {
        if (auto* b = dynamic_cast<CommandButton*>(&c)) return b->mnemonic();
        if (auto* b = dynamic_cast<CheckBox*>(&c)) return b->mnemonic();
        if (auto* b = dynamic_cast<OptionButton*>(&c)) return b->mnemonic();
        return 0;
    };
    std::vector<Control*> marked;
    for (Control* c : f.Controls())
        if (letter(*c) && c->effectivelyVisible() && c->effectivelyEnabled()) marked.push_back(c);
    std::vector<std::string> clicked;
    std::vector<Event> handlers;
    for (Control* c : marked) {
        handlers.push_back(c->Click);
        c->Click = [&clicked, c] { clicked.push_back(c->fullName()); };
    }
    AccessKeyWalk out;
    Control* start = f.ActiveControl();
    for (Control* c : marked) {
        if (start) d.focus(*start);
        clicked.clear();
        const char key = letter(*c);
        const auto sharing = std::count_if(marked.begin(), marked.end(),
                                           [&](Control* o) { return letter(*o) == key; });
        const std::string name = c->fullName();
        const std::string alt = std::string("Alt+") + key;
        auto clickedIt = [&] { return clicked.size() == 1 && clicked.front() == name; };
        // At most once for each control that marks the letter: from one of them (the start may
        // be the control itself) the key comes round to each.
        for (int i = 0; i < sharing; ++i) {
            d.press(key, vbAltMask);
            if (!clicked.empty() || f.ActiveControl() == c) break;
        }
        std::string why;
        if (sharing == 1) {
            if (!clickedIt())
                why = alt + " clicked " + (clicked.empty() ? "nothing" : clicked.front());
        } else if (!clicked.empty()) {
            why = alt + ", marked by " + std::to_string(sharing) + ", clicked " + clicked.front();
        } else if (f.ActiveControl() != c) {
            why = alt + " pressed " + std::to_string(sharing) + " times never reached it";
        } else {
            d.press(c->kind() == Kind::CommandButton ? vbKeyReturn : vbKeySpace);
            if (!clickedIt())
                why = "reached by " + alt + ", its key then clicked " +
                      (clicked.empty() ? "nothing" : clicked.front());
        }
        if (why.empty())
            ++out.reached;
        else
            out.faults.push_back(f.Name() + ": " + name + ": " + why);
    }
    for (std::size_t i = 0; i < marked.size(); ++i) marked[i]->Click = handlers[i];
    return out;
}

}  // namespace forms::testing
