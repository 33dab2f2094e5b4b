// SuspendDates ("Suspend Dates"): when the deliveries of the customer the customer form sought
// stop and start again. Writes the customer's ".su2" (from) and ".su1" (until) files in the data
// folder, and the customer's Suspended flag (slot 1) when the suspension is in force at once.
#pragma once

#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace shared {
class UpdateLock;
}

namespace vezo {

class State;

class SuspendDates : public forms::Form {
  public:
    explicit SuspendDates(State& s);

    // 0 "Suspend Until", 1 "Suspend From", 2 the customer's name, 3 the note on a blank From.
    forms::ControlArray<forms::Label> Label1{this, "Label1", 4};
    // 0 until, 1 from (dd-mm-yyyy).
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 2};
    forms::CommandButton Command1{this, "Command1"};  // "Sa&ve"
    forms::CommandButton Command3{this, "Command3"};  // "Delete Dates"
    forms::CommandButton Command2{this, "Command2"};  // "E&xit"

  private:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();
    void Command3_Click();

    // The date of a suspension file, "" when there is none or it cannot be read.
    std::string ReadDate(const std::string& ext);
    // Writes the date into the file; false (the user told) when it failed.
    bool WriteDate(const std::string& ext, const std::string& ymd);
    // Under the save's update lock: true when both files hold the dates the form showed; else
    // the lock is released, the stored dates shown and the user told.
    bool StoredAsShown(shared::UpdateLock& lock);

    State& s_;
    std::string code_;  // empty when the code may not name a file

    // The dates of ".su1" and ".su2" as the form showed them ("" none).
    std::string shownUntil_, shownFrom_;
};

}  // namespace vezo
