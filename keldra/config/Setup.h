// Setup: the calendar of the system. The supervisor sets the beginning of the open accounting
// period, the first day of the delivery week and the week of the fortnight; the save, guarded
// by the set-up access word, writes records 2 to 4 of "Monthend.dat" and starts the week of
// "Week.dat" afresh from today.
#pragma once

#include <cstdint>

#include "platform/forms/Form.h"
#include "shared/records/WeekFiles.h"

namespace keldra {

class State;

class Setup : public forms::Form {
public:
    explicit Setup(State& st);

    forms::Label Label1{this, "Label1"};
    forms::TextBox Text1{this, "Text1"};
    forms::Label Label2{this, "Label2"};
    forms::ComboBox Combo1{this, "Combo1"};
    forms::ComboBox Combo2{this, "Combo2"};
    forms::Label Label3{this, "Label3"};
    forms::TextBox Text2{this, "Text2"};
    forms::Label Label4{this, "Label4"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};

private:
    void Form_Load() override;
    // Reads the week and period values into loaded_ and shows them.
    void ShowStored();
    void Text1_LostFocus();
    void Text1_KeyPress(int& KeyAscii);
    void Combo1_KeyPress(int& KeyAscii);
    void Text2_KeyPress(int& KeyAscii);
    void Command1_Click();
    void Command2_Click();

    // The week record and "Monthend.dat" records 2 to 4 as the form showed them: the save
    // writes over nothing another PC or run changed since.
    struct Calendar {
        shared::WeekRecord week;
        std::int32_t period = 0, periodDate = 0, parity = 0;
        bool operator==(const Calendar&) const = default;
    };
    Calendar ReadCalendar();

    State& st_;
    Calendar loaded_;
};

}  // namespace keldra
