// DailyM ("Daily Message"): the message of one customer for one date, shown and saved, and on
// request saved as the customer's permanent message too. Prelim hands the customer code in
// PickedCode and the date (dd-mm-yyyy) in RecStr, and keeps cmessage open in slot 20 (tag CODE:
// customer + date code, the permanent message's three blanks first). Writes cmessage under the
// update lock.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

// The date code of a dd-mm-yyyy date: the characters of year - 1936, 64 + month, 64 + day.
std::string MsgDateCode(std::string_view dmy);
// The yyyymmdd of a date code.
std::string MsgCodeDate(std::string_view code);

class DailyM : public forms::Form {
  public:
    explicit DailyM(State& s);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 2};  // 0 "Date", 1 the date
    forms::TextBox Text1{this, "Text1"};                          // the message
    forms::CheckBox Check1{this, "Check1"};                       // "Save as permanent message"
    forms::CommandButton Command1{this, "Command1"};              // "Sa&ve"
    forms::CommandButton Command2{this, "Command2"};              // "E&xit"

  private:
    void Form_Load() override;
    void Command1_Click();
    // The stored message record of key (customer and date code), "" when there is none.
    std::string MessageOf(const std::string& key);
    // The date's message, else the permanent one, read into the box and kept as shown.
    void ShowMessages();

    State& s_;
    std::string code_;      // the customer
    std::string dateCode_;  // the date's code
    // The date's and the permanent record as the box was filled from them ("" for none).
    std::string dayShown_, permShown_;
};

}  // namespace pellmar
