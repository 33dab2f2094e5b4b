// TrkShow ("Show  Customer Deliveries"): the customers who received the truck inventory's
// selected product from its truck on its day, and their print as report 97. Opens no tables:
// reads customer (1) and invprod (4) as the loaded TruckInv holds them.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;
class TruckInv;

class TrkShow : public forms::Form {
  public:
    // inv is the loaded truck inventory; without one the form shows nothing.
    TrkShow(State& s, TruckInv* inv);

    forms::Label Label1{this, "Label1"};
    forms::Label Label2{this, "Label2"};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command2{this, "Command2"};  // "&Print"
    forms::CommandButton Command1{this, "Command1"};  // "E&xit"

  private:
    void Form_Load() override;
    void Command2_Click();

    State& s_;
    TruckInv* inv_;
    std::string truck_, line_;
    int day_ = 1;
};

}  // namespace vezo
