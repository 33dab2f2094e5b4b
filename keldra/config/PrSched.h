// PrSched: the names of the nine price schedules, kept in "Schedule.dat" (nine 15-character
// records), edited in nine boxes and saved together under the update lock: a name another PC
// saved meanwhile is kept unless the user changed that name too.
#pragma once

#include <array>
#include <string>

#include "platform/forms/Form.h"

namespace keldra {

class State;

class PrSched : public forms::Form {
public:
    explicit PrSched(State& st);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 9};
    forms::TextBox Text1{this, "Text1"};
    forms::TextBox Text2{this, "Text2"};
    forms::TextBox Text3{this, "Text3"};
    forms::TextBox Text4{this, "Text4"};
    forms::TextBox Text5{this, "Text5"};
    forms::TextBox Text6{this, "Text6"};
    forms::TextBox Text7{this, "Text7"};
    forms::TextBox Text8{this, "Text8"};
    forms::TextBox Text9{this, "Text9"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

private:
    void Form_Load() override;
    void TextN_KeyPress(int n, int& KeyAscii);  // Text1_KeyPress .. Text9_KeyPress
    void Command1_Click();
    void Command2_Click();
    forms::TextBox& box(int n);
    // The nine names from the file into the boxes, kept as shown.
    void ShowNames();

    State& st_;
    std::array<std::string, 9> shown_;  // the names as the boxes were filled from the file
};

}  // namespace keldra
