// Exclude ("Exclude  Products from Collation for Round 99"): lists the stocked products (inventory,
// not discontinued) in code order with the ones "Exclude.dat" leaves out selected, and on closing
// rewrites the file whole under the update lock from the list's selection (changed on another PC
// meanwhile: only the products the user ticked or unticked go over it). Reads product (slot 2,
// the table of the stock required form, or its own copy when none is open). An "Exclude.dat"
// that cannot be read as a list (no regular file, a link, larger than a list can be) is named and
// the form does not open.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class Exclude : public forms::Form {
  public:
    explicit Exclude(State& s);

    forms::Label Label1{this, "Label1"};  // "Highlight Products to Exclude"
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    State& s_;
    bool ownTable_ = false;  // the product table was opened here (no form had it open)
    bool refused_ = false;   // "Exclude.dat" could not be read: the form closed unshown
    // "Exclude.dat" as the list was filled from it, and each line's selection then.
    std::string loaded_;
    std::vector<bool> shown_;
};

}  // namespace pellmar
