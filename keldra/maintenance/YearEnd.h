// YearEnd ("Close Financial Year"): closes the previous financial year (July to June) of the
// general ledger: the net profit of last year's month buckets (income 4000-4999 less costs and
// expenses from 5000 up) goes into this year's July bucket of the retained-profit account 1020,
// and the open periods start at 1 July of the current financial year (Monthend.dat records 2
// and 3). A year already closed, a ledger without 1020, and books whose trial balance of either
// year is out (beyond what this year does not yet hold of last year's profit) are refused with
// nothing changed. The run holds the update lock. Table: genled.
#pragma once

#include "platform/forms/Form.h"

namespace keldra {

class State;

class YearEnd : public forms::Form {
  public:
    explicit YearEnd(State& st);

    forms::Label Label1{this, "Label1"};
    forms::Shape Shape1{this, "Shape1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

  private:
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Command1_Click();
    void Command2_Click();

    // Posts the net profit into 1020 and moves the open periods; "" when done, otherwise why
    // nothing was changed.
    std::string CloseYear();

    State& st_;
};

}  // namespace keldra
