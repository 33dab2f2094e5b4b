// CustMsg ("Customer Message"): the permanent message of the customer shown on the customer
// form (its code in ProdRec), typed or taken from the standard messages. Reads comments and
// reads and writes cmessage, on slots of its own that it alone closes.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class CustMsg : public forms::Form {
  public:
    explicit CustMsg(State& s);

    forms::TextBox CmsgT{this, "CmsgT"};  // the message text
    forms::Label Label1{this, "Label1"};
    forms::ComboBox Combo1{this, "Combo1"};           // the standard messages
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command3{this, "Command3"};  // "&Clear"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

    // The slots of cmessage and comments (free on the customer form).
    static constexpr int kMsgSlot = 15, kCommentSlot = 16;

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Combo1_Click();
    void Command1_Click();
    // The customer's permanent message as stored now ("" when it has none).
    std::string StoredMessage();

    State& s_;
    std::string code_;
    std::string shown_;  // the stored message as the form loaded it, compared by the save
};

}  // namespace vezo
