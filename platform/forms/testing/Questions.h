// For the tests of the programs' runs: the questions whose Yes changes the books must have No as
// their default button, so that Enter on them (after the Enter that opened them) changes
// nothing. Looks through every message box the driver saw.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Headless.h"

namespace forms::testing {

// One line for each prompt start that no question began with, and for each question beginning
// with one of them whose default button is not No.
inline std::vector<std::string> QuestionsNotNoByDefault(const Driver& d,
                                                        const std::vector<std::string>& starts) {
    std::vector<std::string> faults;
    for (const std::string& start : starts) {
        bool asked = false;
        for (const MessageBox& m : d.messages()) {
            if (m.prompt.rfind(start, 0) != 0) continue;
            asked = true;
            const std::vector<int> answers = m.answers();
            const auto i = static_cast<std::size_t>(m.defaultButton());
            if (i >= answers.size() || answers[i] != vbNo)
                faults.push_back("\"" + m.prompt + "\": the default is not No");
        }
        if (!asked) faults.push_back("\"" + start + "...\": never asked");
    }
    return faults;
}

// Every question (a box with a Yes button) the driver saw: none has Yes as its default.
inline std::vector<std::string> QuestionsWithYesByDefault(const Driver& d) {
    std::vector<std::string> faults;
    for (const MessageBox& m : d.messages()) {
        const std::vector<int> answers = m.answers();
        const auto i = static_cast<std::size_t>(m.defaultButton());
        if (i < answers.size() && answers[i] == vbYes)
            faults.push_back("\"" + m.prompt + "\": the default is Yes");
    }
    return faults;
}

}  // namespace forms::testing
