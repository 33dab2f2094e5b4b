// CustSrch: the supervisor's customer look-up ("Customer List"), shown by F1 on the
// configuration pages. The browse list is the search list a page loaded; the search lists every
// customer whose line holds the search text; the found list prints as report 87. It hands
// nothing back to the page that showed it.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/Form.h"

namespace keldra {

class State;

class CustSrch : public forms::Form {
  public:
    explicit CustSrch(State& st);

    forms::Label Label1{this, "Label1"};
    forms::ListBox List1{this, "List1"};
    forms::Label Label2{this, "Label2"};
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::ListBox List2{this, "List2"};
    forms::CheckBox Check1{this, "Check1"};
    forms::ControlArray<forms::CheckBox> Check2{this, "Check2", 2};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command1{this, "Command1"};

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text1_KeyPress(int& KeyAscii);

    State& st_;
};

// The found-list line of a customer record: code, name, the three delivery address lines, the
// telephone and the fax, then the drawer, contact and head office code of the ticked boxes.
std::string CustSrchLine(std::string_view rec, bool drawer, bool contact, bool headOffice);

}  // namespace keldra
