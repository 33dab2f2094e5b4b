// CustSrch, the customer search of the main and supervisor programs ("Customer List"): the
// browse list is the program's customer search list; the search walks the customer table and
// lists every customer whose found-list line holds the search text; the found list prints as
// report 87 through the program's print dialog. Reads the customer table (the calling form's
// slot 1 while it holds it, else a slot of its own) and writes the report file of report 87.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shared/reports/ReportState.h"

namespace shared {

class Core;

// The found-list line of a customer record: code, name, the three delivery address lines, the
// telephone and the fax, then the drawer, contact and head office code of the ticked boxes.
std::string CustSrchLine(std::string_view rec, bool drawer, bool contact, bool headOffice);

class CustSrch : public forms::Form {
  public:
    // list and count: the program's customer search list; formActive: set while the calling
    // form holds the customer table open on slot 1.
    CustSrch(forms::Runtime& rt, Core& core, const std::vector<std::string>& list, const int& count,
             const int& formActive);

    forms::Label Label1{this, "Label1"};
    forms::ListBox List1{this, "List1"};
    forms::Label Label3{this, "Label3"};
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::ListBox List2{this, "List2"};
    forms::CheckBox Check1{this, "Check1"};
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2", 2};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command1{this, "Command1"};

  protected:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;

    // A line of either list was clicked: the program takes its customer code or not; the form
    // closes after.
    virtual void Pick(const std::string& code) { (void)code; }
    // Opens the customer table (tag CODE) when the calling form does not hold it; sets the slot
    // and tag slot used (slot 0: none opened). By default the first slot and tag slot the
    // calling form leaves empty, with the checks that end the program.
    virtual void OpenCustomers(int& slot, int& tagSlot);
    // What report 87 reaches in the program.
    virtual ReportEnv MakeReportEnv() = 0;
    // Shows the program's print dialog modally over the written report.
    virtual void ShowPrinting(ReportEnv& env);

    Core& core_;

  private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text1_KeyPress(int& KeyAscii);
    void List_Click(forms::ListBox& list);

    const std::vector<std::string>& list_;
    const int& count_;
    const int& formActive_;
    bool keyHeld_ = false;  // a key is down in a list: the line it moves to is not picked
    int ownSlot_ = 0;  // the slot this form opened the customer table on (0: none)
    int ownTagSlot_ = 0;
};

}  // namespace shared
