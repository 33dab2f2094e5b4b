// Password: replaces the supervisor password in "\vidi32\code.txt" (a salted hash followed by
// the character of code 255, one line). A blank entry leaves the file as it was.
#pragma once

#include <string>

#include "platform/forms/Form.h"

namespace keldra {

class State;

class Password : public forms::Form {
public:
    explicit Password(State& st);

    forms::Label Label1{this, "Label1"};
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

private:
    void Command1_Click();
    void Command2_Click();

    State& st_;
};

}  // namespace keldra
