// The splash form "KORVATH  Dairy/Bread Distributor Accounting": runs the daily start-up while it
// loads (behind the small "Loading" window Startup), moves its truck on a timer, and logs the
// user in against "user.txt" when it closes.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace vezo {

class State;

// The small window shown while the daily start-up runs; it has no code.
class Startup : public forms::Form {
public:
    explicit Startup(forms::Runtime& rt);
    forms::Image Image1{this, "Image1"};
    forms::Label Label1{this, "Label1"};
};

class Form1 : public forms::Form {
public:
    Form1(State& s);

    forms::Label Label1{this, "Label1"};
    forms::Label Label2{this, "Label2"};
    forms::Image Image1{this, "Image1"};
    forms::Shape Shape1{this, "Shape1"};
    forms::PictureBox Truck{this, "Truck"};
    forms::Timer Timer1{this, "Timer1"};
    forms::Label Label3{this, "Label3"};
    forms::Label Label4{this, "Label4"};
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton Command1{this, "Command1"};

private:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Text1_KeyPress(int& KeyAscii);
    void Timer1_Timer();

    State& s_;
};

}  // namespace vezo
