// Handheld: the hand-held menu ("HandHeld Operations", function 51): the import of what the
// terminals sent back (through the check list ImportHH and the import run), the download, the
// customers' product lists, the comma-separated terminal's sales import, and the clearing of
// used exchange files. Reads Config1.dat; reads,
// renames and deletes files of the exchange folder; the run writes the tables it posts to.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "vezo/handheld/ImportRun.h"

namespace vezo {

class State;

class Handheld : public forms::Form {
  public:
    explicit Handheld(State& s);

    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommandButton Command6{this, "Command6"};
    forms::CommandButton Command7{this, "Command7"};
    forms::CommandButton Command8{this, "Command8"};  // the comma-separated terminal's import
    forms::ControlArray<forms::Label> Label1{this, "Label1", 6};  // 1-5: the buttons' notes
    forms::Label Label2{this, "Label2"};
    forms::TextBox Text1{this, "Text1"};
    forms::Label Label7{this, "Label7"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // The run's values (the exchange folder found on load).
    HhRun Run;
    // 1 while the import or the clearing runs.
    int Busy = 0;

  private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Command1_Click();
    void Command5_Click();
    void Command7_Click();
    void Command8_Click();
    void Text1_LostFocus();

    State& s_;
};

}  // namespace vezo
