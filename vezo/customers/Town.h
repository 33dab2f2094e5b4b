// Town ("Town by Postcode and Electorates"): finds and browses the towns of town2 by name or
// postcode while the customer form keeps an address. Reads town2 on slot 2 as the customer form
// opened it, keeping the tag it selected last; writes nothing.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class Town : public forms::Form {
  public:
    explicit Town(State& s);

    // 0 "Town Name *", 1 "Post Code *", 2 "Number".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 3};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 3};
    // "&Find", "&First", "&Next", "&Last", "&Prev".
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1", 5};
    forms::CommandButton Command3{this, "Command3"};  // "E&xit"

    // Shows the current town of slot 2.
    void DisplayTown();

  private:
    void Form_Load() override;
    void Command1_Click(int Index);

    State& s_;
    int lastBox_ = 0;
};

}  // namespace vezo
