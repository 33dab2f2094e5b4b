// AdvanceWeek ("Move Current Week Forward"): moves the current delivery week on by one week
// before the calendar reaches it, so that the next week's transactions can be entered early. It
// makes the week roll the main program's start-up makes: Week.dat 7 days on with no day posted,
// the customers' ageing one week older, the truck inventory's week columns rolled, the cash-daily
// customers who owe nothing marked paid, and the fortnight parity turned (Monthend.dat). The run
// holds the update lock. Tables: customer, truck, invprod.
#pragma once

#include "platform/forms/Form.h"

namespace keldra {

class State;

class AdvanceWeek : public forms::Form {
  public:
    explicit AdvanceWeek(State& st);

    forms::ControlArray<forms::Label> Label1{this, "Label1", 3};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

  private:
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Command1_Click();
    void Command2_Click();

    // The progress text, shown at once.
    void Progress(const std::string& text);

    State& st_;
};

}  // namespace keldra
