// ImportHH: the import file check list ("Import File Check List") shown before an import: every
// returned file waiting (or held back) in the exchange folder with its round, date, kind, length
// and whether it was imported before; files are held back, released, or given another round
// and date. Reads Config1.dat; lists and renames files of the exchange folder.
#pragma once

#include <map>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

class ImportHH : public forms::Form {
  public:
    explicit ImportHH(State& s);

    forms::ListBox List1{this, "List1"};
    forms::ControlArray<forms::Label> Label1{this, "Label1", 8};
    forms::Label Label2{this, "Label2"};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};
    forms::CommandButton Command3{this, "Command3"};
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command5{this, "Command5"};
    forms::CommandButton Command2{this, "Command2"};
    forms::CommandButton Command6{this, "Command6"};
    forms::CommonDialog CommonDialog1{this, "CommonDialog1"};

    // The list line of a file name (without the change part), as GetList builds it.
    static std::string ListLine(const std::string& name, const std::string& length, bool exists);

  private:
    void Form_Load() override;
    void GetList();
    void List1_Click();
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    // The file of the picked line ("" when none is picked).
    std::string PickedFile() const;

    State& s_;
    std::string xferDir_;
    std::map<std::string, std::string> files_;  // list line (50 characters) -> file name
};

}  // namespace vezo
