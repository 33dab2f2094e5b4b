// Messag ("Messages"): the numbered standard messages that invoices print in their footers,
// browsed in number order, typed and saved by number. Reads and writes comments (slot 1, tag
// MSGNUM on tag slot 1).
#pragma once

#include <map>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class Messag : public forms::Form {
  public:
    explicit Messag(State& s);

    forms::Label Label1{this, "Label1"};              // "Message Number"
    forms::TextBox MsgNumT{this, "MsgNumT"};          // the message number, two digits
    forms::TextBox MsgText{this, "MsgText"};          // the message, up to 96 characters
    forms::CommandButton Command1{this, "Command1"};  // "&First"
    forms::CommandButton Command3{this, "Command3"};  // "&Last"
    forms::CommandButton Command4{this, "Command4"};  // "&Next"
    forms::CommandButton Command5{this, "Command5"};  // "&Prev"
    forms::CommandButton Command6{this, "Command6"};  // "&New"
    forms::CommandButton MsgSave{this, "MsgSave"};    // "&Save"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Browse(int move);
    void Command6_Click();
    void MsgNumT_KeyPress(int& KeyAscii);
    void MsgSave_Click();
    void ShowCurrent();

    State& s_;
    // Each message number this form showed or saved, with its text as it was then: the save
    // compares the stored message of the number it writes with it.
    std::map<std::string, std::string> seen_;
};

}  // namespace vezo
