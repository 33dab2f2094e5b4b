// The two dated rate forms, CartGST and LevyVal, are alike: a list of the rate file's records,
// an item box (0 for a new entry), a rate box and the two date boxes, and a save of one record.
// This is what they share; each form names its own file, captions and exit button.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace keldra {

class State;

struct RateFormText {
    const char* formName;
    const char* caption;
    const char* fileName;  // as given to OpenFixedFile
    int fileNo;            // the number the save uses
    bool keepOpen;         // the save leaves the file open (the levy file)
    const char* rateLabel;
    int rateMax;
    int itemMax;
    const char* itemNote;
    const char* toLabel;
    const char* toNote;
    const char* heading;
};

class RateForm : public forms::Form {
public:
    RateForm(State& st, const RateFormText& text);

    forms::Label Label1{this, "Label1"};
    forms::TextBox Text2{this, "Text2"};
    forms::Label Label2{this, "Label2"};
    forms::Label Label3{this, "Label3"};
    forms::Label Label4{this, "Label4"};
    forms::Label Label5{this, "Label5"};
    forms::Label Label6{this, "Label6"};
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 3};
    forms::Label Label7{this, "Label7"};
    forms::ListBox List1{this, "List1"};
    forms::CommandButton Command1{this, "Command1"};

protected:
    void Form_Load() override;
    void List1_Click();
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int& KeyAscii);
    void Text1_LostFocus(int Index);
    void Command1_Click();
    void FillList(int fileNo);

    State& st_;
    RateFormText t_;
    std::vector<std::string> listed_;  // the records as the list shows them
};

}  // namespace keldra
