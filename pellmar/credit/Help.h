// Help: the screen that shows a help text file of the data folder (HelpFileName of the program
// state) line by line, filling the screen, with "E&xit" to close it. Reads that file only.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class Help : public forms::Form {
  public:
    explicit Help(State& s);

    forms::PictureBox Picture1{this, "Picture1"};  // the lines of the file
    forms::CommandButton Command1{this, "Command1"};  // "E&xit"

  private:
    void Form_Activate() override;

    State& s_;
};

}  // namespace pellmar
