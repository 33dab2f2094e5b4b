// ComplaintRep ("Complaint Report"): report 107, the complaints recorded between two dates for
// all customers or one, optionally of one round (and round suffix), open, resolved and the notes
// of how they were resolved; and "D&elete", which frees the complaints dated before "From".
// Reads customer 1 (CODE in tag slot 1, NAME in 11), complain 2 (CODE in 2, DATE in 12) and,
// with the round-suffix option, creditor 3; writes report file 107 and frees complain records.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace pellmar {

class State;

class ComplaintRep : public forms::Form {
  public:
    explicit ComplaintRep(State& s);

    // 0 "From", 1 "to" (dd-mm-yyyy), 2 customer code, 3 customer name, 4 round, 5 suffix.
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 6};
    // 0 "From", 1 "to", 2 "Customer", 3 "Round", 4 the round note, 5 "Round Suffix".
    forms::ControlArray<forms::Label> Label1{this, "Label1", 6};
    forms::ListBox List2{this, "List2"};  // name matches, with check boxes
    // 0 "Show  Unresolved", 1 "Show Resolved", 2 "Delete Resolved Only",
    // 3 "Round Suffix Specific", 4 "Show How Resolved".
    forms::ControlArray<forms::CheckBox> Check1{this, "Check1", 5};
    forms::CommandButton Command4{this, "Command4"};  // "D&elete"
    forms::Frame Frame1{this, "Frame1"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 2};  // "Screen", "Printer"
    forms::CommandButton Command1{this, "Command1"};                       // "&Produce Report"
    forms::CommandButton Command2{this, "Command2"};                       // "&Display Report"
    forms::CommandButton Command3{this, "Command3"};                       // "E&xit"

    // The text with every carriage-return line-feed pair replaced by two blanks.
    static std::string FilterT(std::string_view text);

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Text1_Change(int Index);
    // The customers whose names begin with the name box's text, into List2.
    void FindCust2();
    // Entry i of List2 into the name and code boxes.
    void List2_ItemCheck(int Item);
    // The round-suffix controls shown or hidden.
    void ShowSuffix(bool on);
    // Fills the name box without starting a search.
    void FillName(const std::string& name);
    void Command1_Click();  // report 107, in ComplaintReport.cpp
    void Command4_Click();  // the purge, in ComplaintReport.cpp

    State& s_;
    bool roundSuffix_ = false;  // the round-suffix option is on
};

}  // namespace pellmar
