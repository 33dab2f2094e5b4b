// Two small forms written the way the programs' forms are, for the tests of the toolkit: Demo (a
// code box with key filtering, a row of boxes that Enter and Up move through, a default and a
// cancel button, a busy flag that refuses closing, a timer, a list) and Picker, shown modally over
// Demo, which reads Demo's code box and writes the item picked back into it.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Runtime.h"

namespace demo {

using namespace forms;

class Demo : public Form {
public:
    explicit Demo(Runtime& rt) : Form(rt, "Demo") {
        setCaption("Demo   <F1> Pick");
        Move(0, 0, 6000, 4000);
        setKeyPreview(true);
        Ccode.setMaxLength(4);
        Command1.setCaption("&Save");
        Command1.setDefault(true);
        Command2.setCaption("&Pick");
        Command3.setCaption("&Work");
        Command4.setCaption("&Next");
        Cexit.setCaption("E&xit");
        Cexit.setCancel(true);
        Check1.setCaption("Busy");
        Timer1.setInterval(50);
        Timer1.setEnabled(false);

        Ccode.GotFocus = [this] { Ccode_GotFocus(); };
        Ccode.LostFocus = [this] { Ccode_LostFocus(); };
        Ccode.KeyPress = [this](int& KeyAscii) { Ccode_KeyPress(KeyAscii); };
        Ccode.Change = [this] { log.push_back("Ccode_Change"); };
        Text1.on(&TextBox::GotFocus, [this](int Index) { Text1_GotFocus(Index); });
        Text1.on(&TextBox::KeyPress,
                 [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); });
        Text1.on(&TextBox::KeyDown, [this](int Index, int& KeyCode, int Shift) {
            Text1_KeyDown(Index, KeyCode, Shift);
        });
        Text1.on(&TextBox::Change, [this](int) { DataChanged = 1; });
        Combo1.Click = [this] { log.push_back("Combo1_Click"); };
        Check1.Click = [this] { log.push_back("Check1_Click"); };
        Command1.Click = [this] { Command1_Click(); };
        Command2.Click = [this] { Command2_Click(); };
        Command3.Click = [this] { Command3_Click(); };
        Command4.Click = [this] { Command4_Click(); };
        Cexit.Click = [this] { Cexit_Click(); };
        Timer1.Tick = [this] { Timer1_Timer(); };
    }

    TextBox Ccode{this, "Ccode"};
    ControlArray<TextBox> Text1{this, "Text1", 3};
    ComboBox Combo1{this, "Combo1"};
    CheckBox Check1{this, "Check1"};
    Label Label1{this, "Label1"};
    CommandButton Command1{this, "Command1"};
    CommandButton Command2{this, "Command2"};
    CommandButton Command3{this, "Command3"};
    CommandButton Command4{this, "Command4"};
    CommandButton Cexit{this, "Cexit"};
    Timer Timer1{this, "Timer1"};

    int DataChanged = 0;
    int CurrentDay = 1;
    int Ticks = 0;
    std::vector<std::string> log;  // the events the tests follow, in order

    void Form_Load() override {
        Combo1.setStyle(vbComboDropDownList);
        Combo1.AddItem("Weekly");
        Combo1.AddItem("Fortnightly");
        Combo1.setListIndex(0);
        DataChanged = 0;
        log.clear();
        log.push_back("Form_Load");
    }
    void Form_Activate() override { log.push_back("Form_Activate"); }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        log.push_back("Form_QueryUnload " + std::to_string(UnloadMode));
        if (Check1.Value() == vbChecked) Cancel = 1;
    }
    void Form_Unload(int&) override { log.push_back("Form_Unload"); }
    void Form_KeyDown(int& KeyCode, int) override {
        if (KeyCode == vbKeyF1) {
            KeyCode = 0;
            Command2_Click();
        }
    }

