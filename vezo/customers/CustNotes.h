// CustNotes ("Customer Notes"): the note of the customer whose code the customer form left in
// ProdRec, shown whole and stored when the form closes. Reads and writes (or deletes) the note
// file, the customer code with ".txt", in the data folder.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class CustNotes : public forms::Form {
  public:
    explicit CustNotes(State& s);

    forms::TextBox Text1{this, "Text1"};              // the note
    forms::CommandButton Command4{this, "Command4"};  // "&Help"
    forms::CommandButton Command1{this, "Command1"};  // "E&xit"
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    State& s_;
    std::string path_;  // empty when the code may not name a file
};

}  // namespace vezo
