// Complaint ("Register Complaint"): the complaints and resolution notes of the customer whose
// code the customer form left in ProdRec: new ones saved over the first freed record, complaints
// marked resolved, complaints and notes freed. Reads and writes complain on slot 7 (tag CODE) as
// the customer form opened it.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/records/LoadStamp.h"

namespace vezo {

class State;

class Complaint : public forms::Form {
  public:
    explicit Complaint(State& s);

    // 0 "New Complaint", 1 the complaint clicked, 2 "Complaints (*)=Resolved",
    // 3 "Resolved Information", 4 the note clicked.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 5};
    // 0 the new complaint, 1 the resolution text.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};
    forms::ListBox List1{this, "List1"};              // the complaints
    forms::ListBox List2{this, "List2"};              // the resolution notes
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command3{this, "Command3"};  // mark resolved
    forms::CommandButton Command4{this, "Command4"};  // delete complaint
    forms::CommandButton Command5{this, "Command5"};  // record the resolution
    forms::CommandButton Command6{this, "Command6"};  // delete resolution
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

    // The text with each CR LF pair as two blanks: a stored text on one line, its length kept.
    static std::string FilterT(std::string_view text);

    // Fills both lists from the table.
    void PrevComplaints();

  private:
    void Form_Load() override;
    // Saves box as a record of state (" " complaint, "2" note).
    void SaveText(forms::TextBox& box, const char* state);
    // Marks ("1") or frees (empty mark) the record of the line selected in list whose text is
    // label's caption.
    void Act(forms::ListBox& list, forms::Label& label, const char* noneMsg, const char* mark);

    State& s_;
    std::string code_;
    // The records List1 and List2 show, each in its list's order.
    shared::LoadStamp listed_[2];
};

}  // namespace vezo