private:
    void Ccode_GotFocus() {
        Ccode.setSelStart(0);
        Ccode.setSelLength(4);
    }
    // Digits, capitals and Backspace; small letters become capitals; Enter moves on.
    void Ccode_KeyPress(int& KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            Text1[0].SetFocus();
            return;
        }
        if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
        bool ok = KeyAscii == 8 || (KeyAscii >= '0' && KeyAscii <= '9') ||
                  (KeyAscii >= 'A' && KeyAscii <= 'Z');
        if (!ok) KeyAscii = 0;
    }
    // The code is kept as 4 characters, padded with zeros in front.
    void Ccode_LostFocus() {
        log.push_back("Ccode_LostFocus");
        std::string c = Ccode.Text();
        if (!c.empty() && c.size() < 4) Ccode.setText(std::string(4 - c.size(), '0') + c);
    }
    void Text1_GotFocus(int Index) {
        CurrentDay = Index + 1;
        Text1[Index].setSelStart(0);
        Text1[Index].setSelLength(static_cast<int>(Text1[Index].Text().size()));
    }
    // Enter moves to the next box, except from the last, where it is left to the default button.
    void Text1_KeyPress(int Index, int& KeyAscii) {
        if (KeyAscii == 13 && Index < 2) {
            KeyAscii = 0;
            Text1[Index + 1].SetFocus();
        }
    }
    void Text1_KeyDown(int Index, int& KeyCode, int) {
        if (KeyCode == vbKeyUp) {
            KeyCode = 0;
            if (Index > 0)
                Text1[Index - 1].SetFocus();
            else
                Ccode.SetFocus();
        }
    }
    void Command1_Click() {
        log.push_back("Command1_Click");
        MsgBox("Saved " + Ccode.Text(), vbOKOnly | vbInformation, "Demo");
        DataChanged = 0;
    }
    void Command2_Click();  // after Picker
    void Command3_Click() {
        // A long run that lets window events through, as the reports do between pages.
        Timer1.setEnabled(true);
        runtime().setMousePointer(vbHourglass);
        for (int i = 0; i < 3; ++i) DoEvents();
        runtime().setMousePointer(vbDefault);
        Label1.setCaption("Ticks " + std::to_string(Ticks));
    }
    void Command4_Click();
    void Cexit_Click() {
        if (DataChanged) {
            if (MsgBox("Forget Changes? ", vbYesNo | vbQuestion) == vbNo) return;
        }
        Unload();
    }
    void Timer1_Timer() {
        ++Ticks;
        Label1.setCaption("Ticks " + std::to_string(Ticks));
    }
};

class Picker : public Form {
public:
    explicit Picker(Runtime& rt) : Form(rt, "Picker") {
        setCaption("Pick");
        List1.setSorted(true);
        Command1.setCaption("&OK");
        Command1.setDefault(true);
        Command1.Click = [this] { Command1_Click(); };
        List1.DblClick = [this] { Command1_Click(); };
    }
    ListBox List1{this, "List1"};
    Label Label1{this, "Label1"};
    CommandButton Command1{this, "Command1"};

    void Form_Load() override {
        List1.AddItem("beta");
        List1.AddItem("Alpha");
        List1.AddItem("gamma");
        // Reads the box of the form below, found by its name.
        if (auto* d = runtime().form<Demo>("Demo")) Label1.setCaption("For " + d->Ccode.Text());
    }

private:
    void Command1_Click() {
        if (auto* d = runtime().form<Demo>("Demo"); d && List1.ListIndex() >= 0)
            d->Text1[0].setText(List1.Text());
        Unload();
    }
};

inline void Demo::Command2_Click() {
    Picker p(runtime());
    p.Show(vbModal);
    log.push_back("Picker closed");
}

// Closes this form and shows another from the same handler, as a menu button does.
inline void Demo::Command4_Click() {
    Unload();
    log.push_back("Demo unloaded");
    Picker p(runtime());
    p.Show(vbModal);
    log.push_back("Command4_Click end");
}

}  // namespace demo
