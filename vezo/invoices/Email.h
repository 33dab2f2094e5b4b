// Email ("Create Enail file"): turns the graphic invoice report file of the last run into a plain
// text file to attach to an e-mail: each document's letterhead as text rows, the body lines
// without print codes. Reads report file 1 (DataDir "report" + number + user + ".fil") and
// config2.dat record 20 (file name and folder); writes the text file where the user says.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

// The text file of a graphic report file's lines: page set-up, BPAY references, section markers
// and page breaks left out, each document's printable letterhead items in rows (by row, then
// alignment, then text; alignment a from column 32a + 2) followed by an empty line, bold and
// column codes taken off the body lines. The file's last line (its closing page break) is not
// converted. complete is false when the source is shorter than one header block.
struct EmailText {
    std::vector<std::string> Lines;
    bool Complete = true;
};
EmailText ConvertGraphicReport(const std::vector<std::string>& source);

// The folder and file name joined into the path of the text file; a folder typed without a
// closing separator gets a backslash.
std::string EmailTarget(const std::string& folder, const std::string& name);

class Email : public forms::Form {
  public:
    explicit Email(State& s);

    forms::Label Label1{this, "Label1"};                          // what the form does
    forms::Label Label2{this, "Label2"};                          // "File Name"
    forms::Label Label3{this, "Label3"};                          // "Send file to .."
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};  // 0 file name, 1 folder
    forms::CommandButton Command1{this, "Command1"};              // "&Do It"
    forms::CommandButton Command2{this, "Command2"};              // "E&xit"

  private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();

    State& s_;
};

}  // namespace vezo
