// ShwContract ("Contract "): the scanned pages of a customer's contract, the data folder's
// files of the customer code followed by "a.jpg" (page 1) and "b.jpg" (page 2), shown stretched
// on black. The code comes in CustRec. Reads only those two files.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class ShwContract : public forms::Form {
  public:
    explicit ShwContract(State& s);

    forms::Image Image1{this, "Image1"};
    // 0 "&Close", 1 "Page &1", 2 "Page &2"
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1", 3};

  private:
    void Form_Load() override;
    void Command1_Click(int Index);

    // The page's file (page 'a' or 'b'); empty when the code cannot name a file.
    std::string PageFile(char page) const;

    State& s_;
    std::string code_;
};

}  // namespace pellmar
