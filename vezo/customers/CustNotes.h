// CustNotes ("Customer Notes"): the note of the customer whose code the customer form left in
// ProdRec, shown whole and saved when the form closes (under the update lock, journaled). Reads
// and writes (or deletes) the note file, the customer code with ".txt", in the data folder.
#pragma once

#include <optional>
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
    // The save of the box's note (none: the file deleted). False when another PC changed the
    // note meanwhile: nothing written, the stored note shown, the form kept open.
    bool SaveNote(const std::optional<std::string>& note);

    State& s_;
    std::string code_;
    std::string path_;                    // empty when the code may not name a file
    std::optional<std::string> loaded_;   // the note as the form read it; none: no file
};

}  // namespace vezo
